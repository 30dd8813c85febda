#pragma once
// What a command has to say: result lines for standard output, or with --json one object
// (command, ok, exit code, the board's status text, the data); errors for standard error.
// Everything is printed once, when the command has ended.
#include "cli/JsonText.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitBoardFailed = 1; // the board refused or did not answer
constexpr int kExitUsage = 2;       // a usage error, an input that cannot be read or is not valid
constexpr int kExitNoBoard = 3;     // the board cannot be found or opened
// Ended by a signal: 128 + its number (InterruptedExitCode): 130 Ctrl+C, 143 SIGTERM, 129
// SIGHUP.

class CliReport
{
public:
    void SetCommand(std::string command) { m_command = std::move(command); }
    const std::string& Command() const { return m_command; }

    // A line of the plain result.
    void Line(std::string text) { m_lines.push_back(std::move(text)); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // The board's status text, exactly as the window shows it.
    void Status(std::string text) { m_status = std::move(text); }
    const std::optional<std::string>& StatusText() const { return m_status; }
    // The data of the JSON object.
    JsonObject& Data() { return m_data; }
    // A message for standard error.
    void Error(std::string text) { m_errors.push_back(std::move(text)); }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // Something worth knowing that is no error, for standard error unless --quiet.
    void Note(std::string text) { m_notes.push_back(std::move(text)); }
    const std::vector<std::string>& Notes() const { return m_notes; }

    // Ends the command with code (and a message for standard error); returns code.
    int Fail(int code, std::string message);
    // A command line that cannot be understood: kExitUsage, with a hint to the help.
    int Usage(std::string message);
    void SetExit(int code) { m_exit = code; }
    int Exit() const { return m_exit; }

    // Prints the report; the result lines go to err when out carries a file (outputTaken).
    void Print(std::ostream& out, std::ostream& err, bool json, bool quiet,
               bool outputTaken = false) const;

private:
    std::string m_command;
    std::vector<std::string> m_lines;
    std::optional<std::string> m_status;
    JsonObject m_data;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_notes;
    int m_exit = kExitOk;
    bool m_usage = false;
};
