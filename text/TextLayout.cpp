#include "text/TextLayout.h"

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"
#include "text/FontLookup.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace {

// Ink collected one byte a pixel over the box and a margin, packed at the end.
struct InkCanvas
{
    int width = 0;
    int height = 0;
    int originX = 0; // box coordinates of pixel (0, 0)
    int originY = 0;
    const std::uint8_t* pixels = nullptr; // 0 = ink, 0xFF = paper
    int stride = 0;
};

// Paper is 0xFF and ink 0 (a threshold at half keeps any stray grey out of the ink).
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool Ink(std::uint8_t pixel)
{
    return pixel < 0x80;
}

// The first and last ink pixel of a row; false when it has none. Eight pixels are looked at
// a time: most of a text's canvas is paper.
bool InkSpan(const std::uint8_t* row, int width, int& first, int& last)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + x, 8);
        if ((word & kHighBits) != kHighBits) break;
    }
    while (x < width && !Ink(row[x])) ++x;
    if (x >= width) return false;
    first = x;
    int y = width;
    for (; y - 8 > first; y -= 8) {
        std::uint64_t word;
        std::memcpy(&word, row + y - 8, 8);
        if ((word & kHighBits) != kHighBits) break;
    }
    while (!Ink(row[y - 1])) --y;
    last = y - 1;
    return true;
}

// Finds the ink's bounds and packs it into out's rows.
void PackInk(const InkCanvas& canvas, LaidOutText& out)
{
    int left = canvas.width, right = -1, top = canvas.height, bottom = -1;
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint8_t* row = canvas.pixels + static_cast<std::size_t>(y) * canvas.stride;
        int first = 0, last = 0;
        if (!InkSpan(row, canvas.width, first, last)) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    out.inkBits.clear();
    out.inkStride = 0;
    if (right < 0) {
        out.ink = {};
        return;
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    out.ink = Rect{left + canvas.originX, top + canvas.originY, right + 1 + canvas.originX,
                   bottom + 1 + canvas.originY};
    out.inkStride = (width + 7) / 8;
    out.inkBits.assign(static_cast<std::size_t>(out.inkStride) * height, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row =
            canvas.pixels + static_cast<std::size_t>(top + y) * canvas.stride + left;
        std::uint8_t* bits = out.inkBits.data() + static_cast<std::size_t>(y) * out.inkStride;
        for (int x = 0; x < width; x += 8) {
            const int n = std::min(8, width - x);
            if (n == 8) {
                std::uint64_t word;
                std::memcpy(&word, row + x, 8);
                if ((word & kHighBits) == kHighBits) continue;
            }
            std::uint8_t byte = 0;
            for (int k = 0; k < n; ++k)
                if (Ink(row[x + k])) byte |= static_cast<std::uint8_t>(0x80u >> k);
            bits[x / 8] = byte;
        }
    }
}

// The start of every UTF-8 character, so that a word is broken between characters only.
std::vector<std::size_t> CharacterStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// Breaks one line into lines no wider than width where it can: between words, and within a
// word that is wider by itself. Blanks at a break go.
std::vector<std::string> WrapLine(const std::string& line, int width,
                                  const std::function<int(const std::string&)>& measure)
{
    if (width <= 0 || measure(line) <= width) return {line};
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        out.push_back(current);
        current.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t blank = line.find(' ', i);
        const std::size_t end = blank == std::string::npos ? line.size() : blank;
        std::string word = line.substr(i, end - i);
        i = end == line.size() ? end : end + 1;
        const std::string joined = current.empty() ? word : current + ' ' + word;
        if (measure(joined) <= width) {
            current = joined;
            continue;
        }
        if (!current.empty()) flush();
        // The word alone: broken between characters while it is too wide.
        while (!word.empty() && measure(word) > width) {
            const std::vector<std::size_t> starts = CharacterStarts(word);
            std::size_t cut = starts.size() > 1 ? starts[1] : word.size();
            for (std::size_t k = 2; k < starts.size(); ++k) {
                if (measure(word.substr(0, starts[k])) > width) break;
                cut = starts[k];
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        current = word;
    }
    if (!current.empty() || out.empty()) flush();
    return out;
}

std::vector<std::string> BreakLines(std::string_view text, int wrapWidth,
                                    const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitTextLines(text))
        for (std::string& part : WrapLine(line, wrapWidth, measure))
            lines.push_back(std::move(part));
    return lines;
}

int AlignedX(TextAlign align, int boxWidth, int lineWidth)
{
    switch (align) {
    case TextAlign::Centre:
        return (boxWidth - lineWidth) / 2;
    case TextAlign::Right:
        return boxWidth - lineWidth;
    case TextAlign::Left:
        break;
    }
    return 0;
}

// The built-in font's records, made once: GetGlyph builds a record from its picture.
const std::array<GlyphRecord, 256>& BuiltInGlyphs()
{
    static const std::array<GlyphRecord, 256> glyphs = [] {
        std::array<GlyphRecord, 256> all{};
        for (int c = 0; c < 256; ++c) GetGlyph(all[c], c);
        return all;
    }();
    return glyphs;
}

// A line in the built-in font at (x, y), as the text preview lays it out (barcode/GlyphText.h):
// each glyph's rows cut to its width, the pen moving on by width + GlyphGap. Returns the pen.
template <typename InkFn> int LayOutBuiltInLine(const std::string& line, int x, int y, InkFn&& ink)
{
    const auto& glyphs = BuiltInGlyphs();
    for (const char c : line) {
        const GlyphRecord& glyph = glyphs[static_cast<unsigned char>(c)];
        const int width = glyph.Width();
        for (int row = 0; row < glyph.Height(); ++row) {
            const std::uint32_t word = glyph.Row(row);
            if (!word) continue;
            for (int col = 0; col < width; ++col)
                if (word & (0x80000000u >> col)) ink(x + col, y + row);
        }
        x += width + GlyphGap;
    }
    return x;
}

// The width of a line of the built-in font: up to the last glyph's right edge.
int BuiltInWidth(const std::string& line)
{
    if (line.empty()) return 0;
    int pen = 0;
    for (const char c : line)
        pen += BuiltInGlyphs()[static_cast<unsigned char>(c)].Width() + GlyphGap;
    return pen - GlyphGap;
}

bool TooLarge(long long width, long long height, LaidOutText& out)
{
    if (width * height <= kMaxLayoutPixels) return false;
    out.message = "the text is too large to set (" + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels)";
    return true;
}

void LayOutBuiltIn(std::string_view text, LaidOutText& out)
{
    out.lines = BreakLines(text, out.options.wrapWidth, BuiltInWidth);
    out.lineHeight = std::max(1, kBuiltInLineHeight * out.options.lineSpacing / 100);
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : out.lines) {
        widths.push_back(BuiltInWidth(line));
        widest = std::max(widest, widths.back());
    }
    out.width = out.options.wrapWidth > 0 ? out.options.wrapWidth : widest;
    out.height = (static_cast<int>(out.lines.size()) - 1) * out.lineHeight + kBuiltInCellRows;
    // Lines may stand out of a narrow box (a wide glyph, right alignment): the canvas
    // covers them all.
    const int left = std::min(0, out.width - widest);
    const int right = std::max(out.width, widest);
    if (TooLarge(right - left, out.height, out)) return;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(right - left) * out.height, 0xFF);
    const int stride = right - left;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const int x = AlignedX(out.options.align, out.width, widths[i]) - left;
        const int y = static_cast<int>(i) * out.lineHeight;
        LayOutBuiltInLine(out.lines[i], x, y, [&](int px, int py) {
            if (px >= 0 && px < stride && py >= 0 && py < out.height)
                pixels[static_cast<std::size_t>(py) * stride + px] = 0;
        });
    }
    PackInk({stride, out.height, left, 0, pixels.data(), stride}, out);
    out.drawable = true;
}

void LayOutInstalled(std::string_view text, LaidOutText& out)
{
    const ResolvedFont resolved = ResolveFont(out.font);
    if (!resolved.ok) {
        out.message = resolved.message;
        return;
    }
    out.fellBack = resolved.fellBack;
    out.message = resolved.message;
    out.font.family = resolved.family;
    const QFontMetrics metrics(resolved.font);
    const auto measure = [&metrics](const std::string& line) {
        return metrics.horizontalAdvance(QString::fromStdString(line));
    };
    out.lines = BreakLines(text, out.options.wrapWidth, measure);
    out.lineHeight = std::max(1, metrics.lineSpacing() * out.options.lineSpacing / 100);
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : out.lines) {
        widths.push_back(measure(line));
        widest = std::max(widest, widths.back());
    }
    out.width = out.options.wrapWidth > 0 ? out.options.wrapWidth : widest;
    out.height = (static_cast<int>(out.lines.size()) - 1) * out.lineHeight + metrics.height();

    // Ink may reach past the advance (italics, bearings) and above or below the line: a
    // margin of the em size all round catches it.
    const int margin = out.font.pixelSize;
    const int left = std::min(0, out.width - widest) - margin;
    const int right = std::max(out.width, widest) + margin;
    const int top = -margin;
    const int bottom = out.height + margin;
    if (TooLarge(static_cast<long long>(right) - left, static_cast<long long>(bottom) - top, out))
        return;
    QImage image(right - left, bottom - top, QImage::Format_Grayscale8);
    image.fill(0xFF);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(resolved.font);
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < out.lines.size(); ++i) {
            const int x = AlignedX(out.options.align, out.width, widths[i]) - left;
            const int baseline = static_cast<int>(i) * out.lineHeight + metrics.ascent() - top;
            painter.drawText(QPoint(x, baseline), QString::fromStdString(out.lines[i]));
        }
    }
    PackInk({image.width(), image.height(), left, top, image.constBits(),
             static_cast<int>(image.bytesPerLine())},
            out);
    out.drawable = true;
}

} // namespace

bool LaidOutText::InkAt(int x, int y) const
{
    if (!ink.Contains(x, y)) return false;
    const int col = x - ink.left;
    const std::uint8_t byte = inkBits[static_cast<std::size_t>(y - ink.top) * inkStride +
                                      static_cast<std::size_t>(col / 8)];
    return (byte >> (7 - col % 8)) & 1;
}

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

LaidOutText LayOutText(std::string_view text, const FontChoice& font, const TextOptions& options)
{
    LaidOutText out;
    out.font = font;
    out.options = options;
    if (text.empty()) {
        out.message = "the text is empty: nothing to draw";
        return out;
    }
    if (std::string problem = CheckFontSize(font); !problem.empty()) {
        out.message = std::move(problem);
        return out;
    }
    if (std::string problem = CheckTextOptions(options); !problem.empty()) {
        out.message = std::move(problem);
        return out;
    }
    if (font.IsBuiltIn()) {
        out.font = FontChoice::BuiltIn();
        LayOutBuiltIn(text, out);
    } else {
        LayOutInstalled(text, out);
    }
    return out;
}
