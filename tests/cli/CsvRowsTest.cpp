// Tables of rows as spreadsheets export them: quoting, line ends, a byte-order mark, empty
// lines, and the faults that make a table unusable.
#include "cli/CsvRows.h"

#include <gtest/gtest.h>

namespace {

// Passes the string's bytes to ReadCsvRows as unsigned bytes, so each test can write its table as
// ordinary text.
CsvRows Read(const std::string& text)
{
    return ReadCsvRows({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Flattens the table into plain rows so one EXPECT_EQ compares it whole and prints every field on
// failure; each row is read across as many fields as the header has, which only works because a
// usable table holds no row of another length.
std::vector<std::vector<std::string>> Fields(const CsvRows& table)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < table.Rows(); ++r) {
        rows.emplace_back();
        for (std::size_t c = 0; c < table.header.size(); ++c)
            rows.back().emplace_back(table.Field(r, c));
    }
    return rows;
}

} // namespace

TEST(CsvRows, FieldsAreReadAsSpreadsheetsWriteThem)
{
    const CsvRows table = Read("\xEF\xBB\xBFserial,text,empty\r\n"
                               "A1,\"a, b\",\r\n"
                               "\r\n"
                               "\"B\"\"2\",\"two\nlines\",\"\"\n"
                               "C3,plain \"quote\" inside,x");
    ASSERT_TRUE(table.Ok()) << table.error;
    EXPECT_EQ(table.header, (std::vector<std::string>{"serial", "text", "empty"}));
    EXPECT_EQ(Fields(table), (std::vector<std::vector<std::string>>{
                                 {"A1", "a, b", ""},
                                 {"B\"2", "two\nlines", ""},
                                 {"C3", "plain \"quote\" inside", "x"},
                             }));
    EXPECT_EQ(table.Line(0), 2u);
    EXPECT_EQ(table.Line(1), 4u);
    EXPECT_EQ(table.Line(2), 6u);
}

TEST(CsvRows, AnUnusableTableSaysWhereAndHoldsNoRows)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "no header naming the columns"},
        {"\n\n", "no header naming the columns"},
        {"a,,b\n1,2,3\n", "line 1: column 2 has no name"},
        {"a,b,a\n", "line 1: the column a is named twice"},
        {"a,b\n1,2\n3\n", "line 3: 1 fields, the header has 2"},
        {"a,b\n1,2,3\n", "line 2: 3 fields, the header has 2"},
        {"a\n\"open\n", "line 2: a quote left open"},
        {"a\n\"x\"y\n", "line 2: text after a quoted field's closing quote"},
    };
    // The message must match exactly, and a refused table keeps none of the rows read before its
    // fault, as in the case whose second line is good.
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const CsvRows table = Read(text);
        EXPECT_EQ(table.error, error);
        EXPECT_EQ(table.Rows(), 0u);
    }
}
