/*
 * Serves "-" as standard input or standard output. Input is read once, whole, in 64 KiB chunks up
 * to a byte limit. Output writes record that a file went out and whether writing it failed.
 */
#include "cli/StandardFiles.h"

#include <cerrno>
#include <cstring>

std::string StandardFiles::Shown(const std::string& name, bool output)
{
    if (!IsStream(name)) return name;
    return output ? "standard output" : "standard input";
}

bool StandardFiles::ReadInput(std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                              std::string& error)
{
    // The first read consumes the stream, so any later read is refused outright.
    if (m_inputRead) {
        error = "standard input (-) can be read only once in a command";
        return false;
    }
    m_inputRead = true;
    bytes.clear();
    char chunk[65536];
    while (m_in) {
        m_in.read(chunk, sizeof chunk);
        const std::streamsize got = m_in.gcount();
        if (got <= 0) break;
        // Checked before the insert, so the buffer never grows past maxBytes.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = "standard input: longer than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // Reaching the end sets eof and fail and only ends the loop; only bad counts as a read error.
    if (m_in.bad()) {
        error = "standard input cannot be read";
        return false;
    }
    return true;
}

bool StandardFiles::WriteOutput(std::span<const std::uint8_t> bytes, std::string& error)
{
    m_outputTaken = true;
    // Cleared first, so an errno left by an earlier call is never appended to the message.
    errno = 0;
    m_out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    m_out.flush();
    if (m_out) return true;
    m_outputFailed = true;
    error = "cannot write to standard output";
    if (errno != 0) error += std::string(": ") + std::strerror(errno);
    return false;
}
