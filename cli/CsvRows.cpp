#include "cli/CsvRows.h"

#include <algorithm>

namespace {

// Splits the text into records of fields; false, with error set, on a quote left open or a
// quote inside a field that was not quoted from its start.
bool Split(std::string_view text, std::vector<std::vector<std::string>>& records,
           std::vector<std::size_t>& lines, std::string& error)
{
    std::size_t i = 0;
    std::size_t line = 1;
    while (i < text.size()) {
        const std::size_t startLine = line;
        std::vector<std::string> fields(1);
        bool any = false;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n' || c == '\r') {
                i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
                ++line;
                break;
            }
            any = true;
            if (c == ',') {
                fields.emplace_back();
                ++i;
                continue;
            }
            if (c == '"' && fields.back().empty()) {
                const std::size_t quoteLine = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            fields.back() += '"';
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    fields.back() += text[i++];
                }
                if (!closed) {
                    error = "line " + std::to_string(quoteLine) + ": a quote left open";
                    return false;
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = "line " + std::to_string(line) +
                            ": text after a quoted field's closing quote";
                    return false;
                }
                continue;
            }
            fields.back() += c;
            ++i;
        }
        if (!any) continue; // an empty line
        records.push_back(std::move(fields));
        lines.push_back(startLine);
    }
    return true;
}

} // namespace

CsvRows ReadCsvRows(std::span<const std::uint8_t> bytes)
{
    CsvRows table;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    if (!Split(text, records, lines, table.error)) return table;
    if (records.empty()) {
        table.error = "no header naming the columns";
        return table;
    }
    table.header = std::move(records.front());
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        const std::string& name = table.header[c];
        if (name.empty()) {
            table.error = "line 1: column " + std::to_string(c + 1) + " has no name";
            return table;
        }
        if (std::find(table.header.begin(), table.header.begin() + static_cast<long>(c), name) !=
            table.header.begin() + static_cast<long>(c)) {
            table.error = "line 1: the column " + name + " is named twice";
            return table;
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        if (records[r].size() != table.header.size()) {
            table.error = "line " + std::to_string(lines[r]) + ": " +
                          std::to_string(records[r].size()) + " fields, the header has " +
                          std::to_string(table.header.size());
            table.rows.clear();
            table.lines.clear();
            return table;
        }
        table.rows.push_back(std::move(records[r]));
        table.lines.push_back(lines[r]);
    }
    return table;
}
