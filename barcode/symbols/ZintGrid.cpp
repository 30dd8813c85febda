// The symbologies libzint encodes. Only its encoder is used: the module matrix it leaves in
// encoded_data is scaled to panel pixels by the program, never its own (anti-aliased)
// raster.
#include "barcode/symbols/SymbolEncoders.h"

#include <zint.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

int ZintSymbology(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128:
        return BARCODE_CODE128;
    case Symbology::Gs1_128:
        return BARCODE_GS1_128;
    case Symbology::Ean13:
    case Symbology::Ean8:
        return BARCODE_EANX; // the count of digits tells the two apart
    case Symbology::UpcA:
        return BARCODE_UPCA;
    case Symbology::UpcE:
        return BARCODE_UPCE;
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix:
        return BARCODE_DATAMATRIX;
    case Symbology::Aztec:
        return BARCODE_AZTEC;
    case Symbology::Code39:
        return BARCODE_CODE39;
    default:
        return 0;
    }
}

// EAN and UPC numbers go without their check digit: libzint adds it (the rules have checked
// a typed one already).
std::string_view WithoutCheckDigit(Symbology symbology, std::string_view data)
{
    std::size_t digits = data.size();
    switch (symbology) {
    case Symbology::Ean13:
        digits = 12;
        break;
    case Symbology::Ean8:
        digits = 7;
        break;
    case Symbology::UpcA:
        digits = 11;
        break;
    case Symbology::UpcE:
        digits = 7;
        break;
    default:
        break;
    }
    return data.substr(0, digits);
}

constexpr int kEciUtf8 = 26;

// Whether the UTF-8 text holds a character past U+00FF (a lead byte of C4 or more).
bool BeyondLatin1(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0xC4) return true;
    return false;
}

// "Error 259: Invalid data length for AI (01)" becomes "GS1-128: invalid data length for
// AI (01)".
std::string ZintMessage(Symbology symbology, const char* errtxt)
{
    std::string text(errtxt);
    if (const std::size_t colon = text.find(": ");
        colon != std::string::npos && (text.starts_with("Error ") || text.starts_with("Warning ")))
        text.erase(0, colon + 2);
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (text.empty()) text = "the data cannot be encoded";
    return std::string(SymbologyName(symbology)) + ": " + text;
}

} // namespace

EncodedGrid EncodeZintGrid(Symbology symbology, std::string_view data, const SymbolOptions& options)
{
    const int zintSymbology = ZintSymbology(symbology);
    if (zintSymbology == 0) return GridError("libzint does not draw this symbology");
    if (data.empty()) return GridError(std::string(SymbologyName(symbology)) + " needs data");
    const std::string_view input = WithoutCheckDigit(symbology, data);
    if (input.size() > ZINT_MAX_DATA_LEN)
        return GridError(std::string("The data is too long for ") +
                         std::string(SymbologyName(symbology)));

    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                          &ZBarcode_Delete);
    if (!symbol) return GridError("Out of memory");
    symbol->symbology = zintSymbology;
    if (TakesGs1Data(symbology)) {
        symbol->input_mode = GS1_MODE;
        // A GS1 key with a wrong check digit is only a warning to libzint; a label must
        // not carry it.
        symbol->warn_level = WARN_FAIL_ALL;
    } else {
        // Latin-1 where it holds the text; other characters through an ECI (Data Matrix,
        // Aztec).
        symbol->input_mode = UNICODE_MODE;
    }
    // Beyond Latin-1, UTF-8 (ECI 26) is what readers know best; left alone, libzint would
    // pick the first ISO 8859 part that holds the text.
    const bool takesEci = symbology == Symbology::DataMatrix || symbology == Symbology::Aztec;
    if (takesEci && BeyondLatin1(input)) symbol->eci = kEciUtf8;
    if (symbology == Symbology::Aztec && options.errorCorrection != kEcAutomatic)
        symbol->option_1 = options.errorCorrection;

    const int status =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(input.data()),
                        static_cast<int>(input.size()));
    if (status >= ZINT_ERROR || symbol->rows <= 0 || symbol->width <= 0)
        return GridError(ZintMessage(symbology, symbol->errtxt));

    EncodedGrid result;
    ModuleGrid& grid = result.grid;
    grid.Resize(symbol->width, symbol->rows);
    for (int r = 0; r < grid.rows; ++r) {
        const unsigned char* row = symbol->encoded_data[r];
        for (int c = 0; c < grid.columns; ++c)
            if ((row[c >> 3] >> (c & 7)) & 1) grid.SetDark(c, r);
    }
    if (IsLinear(symbology)) result.text = reinterpret_cast<const char*>(symbol->text);
    result.ok = true;
    return result;
}
