#pragma once
// Standard input and output where a command names a file: "-" reads the file from standard
// input or writes it to standard output. Standard input is read once, whole; standard output
// then carries the file alone (the result lines go to standard error).
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

class StandardFiles
{
public:
    StandardFiles(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

    // The file name that stands for standard input or output.
    static bool IsStream(const std::string& name) { return name == "-"; }
    // The name of a file in messages: "standard input" or "standard output" for "-".
    static std::string Shown(const std::string& name, bool output);

    // Standard input's bytes, at most maxBytes of them. False, with error set, when it was
    // read before in this run, cannot be read, or holds more.
    bool ReadInput(std::size_t maxBytes, std::vector<std::uint8_t>& bytes, std::string& error);

    // Writes bytes to standard output. False, with error set, when they could not all be
    // written (a full disk, a closed pipe).
    bool WriteOutput(std::span<const std::uint8_t> bytes, std::string& error);
    // A file went to standard output; it could not all be written.
    bool OutputTaken() const { return m_outputTaken; }
    bool OutputFailed() const { return m_outputFailed; }

private:
    std::istream& m_in;
    std::ostream& m_out;
    bool m_inputRead = false;
    bool m_outputTaken = false;
    bool m_outputFailed = false;
};
