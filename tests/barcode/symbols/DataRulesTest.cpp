// The rules each symbology sets for its data, as the window marks them while typing and
// refuses them at Commit: complete, not yet complete, or wrong, with the rule in words.
#include "barcode/symbols/DataRules.h"
#include "barcode/symbols/EncodeSymbol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the parameter table: the data typed for a symbology and the verdict, state and
// message, that both the rules and the trial encoding must give for it.
struct RuleCase
{
    Symbology symbology;
    std::string data;
    DataVerdict verdict;
};

// gtest calls this overload to name a failing case, so a report shows the symbology and the quoted
// data instead of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << SymbologyName(c.symbology) << " \"" << c.data << "\"";
}

// Messages shared by several cases below; a case that says more, such as Code 39's ", not 'a'",
// appends to one of these, so each rule's wording is written once.
const std::string kEan13 = "EAN-13 takes 12 or 13 digits";
const std::string kUpcE = "UPC-E takes 7 or 8 digits";
const std::string kItf = "Interleaved 2 of 5 takes digits only";
const std::string kCode39 = "Code 39 takes upper-case letters, digits and - . $ / + % space";
const std::string kGs1 = "GS1 data is written as [AI]data, for example [01]09501101530003";
// Followed in the cases by the reason: " in brackets, such as [01]" when the AI holds a letter, or
// ", not N" with the number of digits typed, 5 for "[12345" and 1 for "[1]2".
const std::string kAi = "A GS1 application identifier is 2 to 4 digits";

class DataRules : public testing::TestWithParam<RuleCase>
{
};

// Each case is judged twice, once by the rules and once by JudgeData on a whole description with
// default options, so the two paths cannot drift apart.
TEST_P(DataRules, TheVerdictNamesTheRule)
{
    const RuleCase& c = GetParam();
    // CheckDataRules sees only the symbology and the data, so its verdict cannot depend on any
    // option.
    EXPECT_EQ(CheckDataRules(c.symbology, c.data), c.verdict);
    // The trial encoding agrees with every verdict the rules alone give.
    EXPECT_EQ(JudgeData(MakeSymbolDescription(c.symbology, c.data)), c.verdict);
}

// Check digits follow the GS1 modulo-10 rule: for 590123412345 the digits weighted 1 and 3 from
// the left sum to 83, and 10 minus 3 gives the added 7, so a thirteenth digit of 0 is refused
// naming 7; empty or short data stays Incomplete, never Invalid, while the user is still typing.
INSTANTIATE_TEST_SUITE_P(
    TypedData, DataRules,
    testing::Values(
        // EAN and UPC: incomplete while digits are missing, the check digit added or checked.
        RuleCase{Symbology::Ean13, "", Incomplete(kEan13)},
        RuleCase{Symbology::Ean13, "59012", Incomplete(kEan13)},
        RuleCase{Symbology::Ean13, "590123412345", Complete("7")},
        RuleCase{Symbology::Ean13, "5901234123457", Complete()},
        RuleCase{Symbology::Ean13, "5901234123450",
                 Invalid("The last digit of EAN-13 is its check digit: 7, not 0")},
        RuleCase{Symbology::Ean13, "59012341234570", Invalid(kEan13)},
        RuleCase{Symbology::Ean13, "59012a", Invalid("EAN-13 takes digits only")},
        RuleCase{Symbology::Ean8, "9638507", Complete("4")},
        RuleCase{Symbology::Ean8, "96385070",
                 Invalid("The last digit of EAN-8 is its check digit: 4, not 0")},
        RuleCase{Symbology::Ean8, "963850", Incomplete("EAN-8 takes 7 or 8 digits")},
        RuleCase{Symbology::UpcA, "03600029145", Complete("2")},
        RuleCase{Symbology::UpcA, "036000291453",
                 Invalid("The last digit of UPC-A is its check digit: 2, not 3")},
        RuleCase{Symbology::UpcE, "0123456", Complete("5")},
        RuleCase{Symbology::UpcE, "1123456", Complete("2")},
        RuleCase{Symbology::UpcE, "01234565", Complete()},
        RuleCase{Symbology::UpcE, "012345", Incomplete(kUpcE)},
        RuleCase{Symbology::UpcE, "2", Invalid("UPC-E starts with its number system, 0 or 1")},
        // Interleaved 2 of 5.
        RuleCase{Symbology::Itf, "", Incomplete(kItf)}, RuleCase{Symbology::Itf, "123", Complete()},
        RuleCase{Symbology::Itf, "12a4", Invalid(kItf)},
        RuleCase{Symbology::Itf, std::string(99, '1'),
                 Invalid("Interleaved 2 of 5 takes at most 98 digits")},
        // Code 39: its 43 characters, whole UTF-8 characters named.
        RuleCase{Symbology::Code39, "PART-0042 $/+%.", Complete()},
        RuleCase{Symbology::Code39, "", Incomplete(kCode39)},
        RuleCase{Symbology::Code39, "PARTa", Invalid(kCode39 + ", not 'a'")},
        RuleCase{Symbology::Code39, "A*B", Invalid(kCode39 + ", not '*'")},
        RuleCase{Symbology::Code39, "\xc3\x89T\xc3\x89", Invalid(kCode39 + ", not '\xc3\x89'")},
        RuleCase{Symbology::Code39, std::string(86, 'A'),
                 Invalid("Code 39 takes at most 85 characters")},
        // Code 128: Latin-1 text.
        RuleCase{Symbology::Code128, "Caf\xc3\xa9 42", Complete()},
        RuleCase{Symbology::Code128, "", Incomplete("Code 128 needs data")},
        RuleCase{Symbology::Code128, "5 \xe2\x82\xac",
                 Invalid("Code 128 takes Latin-1 characters only, not '\xe2\x82\xac'")},
        RuleCase{Symbology::Code128, "caf\xe9", Invalid("Code 128 takes UTF-8 text")},
        // GS1: the bracketed form, incomplete while an element is being typed.
        RuleCase{Symbology::Gs1_128, "", Incomplete(kGs1)},
        RuleCase{Symbology::Gs1_128, "[0", Incomplete(kGs1)},
        RuleCase{Symbology::Gs1_128, "[01]", Incomplete("AI (01) needs its data")},
        RuleCase{Symbology::Gs1_128, "[01]0950110153", Incomplete("AI (01) takes 14 digits")},
        RuleCase{Symbology::Gs1_128, "[01]09501101530003[3103]0001",
                 Incomplete("AI (3103) takes 6 digits")},
        RuleCase{Symbology::Gs1_128, "[01]09501101530003[10]AB-12", Complete()},
        RuleCase{Symbology::Gs1_128, "01095011015300", Invalid(kGs1)},
        RuleCase{Symbology::Gs1_128, "[0A]12", Invalid(kAi + " in brackets, such as [01]")},
        RuleCase{Symbology::Gs1_128, "[12345", Invalid(kAi + ", not 5")},
        RuleCase{Symbology::Gs1_128, "[1]2", Invalid(kAi + ", not 1")},
        RuleCase{Symbology::Gs1DataMatrix, "[01][10]AB", Invalid("AI (01) has no data")},
        RuleCase{Symbology::Gs1DataMatrix, "[10]A B",
                 Invalid("GS1 data takes printable ASCII characters without spaces")},
        // Anything but nothing.
        RuleCase{Symbology::Pdf417, "", Incomplete("PDF417 needs data")},
        RuleCase{Symbology::QrCode, "", Incomplete("QR Code needs data")},
        RuleCase{Symbology::QrCode, std::string("A\0B", 3),
                 Invalid("QR Code text cannot hold a zero byte")},
        RuleCase{Symbology::DataMatrix, "", Incomplete("Data Matrix needs data")},
        RuleCase{Symbology::Aztec, "Row 7 \xe2\x82\xac", Complete()}));

// Data that passes the rules but not the encoder: what only a trial encoding finds.
struct EncoderCase
{
    // Built by MakeSymbolDescription, so the encoder runs with the default options for that
    // symbology.
    SymbolDescription spec;
    // The exact words JudgeData must wrap in Invalid; for GS1 and size limits they come from the
    // encoder, not from the rules.
    std::string message;
};

// Only the size is printed, since several cases hold thousands of bytes.
void PrintTo(const EncoderCase& c, std::ostream* out)
{
    *out << SymbologyName(c.spec.symbology) << ", " << c.spec.data.size() << " bytes";
}

class DataTheEncoderRefuses : public testing::TestWithParam<EncoderCase>
{
};

TEST_P(DataTheEncoderRefuses, TheVerdictGivesItsMessage)
{
    const EncoderCase& c = GetParam();
    // Proves first that the rules accept the data, so the Invalid checked next can only come from
    // the trial encoding.
    EXPECT_EQ(CheckDataRules(c.spec.symbology, c.spec.data).state, DataState::Complete);
    EXPECT_EQ(JudgeData(c.spec), Invalid(c.message));
}

// The lengths sit just past each limit: 161 characters against Code 128's 160, 1274 bytes against
// QR Code's 1273 at level H; the GS1 cases break the check digit, the length of AI (01) or use an
// AI the encoder does not know.
INSTANTIATE_TEST_SUITE_P(
    TooMuchOrAgainstGs1, DataTheEncoderRefuses,
    testing::Values(
        EncoderCase{MakeSymbolDescription(Symbology::Gs1_128, "[01]09501101530004"),
                    "GS1-128: AI (01) position 14: Bad checksum '4', expected '3'"},
        EncoderCase{MakeSymbolDescription(Symbology::Gs1DataMatrix, "[01]095011015300031"),
                    "GS1 Data Matrix: invalid data length for AI (01)"},
        EncoderCase{MakeSymbolDescription(Symbology::Gs1_128, "[23]1"), "GS1-128: invalid AI (23)"},
        EncoderCase{MakeSymbolDescription(Symbology::Code128, std::string(161, 'a')),
                    "Code 128: input too long (160 character maximum)"},
        EncoderCase{MakeSymbolDescription(Symbology::DataMatrix, std::string(3200, 'x')),
                    "Data Matrix: data too long to fit in symbol"},
        EncoderCase{MakeSymbolDescription(Symbology::Aztec, std::string(3500, '\x01')),
                    "Aztec: input too long (too many bits for selected ECC)"},
        EncoderCase{MakeSymbolDescription(Symbology::QrCode, std::string(1274, 'x')),
                    "The data is too long for QR Code at level H: it holds at most 1273 bytes"},
        EncoderCase{MakeSymbolDescription(Symbology::Pdf417, std::string(2000, '\x01')),
                    "The data is too long for PDF417: it holds at most 926 codewords (about "
                    "2700 digits, 1850 letters or 1100 other bytes)"}));

// Bad data for every symbology: refused with its rule, no symbol made.
TEST(BadData, EverySymbologyRefusesItWithTheRuleAndMakesNoSymbol)
{
    // Each pair is a description and the one message both EncodeSymbol and JudgeData must give;
    // rule failures such as ITF's letter sit beside encoder failures such as the GS1 checksum, so
    // both sources must fill the same message field.
    const std::pair<SymbolDescription, std::string> cases[] = {
        {MakeSymbolDescription(Symbology::Pdf417, std::string(6000, 'A')),
         "The data is too long for PDF417: it holds at most 926 codewords (about 2700 digits, "
         "1850 letters or 1100 other bytes)"},
        {MakeSymbolDescription(Symbology::QrCode, std::string(3000, 'x')),
         "The data is too long for QR Code at level H: it holds at most 1273 bytes"},
        {MakeSymbolDescription(Symbology::Itf, "12a4"), kItf},
        {MakeSymbolDescription(Symbology::Code128, "\xe2\x82\xac"),
         "Code 128 takes Latin-1 characters only, not '\xe2\x82\xac'"},
        {MakeSymbolDescription(Symbology::Gs1_128, "[01]09501101530004"),
         "GS1-128: AI (01) position 14: Bad checksum '4', expected '3'"},
        {MakeSymbolDescription(Symbology::Ean13, "59012"), kEan13},
        {MakeSymbolDescription(Symbology::Ean8, "9638507X"), "EAN-8 takes digits only"},
        {MakeSymbolDescription(Symbology::UpcA, "036000291453"),
         "The last digit of UPC-A is its check digit: 2, not 3"},
        {MakeSymbolDescription(Symbology::UpcE, "9123456"),
         "UPC-E starts with its number system, 0 or 1"},
        {MakeSymbolDescription(Symbology::DataMatrix, ""), "Data Matrix needs data"},
        {MakeSymbolDescription(Symbology::Gs1DataMatrix, "(01)09501101530003"), kGs1},
        {MakeSymbolDescription(Symbology::Aztec, "caf\xe9"), "Aztec takes UTF-8 text"},
        {MakeSymbolDescription(Symbology::Code39, "part-42"), kCode39 + ", not 'p'"},
    };
    // Streaming spec into each expectation names the failing case, which the loop alone would not
    // show.
    for (const auto& [spec, message] : cases) {
        const SymbolResult result = EncodeSymbol(spec);
        EXPECT_FALSE(result.Ok()) << spec;
        EXPECT_EQ(result.message, message) << spec;
        // Not Complete covers both Incomplete and Invalid: five EAN-13 digits are only Incomplete
        // while typing, yet EncodeSymbol still refuses them with the rule.
        EXPECT_NE(JudgeData(spec).state, DataState::Complete) << spec;
        EXPECT_EQ(JudgeData(spec).message, message) << spec;
    }
}

// Given 12 digits, the encoder supplies the check digit, reports it in added and writes the full
// 13-digit number into the symbol's text.
TEST(BadData, TheCheckDigitAddedComesWithTheSymbol)
{
    const SymbolResult ean = EncodeSymbol(MakeSymbolDescription(Symbology::Ean13, "590123412345"));
    ASSERT_TRUE(ean.Ok());
    EXPECT_EQ(ean.added, "7");
    EXPECT_EQ(ean.symbol->text, "5901234123457");
    const SymbolResult given =
        EncodeSymbol(MakeSymbolDescription(Symbology::Ean13, "5901234123457"));
    ASSERT_TRUE(given.Ok());
    // Nothing is reported added when the typed check digit is already right.
    EXPECT_EQ(given.added, "");
    // Both ways must yield equal symbols, so adding the check digit changes nothing but the added
    // field.
    EXPECT_EQ(*given.symbol, *ean.symbol);
}

} // namespace
