#pragma once
// Rows of data for a design, as spreadsheets and databases export them: comma-separated
// values, the first row naming the columns (the variables they fill). Fields may be quoted
// ("a, b", "say ""hi"""), and then hold commas, quotes and line breaks; lines end in LF or
// CRLF; a UTF-8 byte-order mark at the start is skipped; empty lines are no rows.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

struct CsvRows
{
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> lines; // the line each row starts on, counted from 1
    std::string error;              // why the text is not such a table; empty when it is

    bool Ok() const { return error.empty(); }
};

// Reads the table. Refused: no header, a header naming a column twice or with an empty
// name, a row with more or fewer fields than the header, a quote left open.
CsvRows ReadCsvRows(std::span<const std::uint8_t> text);
