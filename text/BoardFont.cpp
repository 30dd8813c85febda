/*
 * Turns a font into the board's 95 glyph records. Each printable character is drawn in one-bit
 * black on a white scratch image and its ink is found. MakeRecord then places that ink in the 32 x
 * 23 cell against a shared cap line, taken from the ink of 'H'. ConvertToBoardFont checks the size
 * and resolves the family first, then fills every record and notes which glyphs the cell cuts.
 * CapHeightOf and SizeForCapHeight measure the same 'H' so that a size can be picked for a wanted
 * cap height. The built-in font is copied from its own records.
 */
#include "text/BoardFont.h"

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"
#include "text/FontLookup.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>

// The records are copied byte for byte into the font's glyphs, so both layouts must agree in count
// and size.
static_assert(GlyphCount == kFontGlyphCount && GlyphRecordSize == kGlyphBytes,
              "the board's font has the built-in font's records");
static_assert(GlyphRowCount == kBoardCellRows && GlyphMaxWidth == kBoardCellColumns,
              "a glyph record holds one cell");

namespace {

// One character drawn at a pen position on a scratch image, and where its ink lies.
class GlyphScratch
{
public:
    explicit GlyphScratch(const QFont& font) : m_font(font), m_metrics(font)
    {
        // A margin of one pixel size on every side keeps ink that reaches left of the pen, above
        // the ascent or below the descent on the image; a pixel size of 0 still gives a 1-pixel
        // margin.
        const int size = std::max(1, font.pixelSize());
        m_margin = size;
        m_image = QImage(m_metrics.maxWidth() + 3 * size, m_metrics.height() + 2 * size,
                         QImage::Format_Grayscale8);
        m_penX = size;
        m_baseline = size + m_metrics.ascent();
    }

    // Draws c; false when it leaves no ink.
    bool Draw(QChar c)
    {
        // White first, so ink from the previous character does not remain; only pixels left at
        // exactly 0 count as ink, and anti-aliasing is off so that edges do not turn grey.
        m_image.fill(0xFF);
        {
            QPainter painter(&m_image);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(m_font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(m_penX, m_baseline), QString(c));
        }
        // Bounds start empty; the scan runs top-down, so the last ink row seen is the lowest and
        // m_bottom can simply be overwritten.
        m_left = INT_MAX, m_right = INT_MIN, m_top = INT_MAX, m_bottom = INT_MIN;
        for (int y = 0; y < m_image.height(); ++y) {
            const uchar* row = m_image.constScanLine(y);
            for (int x = 0; x < m_image.width(); ++x) {
                if (row[x] != 0) continue;
                m_left = std::min(m_left, x);
                m_right = std::max(m_right, x);
                m_top = std::min(m_top, y);
                m_bottom = y;
            }
        }
        return m_left != INT_MAX;
    }

    // Ink bounds relative to the pen (x) and the baseline (y), inclusive.
    int Left() const { return m_left - m_penX; }
    int Right() const { return m_right - m_penX; }
    int Top() const { return m_top - m_baseline; }
    int Bottom() const { return m_bottom - m_baseline; }
    // Ink at a position relative to the pen and the baseline.
    bool Ink(int x, int y) const
    {
        const int px = x + m_penX, py = y + m_baseline;
        // Positions off the image read as no ink, so MakeRecord can ask for any cell column or
        // row.
        if (px < 0 || py < 0 || px >= m_image.width() || py >= m_image.height()) return false;
        return m_image.constScanLine(py)[px] == 0;
    }
    int Advance(QChar c) const { return m_metrics.horizontalAdvance(c); }

private:
    QFont m_font;
    QFontMetrics m_metrics;
    QImage m_image;
    int m_margin = 0;
    int m_penX = 0;
    int m_baseline = 0;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
};

// The rows from the top of the capitals down to the baseline (the ink of 'H').
int CapRows(GlyphScratch& scratch, const QFontMetrics& metrics)
{
    // Top() is negative above the baseline, so an 'H' whose ink starts 17 rows above the baseline
    // gives 17; when 'H' draws nothing, the metric cap height is used instead, never under 1.
    if (scratch.Draw(QChar('H'))) return std::max(1, -scratch.Top());
    return std::max(1, metrics.capHeight());
}

// Fills record with the glyph just drawn on scratch; true when the cell cuts it.
bool MakeRecord(GlyphScratch& scratch, bool hasInk, int advance, int capRows, GlyphRecord& record)
{
    // Cell row 0 is the top of the capitals, capRows rows above the baseline.
    int top = 0, startColumn = 0, endColumn = std::max(0, advance - GlyphGap), lowest = -1;
    // Without ink, as for the space, the record keeps only the advance less the gap as its width
    // and capRows as its height, with no rows.
    if (hasInk) {
        // Worked: with capRows 17, ink from 19 rows above the baseline to 2 rows below gives
        // inkTop -2 and inkBottom 19, so top is -2, lowest is 21 and height is max(19, 22) = 22.
        const int inkTop = scratch.Top() + capRows;       // cell row of the ink's top
        const int inkBottom = scratch.Bottom() + capRows; // and of its bottom
        top = std::min(0, inkTop);
        lowest = inkBottom - top; // stored row of the lowest ink
        // Ink left of the pen moves the first column left; the pen column stays inside the cell
        // either way.
        startColumn = std::min(0, scratch.Left());
        endColumn = std::max(endColumn, scratch.Right() + 1);
    }
    // Ink rising more than 128 rows above the capitals is stored from -128, and the check below
    // then counts the glyph as cut.
    top = std::max(top, -128); // the adjustment is one signed byte
    const int width = endColumn - startColumn;
    const int height = std::max(capRows - top, lowest + 1);
    // The glyph is cut when its stored width passes 32 columns, when its lowest ink falls past
    // stored row 22, or when its top was clamped.
    const bool cut = width > kBoardCellColumns || lowest >= kBoardCellRows ||
                     (hasInk && scratch.Top() + capRows < top);

    record = GlyphRecord{};
    // Width and height are clamped to the cell, so even a cut glyph's record stays in range.
    record.bytes[0] = static_cast<std::uint8_t>(std::min(width, kBoardCellColumns));
    record.bytes[1] = static_cast<std::uint8_t>(std::clamp(height, 0, kBoardCellRows));
    // Top passes through int8_t so that a negative adjustment keeps its two's-complement byte.
    record.bytes[2] = static_cast<std::uint8_t>(static_cast<std::int8_t>(top));
    if (!hasInk) return cut;
    for (int row = 0; row < kBoardCellRows; ++row) {
        std::uint32_t word = 0;
        // Stored row 0 sits top rows from the cap line, so with capRows 17 and top -2 it reads the
        // image 19 rows above the baseline.
        const int y = top + row - capRows; // relative to the baseline
        for (int column = 0; column < std::min(width, kBoardCellColumns); ++column)
            if (scratch.Ink(startColumn + column, y)) word |= 0x80000000u >> column;
        record.SetRow(row, word);
    }
    return cut;
}

} // namespace

BoardFont BuiltInBoardFont()
{
    BoardFont font;
    font.ok = true;
    font.name = "built-in font";
    font.capHeight = 17;
    for (int c = GlyphFirstCode; c <= GlyphLastCode; ++c) {
        const GlyphRecord glyph = GetGlyph(c);
        // The record of code c sits at index c - GlyphFirstCode.
        std::copy(glyph.bytes.begin(), glyph.bytes.end(), font.glyphs[c - GlyphFirstCode].begin());
    }
    return font;
}

BoardFont ConvertToBoardFont(const FontChoice& choice)
{
    // The size message comes before any font lookup, and a failed lookup returns with ok still
    // false and its message.
    if (choice.IsBuiltIn()) return BuiltInBoardFont();
    BoardFont font;
    if (std::string problem = CheckFontSize(choice); !problem.empty()) {
        font.message = std::move(problem);
        return font;
    }
    const ResolvedFont resolved = ResolveFont(choice);
    if (!resolved.ok) {
        font.message = resolved.message;
        return font;
    }
    font.ok = true;
    font.fellBack = resolved.fellBack;
    font.message = resolved.message;
    FontChoice used = choice;
    // The name gives the family that actually draws, so a fallback is named by the font that was
    // used.
    used.family = resolved.family;
    font.name = FontChoiceText(used);

    GlyphScratch scratch(resolved.font);
    const QFontMetrics metrics(resolved.font);
    // The cap rows are measured once and shared by every glyph, which puts all glyphs on one
    // baseline.
    font.capHeight = CapRows(scratch, metrics);
    for (int c = GlyphFirstCode; c <= GlyphLastCode; ++c) {
        const QChar character(static_cast<char16_t>(c));
        const bool hasInk = scratch.Draw(character);
        GlyphRecord record;
        // Cut characters are appended in code order, the order CutGlyphsMessage lists them in.
        if (MakeRecord(scratch, hasInk, scratch.Advance(character), font.capHeight, record))
            font.cutGlyphs += static_cast<char>(c);
        std::copy(record.bytes.begin(), record.bytes.end(),
                  font.glyphs[c - GlyphFirstCode].begin());
    }
    return font;
}

int CapHeightOf(const FontChoice& choice)
{
    // Gives 17 for the built-in font, the value BuiltInBoardFont sets; gives 0 for a refused size
    // or a failed lookup.
    if (choice.IsBuiltIn()) return 17;
    if (!CheckFontSize(choice).empty()) return 0;
    const ResolvedFont resolved = ResolveFont(choice);
    if (!resolved.ok) return 0;
    GlyphScratch scratch(resolved.font);
    return CapRows(scratch, QFontMetrics(resolved.font));
}

int SizeForCapHeight(const FontChoice& font, int rows)
{
    // Capitals grow with the size (hinting may hold them for a step): search from the top.
    FontChoice probe = font;
    // A binary search for the largest size whose cap height stays within rows, which holds only if
    // cap height does not fall as size rises. The first probe is 103, and best stays 0 when even 6
    // is too tall. Each probe resolves the font and draws 'H'.
    int low = kMinFontPixels, high = kMaxFontPixels, best = 0;
    while (low <= high) {
        const int mid = (low + high) / 2;
        probe.pixelSize = mid;
        if (CapHeightOf(probe) <= rows) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

std::string CutGlyphsMessage(const std::string& cutGlyphs)
{
    if (cutGlyphs.empty()) return {};
    std::string text = "the " + std::to_string(kBoardCellColumns) + " x " +
                       std::to_string(kBoardCellRows) + " cell cuts " +
                       std::to_string(cutGlyphs.size()) +
                       (cutGlyphs.size() == 1 ? " glyph:" : " glyphs:");
    for (const char c : cutGlyphs) {
        text += ' ';
        // A space would not show in the list, so it is named: one cut space gives "the 32 x 23
        // cell cuts 1 glyph: space".
        if (c == ' ')
            text += "space";
        else
            text += c;
    }
    return text;
}
