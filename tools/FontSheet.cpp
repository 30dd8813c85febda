// Draws the built-in glyph font into a PNG, so that a maintainer who mends a letter can see
// the whole font at once: every glyph in its cell (layout width and height shaded, ink past
// the width in red, a mark beside the baseline), then sample lines laid out as the text
// preview lays them out.
//
//   quillon-font-sheet OUT.png [SCALE]

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kColumns = 16;
// A glyph is drawn 26 pixels wide (kCellWidth - 2) beside a column for the baseline mark, so
// neighbouring cells keep one blank column between them.
constexpr int kCellWidth = 28;
constexpr int kCellHeight = 27;
constexpr int kMargin = 4;
constexpr int kBaselineRow = 16;

const std::string_view kSamples[] = {
    "THE QUICK BROWN FOX JUMPS",
    "over the lazy dog. 0123456789",
    "(x, y) = [24, 190]; $5 @ 50% & #1?",
};

const QColor kPaper(255, 255, 255);
const QColor kBox(218, 228, 250);
const QColor kInk(0, 0, 0);
const QColor kOverhang(210, 0, 0);
const QColor kMark(240, 150, 0);

class Sheet
{
public:
    Sheet(int width, int height, int scale)
        : m_scale(scale), m_image(width * scale, height * scale, QImage::Format_RGB32)
    {
        m_image.fill(kPaper);
    }

    // Each sheet pixel is filled as a scale x scale block of image pixels.
    void Put(int x, int y, const QColor& colour)
    {
        for (int dy = 0; dy < m_scale; ++dy)
            for (int dx = 0; dx < m_scale; ++dx)
                m_image.setPixelColor(x * m_scale + dx, y * m_scale + dy, colour);
    }

    bool Save(const char* path) const { return m_image.save(QString::fromLocal8Bit(path), "PNG"); }

private:
    int m_scale;
    QImage m_image;
};

void DrawCell(Sheet& sheet, int code, int left, int top)
{
    const GlyphRecord glyph = GetGlyph(code);
    for (int row = 0; row < GlyphRowCount; ++row) {
        // Columns run past the glyph's width so that ink beyond it shows in red. Inside the width
        // and height, paper is shaded and ink is black; outside both, nothing is drawn.
        for (int x = 0; x < kCellWidth - 2; ++x) {
            const bool inBox = x < glyph.Width() && row < glyph.Height();
            if (glyph.Ink(x, row))
                sheet.Put(left + x, top + row, x < glyph.Width() ? kInk : kOverhang);
            else if (inBox)
                sheet.Put(left + x, top + row, kBox);
        }
    }
    // The mark sits in the column left of the cell, which is why cells start at kMargin + 1.
    sheet.Put(left - 1, top + kBaselineRow, kMark);
}

} // namespace

int main(int argc, char** argv)
{
    // Usage errors exit with 2 and a failed write with 1.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT.png [SCALE]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number, and the range check then refuses it.
    const int scale = argc == 3 ? std::atoi(argv[2]) : 4;
    if (scale < 1 || scale > 16) {
        std::fprintf(stderr, "scale must be 1 to 16\n");
        return 2;
    }

    // Rounded up: with 95 glyphs, (95 + 15) / 16 = 6 rows.
    const int gridRows = (GlyphCount + kColumns - 1) / kColumns;
    int width = kColumns * kCellWidth;
    for (std::string_view line : kSamples)
        width = std::max(width, LayOutGlyphText(line, 0, 0, [](int, int) {}));
    width += 2 * kMargin;
    const int samplesTop = kMargin + gridRows * kCellHeight + kMargin;
    // Each sample line takes one cell height below the grid.
    const int height = samplesTop + int(std::size(kSamples)) * kCellHeight + kMargin;

    Sheet sheet(width, height, scale);
    for (int i = 0; i < GlyphCount; ++i)
        DrawCell(sheet, GlyphFirstCode + i, kMargin + 1 + (i % kColumns) * kCellWidth,
                 kMargin + (i / kColumns) * kCellHeight);
    int top = samplesTop;
    for (std::string_view line : kSamples) {
        LayOutGlyphText(line, kMargin, top, [&](int x, int y) { sheet.Put(x, y, kInk); });
        top += kCellHeight;
    }

    if (!sheet.Save(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
