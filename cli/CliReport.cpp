/*
 * Collects what a command has to say and prints it once. Notes go to the error stream unless
 * quiet, and errors always do; then comes either one JSON object or the plain result lines.
 */
#include "cli/CliReport.h"

int CliReport::Fail(int code, std::string message)
{
    // An empty message records no error but still sets the exit code.
    if (!message.empty()) Error(std::move(message));
    m_exit = code;
    return code;
}

int CliReport::Usage(std::string message)
{
    m_usage = true;
    return Fail(kExitUsage, std::move(message));
}

void CliReport::Print(std::ostream& out, std::ostream& err, bool json, bool quiet,
                      bool outputTaken) const
{
    if (!quiet)
        for (const std::string& n : m_notes) err << "quillon-cli: " << n << '\n';
    for (const std::string& e : m_errors) err << "quillon-cli: " << e << '\n';
    if (m_usage && !json) err << "Try 'quillon-cli --help' for more information.\n";
    err.flush();
    if (json) {
        JsonObject object;
        object.Add("command", m_command);
        object.Add("ok", m_exit == kExitOk);
        object.Add("exitCode", m_exit);
        if (m_status) object.Add("status", *m_status);
        std::string text = object.Text();
        if (!m_data.Empty()) {
            // The data members follow the fixed ones in the same object.
            text.pop_back();
            // pop_back drops the object's last character before more members are appended, and
            // substr(1) drops the data object's first character, so both sets of members land in
            // one object.
            text += ',' + m_data.Text().substr(1);
        }
        if (!m_errors.empty()) {
            std::vector<std::string> errors;
            for (const std::string& e : m_errors) errors.push_back(JsonString(e));
            text.pop_back();
            text += ",\"errors\":" + JsonArray(errors) + '}';
        }
        out << text << '\n';
    } else if (!quiet) {
        // When a file went to standard output, the result lines move to the error stream so they
        // do not mix into the file.
        std::ostream& lines = outputTaken ? err : out;
        for (const std::string& line : m_lines) lines << line << '\n';
        lines.flush();
    }
    out.flush();
}
