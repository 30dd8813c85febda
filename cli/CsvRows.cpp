/*
 * Splits CSV text into a header and rows. CsvReader walks the text once, appending each record's
 * field contents, without quotes or commas, to one shared string and each field's end offset to a
 * parallel vector. ReadCsvRows takes the first non-empty record as the header, checks its names,
 * then reads the rows into the table's buffers and records the line each row starts on. Field
 * finds a cell at index row × columns + column, taking its start from the end before it.
 */
#include "cli/CsvRows.h"

#include <algorithm>
#include <limits>

namespace {

// Reads the records of the text one at a time.
class CsvReader
{
public:
    explicit CsvReader(std::string_view text) : m_text(text) {}

    // The next record's fields, appended to fields with their ends in ends; false at the end
    // of the text, or with error set.
    bool Next(std::string& fields, std::vector<std::uint32_t>& ends, std::size_t& line,
              std::string& error)
    {
        // The outer loop skips empty lines: a record that ends before any character is never
        // returned.
        while (m_at < m_text.size()) {
            line = m_line;
            bool any = false;
            bool fieldStart = true;
            while (m_at < m_text.size()) {
                const char c = m_text[m_at];
                if (c == '\n' || c == '\r') {
                    // CRLF counts as one break, so the line count stays right for both endings.
                    m_at +=
                        c == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n' ? 2 : 1;
                    ++m_line;
                    break;
                }
                any = true;
                // A comma closes the current field; "a,,b" pushes ends after "a" and after the
                // empty second field, then the last end below gives three fields.
                if (c == ',') {
                    ends.push_back(static_cast<std::uint32_t>(fields.size()));
                    fieldStart = true;
                    ++m_at;
                    continue;
                }
                // A quote opens a quoted field only at a field's start; in ab"c the quote is kept
                // as a plain character.
                if (c == '"' && fieldStart) {
                    if (!Quoted(fields, error)) return false;
                    fieldStart = false;
                    continue;
                }
                fields += c;
                fieldStart = false;
                ++m_at;
            }
            if (!any) continue; // an empty line
            // The last field's end is pushed here, so a record with n commas yields n + 1 fields.
            ends.push_back(static_cast<std::uint32_t>(fields.size()));
            // Offsets are stored as uint32_t, so a total past that range is refused.
            if (fields.size() > std::numeric_limits<std::uint32_t>::max()) {
                error = "more than 4 GB of fields";
                return false;
            }
            return true;
        }
        return false;
    }

private:
    // A quoted field, from its opening quote to the separator after its closing one.
    bool Quoted(std::string& fields, std::string& error)
    {
        // The opening line is kept so that an unclosed quote is reported where it began, not at
        // the end of the text.
        const std::size_t opened = m_line;
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
                // A doubled quote inside the field stands for one quote character.
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '"') {
                    fields += '"';
                    m_at += 2;
                    continue;
                }
                ++m_at;
                // After the closing quote only a comma, a line break or the end of the text may
                // follow.
                if (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != '\n' &&
                    m_text[m_at] != '\r') {
                    error = "line " + std::to_string(m_line) +
                            ": text after a quoted field's closing quote";
                    return false;
                }
                return true;
            }
            // Line breaks inside quotes are kept as field content but still advance the line
            // counter.
            if (c == '\n') ++m_line;
            fields += c;
            ++m_at;
        }
        error = "line " + std::to_string(opened) + ": a quote left open";
        return false;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
};

} // namespace

std::string_view CsvRows::Field(std::size_t row, std::size_t column) const
{
    // Every kept row has exactly header.size() fields; with 3 columns, row 2 column 1 is field 7,
    // spanning from end 6 to end 7.
    const std::size_t i = row * header.size() + column;
    const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_fields).substr(begin, m_ends[i] - begin);
}

CsvRows ReadCsvRows(std::span<const std::uint8_t> bytes)
{
    CsvRows table;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CsvReader reader(text);
    std::size_t line = 0;
    std::string names;
    std::vector<std::uint32_t> nameEnds;
    // An empty text, or one holding only empty lines, gets no error from Next, so the missing
    // header is named here.
    if (!reader.Next(names, nameEnds, line, table.error)) {
        if (table.error.empty()) table.error = "no header naming the columns";
        return table;
    }
    // After each column, begin moves to the end of the previous name.
    for (std::size_t c = 0, begin = 0; c < nameEnds.size(); begin = nameEnds[c++]) {
        const std::string name = names.substr(begin, nameEnds[c] - begin);
        if (name.empty()) {
            table.error = "line " + std::to_string(line) + ": column " + std::to_string(c + 1) +
                          " has no name";
            return table;
        }
        if (std::find(table.header.begin(), table.header.end(), name) != table.header.end()) {
            table.error =
                "line " + std::to_string(line) + ": the column " + name + " is named twice";
            return table;
        }
        table.header.push_back(name);
    }
    table.m_fields.reserve(text.size());
    while (true) {
        const std::size_t before = table.m_ends.size();
        if (!reader.Next(table.m_fields, table.m_ends, line, table.error)) break;
        // The ends this call added are the row's field count.
        const std::size_t count = table.m_ends.size() - before;
        if (count != table.header.size()) {
            table.error = "line " + std::to_string(line) + ": " + std::to_string(count) +
                          " fields, the header has " + std::to_string(table.header.size());
            break;
        }
        table.m_lines.push_back(line);
    }
    // A failure leaves no partial rows: the field buffers are cleared, so Rows() is 0, while the
    // header stays.
    if (!table.Ok()) {
        table.m_fields.clear();
        table.m_ends.clear();
        table.m_lines.clear();
    }
    // The reserve was sized for the whole text, but quotes, separators and breaks are not stored,
    // so the slack is given back.
    table.m_fields.shrink_to_fit();
    return table;
}
