#pragma once
// Rows of data for a design, as spreadsheets and databases export them: comma-separated
// values, the first row naming the columns (the variables they fill). Fields may be quoted
// ("a, b", "say ""hi"""), and then hold commas, quotes and line breaks; lines end in LF or
// CRLF; a UTF-8 byte-order mark at the start is skipped; empty lines are no rows.
//
// The fields are kept one after another in one text, so that a table of many rows costs
// little more than its file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CsvRows
{
public:
    std::vector<std::string> header;
    std::string error; // why the text is not such a table; empty when it is

    bool Ok() const { return error.empty(); }
    std::size_t Rows() const { return m_lines.size(); }
    // The field of a row in a column of the header.
    std::string_view Field(std::size_t row, std::size_t column) const;
    // The line a row starts on, counted from 1.
    std::size_t Line(std::size_t row) const { return m_lines[row]; }

private:
    friend CsvRows ReadCsvRows(std::span<const std::uint8_t> text);

    std::string m_fields;              // every field of every row, one after another
    std::vector<std::uint32_t> m_ends; // where each field ends in m_fields, row by row
    std::vector<std::size_t> m_lines;
};

// Reads the table. Refused: no header, a header naming a column twice or with an empty
// name, a row with more or fewer fields than the header, a quote left open, a table of more
// than 4 GB.
CsvRows ReadCsvRows(std::span<const std::uint8_t> text);
