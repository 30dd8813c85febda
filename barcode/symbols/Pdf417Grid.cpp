// PDF417 from the program's own encoder, sized as the placement has always sized it.
#include "barcode/pdf417/Pdf417Symbol.h"
#include "barcode/symbols/OptionLimits.h"
#include "barcode/symbols/SymbolEncoders.h"

#include <cstdlib>
#include <memory>

namespace {

// Not taken into account by the sizing the placement uses, but part of every request.
constexpr float kAspectRatio = 0.5f;
// This is the least height a PDF417 row has, the same 3 modules as kPdf417MinRowModules. The grid
// returned holds one grid row per symbol row, whatever this height.
constexpr float kRowHeightInModules = 3.0f;

const char* const kTooLong = "The data is too long for PDF417: it holds at most 926 codewords "
                             "(about 2700 digits, 1850 letters or 1100 other bytes)";

} // namespace

EncodedGrid EncodePdf417Grid(std::string_view data, const SymbolOptions& options)
{
    if (data.empty()) return GridError("PDF417 needs data");
    // Data longer than Pdf417MaxTextBytes is refused before encoding, with the same message as a
    // failed encode.
    if (data.size() > static_cast<std::size_t>(Pdf417MaxTextBytes)) return GridError(kTooLong);

    Pdf417Symbol symbol{};
    symbol.m_pBits = nullptr;
    symbol.m_pszText = data.data();
    symbol.m_nTextLen = static_cast<int>(data.size());
    symbol.m_nOptions = P417_KEEP_GRID;
    symbol.m_nColumns = options.columns;
    // Six rows are only a request. The grid below is sized from m_nRows as the encoder leaves it,
    // so it keeps whatever rows the encoder actually made.
    symbol.m_nRows = kPdf417PlacedRows;
    // P417_LEVEL_GIVEN is set only for a given level; with kEcAutomatic the encoder chooses the
    // level.
    if (options.errorCorrection != kEcAutomatic) {
        symbol.m_nOptions |= P417_LEVEL_GIVEN;
        symbol.m_nErrorLevel = options.errorCorrection;
    }
    symbol.m_fAspectRatio = kAspectRatio;
    symbol.m_fRowHeight = kRowHeightInModules;
    EncodePdf417(symbol);
    // Owning the bits from here means std::free runs on every return that follows, the error
    // return included.
    const std::unique_ptr<unsigned char, decltype(&std::free)> bits(symbol.m_pBits, &std::free);
    // Every encoder error, and a missing bit buffer, is reported as data too long.
    if (symbol.m_nError != P417_OK || !bits) return GridError(kTooLong);

    EncodedGrid result;
    ModuleGrid& grid = result.grid;
    grid.Resize(symbol.m_nBitColumns, symbol.m_nRows);
    // Each row starts on a whole byte: 69 bit columns take (69 - 1) / 8 + 1 = 9 bytes a row, the
    // last 3 bits of the ninth unused.
    const int rowBytes = (symbol.m_nBitColumns - 1) / 8 + 1;
    for (int r = 0; r < grid.rows; ++r) {
        const unsigned char* row = bits.get() + static_cast<std::size_t>(r) * rowBytes;
        // Column c is bit 7 - c % 8 of byte c / 8, most significant first, and a 1 is a dark
        // module.
        for (int c = 0; c < grid.columns; ++c)
            if ((row[c / 8] >> (7 - c % 8)) & 1) grid.SetDark(c, r);
    }
    result.ok = true;
    return result;
}
