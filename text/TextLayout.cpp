#include "text/TextLayout.h"

#include "barcode/GlyphFont.h"
#include "barcode/GlyphText.h"
#include "text/FontLookup.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

// Ink collected one byte a pixel over the box and a margin, packed at the end.
struct InkCanvas
{
    int width = 0;
    int height = 0;
    int originX = 0; // box coordinates of pixel (0, 0)
    int originY = 0;
    const std::uint8_t* pixels = nullptr; // 0 = ink, anything else paper
    int stride = 0;
};

// Finds the ink's bounds and packs it into out's rows.
void PackInk(const InkCanvas& canvas, LaidOutText& out)
{
    int left = canvas.width, right = -1, top = canvas.height, bottom = -1;
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint8_t* row = canvas.pixels + static_cast<std::size_t>(y) * canvas.stride;
        int first = -1, last = -1;
        for (int x = 0; x < canvas.width; ++x) {
            if (row[x] == 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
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
        for (int x = 0; x < width; ++x)
            if (row[x] == 0) bits[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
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

// The width of a line of the built-in font: up to the last glyph's right edge.
int BuiltInWidth(const std::string& line)
{
    if (line.empty()) return 0;
    return LayOutGlyphText(line, 0, 0, [](int, int) {}) - GlyphGap;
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
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(right - left) * out.height, 1);
    const int stride = right - left;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const int x = AlignedX(out.options.align, out.width, widths[i]) - left;
        const int y = static_cast<int>(i) * out.lineHeight;
        LayOutGlyphText(out.lines[i], x, y, [&](int px, int py) {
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
