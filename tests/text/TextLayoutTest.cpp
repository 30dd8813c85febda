/*
 * Tests laying out text into an ink bitmap and drawing that bitmap into one-bit frames of 320 x
 * 240 pixels, 40 bytes a row, where a 0 bit is black. The built-in font is checked pixel for pixel
 * against the built-in text preview. Installed fonts must render with no grey. Byte-wise drawing
 * must match a pixel-by-pixel reference at every shift and at positions that overflow. Alignment,
 * spacing, wrapping, refusals, fallback, the layout cache, printing and parsing are checked too.
 */
#include "text/TextLayout.h"
#include "barcode/PlacementLayers.h"
#include "support/PanelPictures.h"
#include "text/FontLookup.h"
#include "text/TextDrawing.h"
#include "text/TextLayoutCache.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace {

PanelFrame White()
{
    PanelFrame frame;
    frame.fill(0xFF);
    return frame;
}

// The pixels the built-in text preview draws for text at `at`.
PanelFrame PreviewFrame(const std::string& text, Point at)
{
    // A fresh one-bit window is reset, drawn by DrawTextPreview, and its bits are copied out as a
    // frame.
    Bitmap window(320, 240, 1);
    ResetMonoBitmap(window, 320, 240);
    DeviceContext dc(&window);
    Bitmap scratch;
    DrawTextPreview(dc, text, at, scratch);
    PanelFrame frame;
    window.GetBitmapBits(frame.size(), frame.data());
    return frame;
}

// Every ink pixel of a laid-out text drawn one by one, as the reference for the byte drawing.
PanelFrame PixelByPixel(const LaidOutText& text, Point at, PanelFrame frame)
{
    for (int y = text.ink.top; y < text.ink.bottom; ++y)
        for (int x = text.ink.left; x < text.ink.right; ++x) {
            // The sums are done in long long, so an at of INT_MAX or INT_MIN cannot overflow. Any
            // pixel off the 320 x 240 frame is skipped. For example, px = 13 clears bit 0x80 >> 5
            // of byte 1 in its row.
            const long long px = static_cast<long long>(at.x) + x;
            const long long py = static_cast<long long>(at.y) + y;
            if (!text.InkAt(x, y) || px < 0 || py < 0 || px >= 320 || py >= 240) continue;
            frame[py * 40 + px / 8] &= static_cast<std::uint8_t>(~(0x80 >> (px % 8)));
        }
    return frame;
}

// Columns of the box that hold ink in rows [top, bottom).
std::pair<int, int> InkColumns(const LaidOutText& text, int top, int bottom)
{
    // INT_MAX and INT_MIN come back unchanged when the rows hold no ink. right is one past the
    // last inked column.
    int left = INT_MAX, right = INT_MIN;
    for (int y = top; y < bottom; ++y)
        for (int x = text.ink.left; x < text.ink.right; ++x)
            if (text.InkAt(x, y)) left = std::min(left, x), right = std::max(right, x + 1);
    return {left, right};
}

} // namespace

TEST(TextLayout, BuiltInFontDrawsExactlyAsTheTextPreview)
{
    struct Case
    {
        std::string text;
        Point at;
    };
    // The cases cover descenders, bytes outside printable ASCII, a line running off the right
    // side, and starts above, left of and near the bottom of the panel.
    const Case cases[] = {
        {"AB", {0, 0}},
        {"Price $4.75", {13, 101}},
        {"g|j@Q", {-7, -5}},
        {"~!\x01\xC8 x", {311, 230}},
        {"WWWWWWWWWWWWWWWWW", {5, 3}},
        {"Edge", {-40, 235}},
    };
    for (const Case& c : cases) {
        const LaidOutText laid = LayOutText(c.text, FontChoice::BuiltIn());
        ASSERT_TRUE(laid.drawable) << laid.message;
        PanelFrame frame = White();
        DrawLaidOutText(laid, c.at, frame);
        EXPECT_EQ(Differing(frame, PreviewFrame(c.text, c.at)), 0) << c.text;
    }
}

TEST(TextLayout, InstalledFontsDrawOnlyBlackAndWhite)
{
    for (const char* family : {"DejaVu Sans", "Liberation Serif"}) {
        for (int size : {6, 16, 24, 40}) {
            for (bool bold : {false, true}) {
                const ResolvedFont font =
                    ResolveFont(FontChoice::Installed(family, size, bold, !bold));
                ASSERT_TRUE(font.ok && !font.fellBack) << family << ": " << font.message;
                QImage image(400, 80, QImage::Format_Grayscale8);
                image.fill(0xFF);
                {
                    QPainter painter(&image);
                    painter.setFont(font.font);
                    painter.drawText(QPoint(4, 60), "Quartz gravy 38% @{}");
                }
                // Any value other than 0 or 255 counts as grey. There must be none, and more than
                // 20 ink pixels.
                int ink = 0, grey = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const int v = image.constScanLine(y)[x];
                        ink += v == 0;
                        grey += v != 0 && v != 255;
                    }
                EXPECT_GT(ink, 20) << family << ' ' << size;
                EXPECT_EQ(grey, 0) << family << ' ' << size << (bold ? " bold" : " italic");
            }
        }
    }
}

TEST(TextLayout, ByteDrawingMatchesPixelsAtEveryShiftAndEdge)
{
    const LaidOutText laid =
        LayOutText("Hamburgefonts 7\njumpy", FontChoice::Installed("DejaVu Sans", 24));
    ASSERT_TRUE(laid.drawable);
    PanelFrame base = White();
    // A dotted diagonal of black (x steps by 3, at row x % 240) shows whether drawing keeps ink
    // already in the frame.
    for (int x = 0; x < 320; x += 3) base[(x % 240) * 40 + x / 8] &= 0x7F; // some black to keep
    // The positions include byte-aligned starts, odd shifts, negative offsets, text wholly off the
    // panel, and int limits where adding the ink offset would overflow an int.
    const Point positions[] = {
        {0, 0},     {1, 0},      {7, 13},      {-3, -9},           {-1000, 5},      {250, 200},
        {319, 239}, {-150, 220}, {INT_MAX, 0}, {INT_MIN, INT_MIN}, {5, INT_MAX - 3}};
    for (const Point at : positions) {
        PanelFrame drawn = base;
        const Rect box = DrawLaidOutText(laid, at, drawn);
        EXPECT_EQ(Differing(drawn, PixelByPixel(laid, at, base)), 0) << at.x << ", " << at.y;
        // The returned box is the ink box at that position, clipped to the panel.
        EXPECT_EQ(box, Intersect(InkBoxAt(laid, at), Rect{0, 0, 320, 240}));
    }
    // A bitmap whose width is not a whole number of bytes keeps its padding bits.
    Bitmap narrow(21, 30, 1);
    std::fill(narrow.Bits(), narrow.Bits() + narrow.SizeInBytes(), 0xFF);
    DrawLaidOutText(laid, {-2, -4}, narrow);
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(narrow.Row(y)[2] & 0x07, 0x07) << y;
        EXPECT_EQ(narrow.Row(y)[3], 0xFF) << y;
    }
}

TEST(TextLayout, LinesAlignInTheirBoxAndWrapAtTheWidth)
{
    const FontChoice font = FontChoice::Installed("DejaVu Sans", 20);
    TextOptions options;
    const LaidOutText left = LayOutText("Wide first line\nmid\nend", font, options);
    ASSERT_EQ(left.lines.size(), 3u);
    // Two line steps, plus one full font height for the last line.
    EXPECT_EQ(left.height, 2 * left.lineHeight + QFontMetrics(ResolveFont(font).font).height());

    options.align = TextAlign::Right;
    const LaidOutText right = LayOutText("Wide first line\nmid\nend", font, options);
    options.align = TextAlign::Centre;
    const LaidOutText centre = LayOutText("Wide first line\nmid\nend", font, options);
    // Rows lineHeight to 2 * lineHeight hold the second line.
    const int row = left.lineHeight; // the second line, "mid"
    const auto [l0, l1] = InkColumns(left, row, row + left.lineHeight);
    const auto [r0, r1] = InkColumns(right, row, row + left.lineHeight);
    const auto [c0, c1] = InkColumns(centre, row, row + left.lineHeight);
    // Left ink starts within 3 pixels of the edge, right ink ends within 4 pixels of the width,
    // and centred ink has its middle within 3 pixels of the box's middle. The line keeps the same
    // width under every alignment.
    EXPECT_LT(l0, 3);
    EXPECT_GT(r1, right.width - 4);
    EXPECT_NEAR((c0 + c1) / 2.0, centre.width / 2.0, 3);
    EXPECT_EQ(r1 - r0, l1 - l0);

    // Double spacing moves the third line down by twice the line height.
    options = {};
    // Spacing is in percent of the line height: 200 doubles the step between lines.
    options.lineSpacing = 200;
    const LaidOutText spaced = LayOutText("a\nb\nc", font, options);
    EXPECT_EQ(spaced.lineHeight, 2 * LayOutText("a", font).lineHeight);

    // Wrapping: no line wider than the width; a word wider than it by itself is broken.
    options = {};
    // With a wrap width of 90, every line must fit in 90 pixels by Qt's advance and no line may be
    // empty. The long word must be broken across lines rather than dropped, so its start still
    // appears in the joined text.
    options.wrapWidth = 90;
    const LaidOutText wrapped =
        LayOutText("Keep in a cool dry place Supercalifragilistic", font, options);
    ASSERT_GE(wrapped.lines.size(), 4u);
    const QFontMetrics metrics(ResolveFont(font).font);
    std::string joined;
    for (const std::string& line : wrapped.lines) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(line)), 90) << line;
        EXPECT_FALSE(line.empty());
        joined += line;
    }
    EXPECT_NE(joined.find("Supercal"), std::string::npos);
    EXPECT_EQ(wrapped.width, 90);

    // The built-in font breaks its lines the same way, 25 rows apart.
    const LaidOutText builtIn = LayOutText("AB\nCD", FontChoice::BuiltIn());
    // The second built-in line is previewed 25 rows lower. Since black is 0, AND-ing the two
    // previews gives the black of both in one frame.
    EXPECT_EQ(builtIn.lineHeight, kBuiltInLineHeight);
    PanelFrame frame = White();
    DrawLaidOutText(builtIn, {10, 20}, frame);
    PanelFrame two = PreviewFrame("AB", {10, 20});
    const PanelFrame second = PreviewFrame("CD", {10, 45});
    for (std::size_t i = 0; i < two.size(); ++i) two[i] &= second[i];
    EXPECT_EQ(Differing(frame, two), 0);
}

TEST(TextLayout, BadInputDrawsNothingAndSaysWhy)
{
    struct Case
    {
        std::string text;
        FontChoice font;
        TextOptions options;
        std::string message;
    };
    // Each of these options breaks one range: spacing 20 is below 50%, and width -5 is below 0.
    TextOptions tight;
    tight.lineSpacing = 20;
    TextOptions negative;
    negative.wrapWidth = -5;
    const Case cases[] = {
        {"", FontChoice::Installed("DejaVu Sans", 20), {}, "the text is empty: nothing to draw"},
        {"", FontChoice::BuiltIn(), {}, "the text is empty: nothing to draw"},
        {"Hi",
         FontChoice::Installed("DejaVu Sans", 5),
         {},
         "font size 5 px is outside 6 to 200 px"},
        {"Hi",
         FontChoice::Installed("DejaVu Sans", 201),
         {},
         "font size 201 px is outside 6 to 200 px"},
        {"Hi", FontChoice::Installed("DejaVu Sans", 20), tight,
         "line spacing 20% is outside 50 to 400%"},
        {"Hi", FontChoice::Installed("DejaVu Sans", 20), negative,
         "wrap width -5 px is outside 0 to 10000 px"},
    };
    for (const Case& c : cases) {
        const LaidOutText laid = LayOutText(c.text, c.font, c.options);
        EXPECT_FALSE(laid.drawable) << c.message;
        EXPECT_EQ(laid.message, c.message);
        PanelFrame frame = White();
        // A refused layout returns an empty box and leaves the frame all white.
        EXPECT_TRUE(DrawLaidOutText(laid, {10, 10}, frame).IsEmpty());
        EXPECT_EQ(Differing(frame, White()), 0);
    }
}

TEST(TextLayout, AMissingFamilyFallsBackByName)
{
    const FontChoice missing = FontChoice::Installed("Nowhere Grotesk", 24);
    const LaidOutText laid = LayOutText("Fallback 7", missing);
    ASSERT_TRUE(laid.drawable);
    EXPECT_TRUE(laid.fellBack);
    EXPECT_EQ(laid.message,
              "font family 'Nowhere Grotesk' is not installed; DejaVu Sans is used instead");
    EXPECT_EQ(laid.font.family, "DejaVu Sans");
    const LaidOutText dejavu = LayOutText("Fallback 7", FontChoice::Installed("DejaVu Sans", 24));
    EXPECT_FALSE(dejavu.fellBack);
    EXPECT_TRUE(dejavu.message.empty());
    // The fallback lays out exactly like DejaVu Sans asked for by name, down to the ink bits.
    EXPECT_EQ(laid.ink, dejavu.ink);
    EXPECT_EQ(laid.inkBits, dejavu.inkBits);
}

TEST(TextLayout, CacheSetsAnUnchangedTextOnce)
{
    // The cache holds 2 layouts. LayoutsMade counts only layouts actually made, so repeated
    // requests for the same text and font add nothing.
    TextLayoutCache cache(2);
    const FontChoice font = FontChoice::Installed("DejaVu Sans", 18);
    const LaidOutText& first = cache.LayoutFor("Lot 17", font);
    const Rect ink = first.ink;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cache.LayoutFor("Lot 17", font).ink, ink);
    EXPECT_EQ(cache.LayoutsMade(), 1u);

    FontChoice bold = font;
    bold.bold = true;
    cache.LayoutFor("Lot 17", bold); // another font: set anew
    cache.LayoutFor("Lot 17", font); // still kept
    EXPECT_EQ(cache.LayoutsMade(), 2u);
    // Normal "Lot 17" was used after bold, so bold is the least recently used and is dropped.
    // Asking for it again makes a fourth layout.
    cache.LayoutFor("Lot 18", font); // a third text pushes out the bold one
    cache.LayoutFor("Lot 17", bold);
    EXPECT_EQ(cache.LayoutsMade(), 4u);
    EXPECT_EQ(cache.Size(), 2u);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(TextLayout, ValuesPrintAsTheyRead)
{
    std::ostringstream out;
    // TextOptions prints as alignment, then spacing, then wrap width, the order of its braced
    // fields.
    out << FontChoice::Installed("Liberation Serif", 24, true, true) << " | "
        << FontChoice::BuiltIn() << " | " << TextOptions{TextAlign::Centre, 150, 120};
    EXPECT_EQ(out.str(),
              "Liberation Serif 24 px bold italic | built-in font | align centre, spacing 150%, "
              "wrap at 120 px");
    TextAlign align = TextAlign::Left;
    // "center" parses as Centre. An unknown word returns false.
    EXPECT_TRUE(ParseTextAlign("center", align));
    EXPECT_EQ(align, TextAlign::Centre);
    EXPECT_FALSE(ParseTextAlign("middle", align));
    // Choices that differ only in size compare unequal.
    EXPECT_NE(FontChoice::Installed("A", 10), FontChoice::Installed("A", 11));
}
