// Every symbology with each of its options, placed on the panel and read back by a real
// reader (zxing-cpp) with the data as given: the symbols a scanner would see, not a
// restatement of the encoders.
#include "barcode/symbols/CheckDigits.h"
#include "tests/barcode/symbols/SymbolPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A typical label value for each symbology.
std::string LabelValue(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Pdf417:
        return "Quillon panel 0042";
    case Symbology::QrCode:
        return "https://example.org/p/0042";
    case Symbology::Itf:
        return "0123456789";
    case Symbology::Code128:
        return "QL-0042";
    case Symbology::Gs1_128:
        return "[01]09501101530003";
    case Symbology::Ean13:
        return "590123412345";
    case Symbology::Ean8:
        return "9638507";
    case Symbology::UpcA:
        return "03600029145";
    case Symbology::UpcE:
        return "0123456";
    case Symbology::DataMatrix:
        return "SN 0042-7781 LOT 25A";
    case Symbology::Gs1DataMatrix:
        return "[01]09501101530003[17]250101[10]AB12";
    case Symbology::Aztec:
        return "TICKET 0042 ROW 7 SEAT 12";
    case Symbology::Code39:
        return "PART-0042";
    }
    return {};
}

// A shorter value, where the label value would be longer than the panel.
std::string ShortValue(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Gs1_128:
        return "[10]AB12";
    case Symbology::Code39:
        return "P-42";
    case Symbology::Itf:
        return "123456"; // readers take 6 digits or more
    default:
        return LabelValue(symbology);
    }
}

bool FitsThePanel(const SymbolDescription& spec)
{
    const SymbolResult result = EncodeSymbol(spec);
    return result.Ok() && result.symbol->Width() <= kPanelPixelsWide &&
           result.symbol->Height() <= kPanelPixelsHigh;
}

struct ReadCase
{
    std::string name;
    SymbolDescription spec;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.spec;
}

// Each symbology at its defaults, then at module widths 1 and 2 in every rotation (the text
// under linear bars on and off), then every value of each option it takes once.
std::vector<ReadCase> Cases()
{
    std::vector<ReadCase> cases;
    const auto add = [&cases](Symbology s, const std::string& what,
                              const std::function<void(SymbolDescription&)>& change,
                              std::string data = {}) {
        SymbolDescription spec = MakeSymbolDescription(s, data.empty() ? LabelValue(s) : data);
        change(spec);
        if (data.empty() && !FitsThePanel(spec)) spec.data = ShortValue(s);
        std::string name(SymbologyName(s));
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        cases.push_back({name + "_" + what, spec});
    };
    for (const Symbology s : kAllSymbologies) {
        add(s, "defaults", [](SymbolDescription&) {});
        for (const int module : {1, 2})
            for (const int rotation : {0, 90, 180, 270})
                add(s, "module" + std::to_string(module) + "_turned" + std::to_string(rotation),
                    [&](SymbolDescription& spec) {
                        spec.options.moduleWidth = module;
                        spec.options.rotation = rotation;
                        if (spec.symbology == Symbology::Pdf417) {
                            spec.options.rowHeight = 3 * module + 2;
                            // Turned, 4 columns of 2-pixel modules are longer than the
                            // panel is high.
                            if (module == 2 && rotation % 180) spec.options.columns = 2;
                        }
                        spec.options.humanReadable = rotation % 180 != 0;
                    });
    }

    // Module widths 3 and 4, where the symbol fits.
    for (const Symbology s : {Symbology::QrCode, Symbology::DataMatrix, Symbology::Aztec,
                              Symbology::Gs1DataMatrix, Symbology::Itf, Symbology::UpcE})
        for (const int module : {3, 4})
            add(s, "module" + std::to_string(module),
                [&](SymbolDescription& spec) { spec.options.moduleWidth = module; });
    add(Symbology::Ean13, "module3_text",
        [](SymbolDescription& spec) { spec.options.moduleWidth = 3; });
    add(Symbology::Pdf417, "module3_2columns", [](SymbolDescription& spec) {
        spec.options.moduleWidth = 3;
        spec.options.rowHeight = 9;
        spec.options.columns = 2;
    });
    add(
        Symbology::Code39, "module3", [](SymbolDescription& spec) { spec.options.moduleWidth = 3; },
        "Q-42");
    add(
        Symbology::Code128, "module4",
        [](SymbolDescription& spec) { spec.options.moduleWidth = 4; }, "Q42");

    // Bar heights and the text under the bars.
    for (const Symbology s : {Symbology::Code128, Symbology::Gs1_128, Symbology::Code39,
                              Symbology::Itf, Symbology::Ean8, Symbology::UpcA})
        for (const int bar : {kMinBarHeight, 120, kMaxBarHeight}) {
            add(s, "bar" + std::to_string(bar), [&](SymbolDescription& spec) {
                spec.options.barHeight = bar;
                spec.options.humanReadable = false;
            });
            add(s, "bar" + std::to_string(bar) + "_text", [&](SymbolDescription& spec) {
                spec.options.barHeight = bar;
                spec.options.humanReadable = true;
            });
        }

    // PDF417: every level, every column count that fits at 1-pixel modules, row heights.
    for (int level = 0; level <= kMaxPdf417Level; ++level)
        add(Symbology::Pdf417, "level" + std::to_string(level), [&](SymbolDescription& spec) {
            spec.options.errorCorrection = level;
            spec.options.moduleWidth = 1;
            spec.options.rowHeight = 3;
            // The largest levels take more rows than the panel is high.
            spec.options.rotation = level >= 8 ? 90 : 0;
        });
    for (int columns = 1; (17 * columns + 69) <= kPanelPixelsWide; ++columns)
        add(Symbology::Pdf417, "columns" + std::to_string(columns), [&](SymbolDescription& spec) {
            spec.options.columns = columns;
            spec.options.moduleWidth = 1;
            spec.options.rowHeight = 4;
        });
    for (const int row : {2 * kPdf417MinRowModules, 16, kMaxPdf417RowHeight})
        add(Symbology::Pdf417, "row" + std::to_string(row),
            [&](SymbolDescription& spec) { spec.options.rowHeight = row; });

    // QR Code: every level, every least version at 1-pixel modules.
    for (int level = kQrLevelL; level <= kQrLevelH; ++level)
        add(Symbology::QrCode, std::string("level") + "LMQH"[level],
            [&](SymbolDescription& spec) { spec.options.errorCorrection = level; });
    for (int version = 1; version <= kMaxQrVersion; ++version)
        add(Symbology::QrCode, "version" + std::to_string(version), [&](SymbolDescription& spec) {
            spec.options.leastVersion = version;
            spec.options.moduleWidth = 1;
        });

    // Aztec: every level.
    for (int level = kMinAztecLevel; level <= kMaxAztecLevel; ++level)
        add(Symbology::Aztec, "level" + std::to_string(level),
            [&](SymbolDescription& spec) { spec.options.errorCorrection = level; });

    // Data as people type it: check digits given, odd digit counts, letters beyond ASCII.
    const auto same = [](SymbolDescription&) {};
    add(Symbology::Ean13, "with_check_digit", same, "5901234123457");
    add(Symbology::Ean8, "with_check_digit", same, "96385074");
    add(Symbology::UpcA, "with_check_digit", same, "036000291452");
    add(Symbology::UpcE, "with_check_digit", same, "01234565");
    add(Symbology::UpcE, "number_system_1", same, "1123456");
    add(Symbology::Itf, "odd_digit_count", same, "12345");
    add(Symbology::Code128, "latin1", same, "Caf\xc3\xa9 42");
    add(Symbology::Code128, "digits", same, "00123456789012");
    add(Symbology::DataMatrix, "euro_sign", same,
        "Price \xe2\x82\xac"
        "5");
    add(Symbology::Aztec, "mixed_case", same, "Row 7, Seat 12 (upper deck)");
    add(Symbology::QrCode, "utf8", same,
        "Gr\xc3\xbc\xc3\x9f"
        "e");
    add(Symbology::Pdf417, "bytes", same, "caf\xe9 \x01\x02 end");
    return cases;
}

// What the reader must return for the data: the data as given, with the check digits
// the symbology adds, and, for Interleaved 2 of 5, the leading 0 of an odd count.
std::string Expected(const SymbolDescription& spec)
{
    const std::string& data = spec.data;
    switch (spec.symbology) {
    case Symbology::Ean13:
    case Symbology::Ean8:
    case Symbology::UpcA:
    case Symbology::UpcE: {
        const std::size_t full = spec.symbology == Symbology::Ean13  ? 13
                                 : spec.symbology == Symbology::UpcA ? 12
                                                                     : 8;
        if (data.size() == full) return data;
        return data + (spec.symbology == Symbology::UpcE ? Gs1CheckDigit(ExpandUpcE(data))
                                                         : Gs1CheckDigit(data));
    }
    case Symbology::Itf:
        return data.size() % 2 ? "0" + data : data;
    case Symbology::Gs1_128:
    case Symbology::Gs1DataMatrix: {
        // The element strings without their brackets.
        std::string plain;
        for (char c : data)
            if (c != '[' && c != ']') plain += c;
        return plain;
    }
    default:
        return data;
    }
}

std::string Content(const SymbolDescription& spec, const ReadResult& read)
{
    switch (spec.symbology) {
    // The program's own encoders and libqrencode carry the bytes as typed.
    case Symbology::Pdf417:
    case Symbology::QrCode:
    case Symbology::Itf:
        return read.bytes;
    case Symbology::Gs1_128:
    case Symbology::Gs1DataMatrix: {
        // Variable-length elements end with a group separator.
        std::string plain = read.text;
        std::erase(plain, '\x1d');
        return plain;
    }
    default:
        return read.text;
    }
}

class SymbolReadBack : public testing::TestWithParam<ReadCase>
{
};

TEST_P(SymbolReadBack, AReaderReadsTheDataFromThePanel)
{
    const SymbolDescription& spec = GetParam().spec;
    const SymbolResult result = EncodeSymbol(spec);
    ASSERT_TRUE(result.Ok()) << result.message;
    const EncodedSymbol& symbol = *result.symbol;

    // Typed in the middle of the panel; the placement keeps it there.
    const Point typed{(kPanelPixelsWide - symbol.Width()) / 2,
                      (kPanelPixelsHigh - symbol.Height()) / 2};
    const PlacedSymbol placed = PlaceSymbol(symbol, typed);
    ASSERT_FALSE(placed.cut) << symbol << " " << placed;
    Bitmap panel = WhitePanel();
    DrawSymbolAnd(panel, symbol, placed.at);

    const int scale = spec.options.moduleWidth == 1 ? 3 : 2;
    const ReadResult read = ReadWithZxing(PanelPicture(panel, scale, 60),
                                          ZxingFormat(spec.symbology), spec.options.rotation != 0);
    ASSERT_TRUE(read.found) << read.error << " " << symbol;
    EXPECT_EQ(Content(spec, read), Expected(spec)) << symbol;
    if (TakesGs1Data(spec.symbology)) {
        EXPECT_EQ(read.symbologyIdentifier, spec.symbology == Symbology::Gs1_128 ? "]C1" : "]d2");
    }
}

INSTANTIATE_TEST_SUITE_P(EverySymbology, SymbolReadBack, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return info.param.name;
                         });

} // namespace
