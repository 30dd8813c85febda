#pragma once
// A text set in one bit: its lines broken and aligned in a box, and the ink of every line
// as rows of bits. Laying out is the costly part; drawing the result (text/TextDrawing.h)
// is a few masked byte operations a row, so a repaint with an unchanged text keeps the
// laid-out text (text/TextLayoutCache.h).
//
// The box's top-left corner is the text's position. Lines follow each other at the font's
// line height times the line spacing; each is aligned left, centred or right within the box,
// which is as wide as the wrap width or, without one, as the widest line.
//
// The built-in glyph font sets a line exactly as the text preview always has: glyphs side
// by side, each cut to its width, 2 pixels apart, top rows on the line's top; its lines are
// 23 rows high plus the 2-pixel gap. Installed fonts are drawn by Qt without anti-aliasing
// and with full hinting, so every pixel is black or white.
#include "platform/raster/RasterGeometry.h"
#include "text/FontChoice.h"
#include "text/TextOptions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Lines of the built-in font: its 23-row cell and the gap the pen leaves between glyphs.
constexpr int kBuiltInLineHeight = 25;
constexpr int kBuiltInCellRows = 23;

// The most pixels a laid-out box may cover; a larger text is refused.
constexpr long long kMaxLayoutPixels = 16LL * 1024 * 1024;

struct LaidOutText
{
    bool drawable = false;          // false: nothing is drawn, message says why
    std::string message;            // why nothing is drawn, or the note of a fallback family
    bool fellBack = false;          // the family chosen is not installed; the fallback drew it
    FontChoice font;                // the font that drew it
    TextOptions options;            // as given
    std::vector<std::string> lines; // after breaking, UTF-8
    int width = 0;                  // the box
    int height = 0;
    int lineHeight = 0;                // from one line's top to the next
    Rect ink;                          // around every ink pixel, box coordinates; empty: no ink
    int inkStride = 0;                 // bytes a row of inkBits
    std::vector<std::uint8_t> inkBits; // ink.Height() rows over ink.Width() pixels, MSB
                                       // leftmost, 1 = ink, padding bits 0

    // Ink at (x, y) of the box.
    bool InkAt(int x, int y) const;
};

// Sets text in font with options. Refused, with a message and nothing to draw: an empty
// text, a size outside kMinFontPixels..kMaxFontPixels, options out of range, a text too large
// to set. A family that is not installed is drawn in kFallbackFamily with fellBack and the
// message set.
LaidOutText LayOutText(std::string_view text, const FontChoice& font,
                       const TextOptions& options = {});

// The lines of text before breaking at the wrap width: split at '\n'; a '\r' before it goes.
std::vector<std::string> SplitTextLines(std::string_view text);
