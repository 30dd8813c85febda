/*
 * Draws the finished codewords into a zeroed byte matrix with one packed row per symbol row and 17
 * modules per codeword. Each row holds the start pattern (17 modules), the left indicator, the
 * data, the right indicator and the stop pattern (18 modules), 17 x columns + 69 modules in all.
 * Every codeword of a row uses cluster r % 3. The indicators combine the row group with the row
 * groups, the level and rows, or the columns, in an order that rotates with the cluster.
 */
#include "barcode/pdf417/Pdf417Render.h"

#include <cstdint>
#include <cstdlib>

#include "barcode/pdf417/Pdf417Patterns.h"

namespace {

constexpr uint32_t StartPattern = 0x1FEA8; // 17 modules
constexpr uint32_t StopPattern = 0x3FA29;  // 18 modules

// Appends module patterns to one matrix row, most significant bit first.
class RowWriter
{
public:
    explicit RowWriter(unsigned char* row) : m_pOut(row) {}

    void Put(uint32_t pattern, int modules)
    {
        // Pending stays under 8 between calls, so at most 25 low bits matter; older bits shift out
        // of the 64-bit word unused.
        m_nBits = m_nBits << modules | pattern;
        m_nPending += modules;
        while (m_nPending >= 8) {
            m_nPending -= 8;
            *m_pOut++ = static_cast<unsigned char>(m_nBits >> m_nPending);
        }
    }
    // Writes the last partial byte; its spare low bits stay 0 (space).
    void Finish()
    {
        if (m_nPending > 0) *m_pOut = static_cast<unsigned char>(m_nBits << (8 - m_nPending));
    }

private:
    unsigned char* m_pOut;
    uint64_t m_nBits = 0;
    int m_nPending = 0;
};

} // namespace

bool RenderSymbol(Pdf417Symbol& symbol)
{
    const int columns = symbol.m_nColumns;
    const int rows = symbol.m_nRows;
    // With 5 columns this gives 154 modules and 20 bytes per row.
    const int modules = 17 * columns + 69;
    const int bytesPerRow = (modules - 1) / 8 + 1;
    const int length = rows * bytesPerRow;
    auto* bits = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(length), 1));
    if (bits == nullptr) return false;

    // With 10 rows at level 2, rowGroups is 3 and levelAndRows is 6.
    const int rowGroups = (rows - 1) / 3;
    const int levelAndRows = symbol.m_nErrorLevel * 3 + (rows - 1) % 3;
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3;
        const uint32_t* patterns = Pdf417Patterns[cluster];
        // Indicator values stay below 900: q is at most 870 and each added term at most 29.
        const int q = 30 * (r / 3);
        int left;
        int right;
        switch (cluster) {
        case 0:
            left = q + rowGroups;
            right = q + columns - 1;
            break;
        case 1:
            left = q + levelAndRows;
            right = q + rowGroups;
            break;
        default:
            left = q + columns - 1;
            right = q + levelAndRows;
            break;
        }
        RowWriter out(bits + r * bytesPerRow);
        out.Put(StartPattern, 17);
        out.Put(patterns[left], 17);
        const int* data = symbol.m_codewords + r * columns;
        for (int c = 0; c < columns; ++c) out.Put(patterns[data[c]], 17);
        out.Put(patterns[right], 17);
        out.Put(StopPattern, 18);
        out.Finish();
    }
    if (symbol.m_nOptions & P417_INVERT) {
        for (int i = 0; i < length; ++i) bits[i] = static_cast<unsigned char>(~bits[i]);
    }

    symbol.m_pBits = bits;
    symbol.m_nBitsLen = length;
    symbol.m_nBitColumns = modules;
    return true;
}
