#pragma once
// Items of every kind for the screen model's tests, made as the front ends make them: a
// picture from a file's bytes, a document from its bytes, a bitmap file read one bit a pixel.
#include "drawing/ZelFile.h"
#include "picture/PictureImport.h"
#include "screen/BitmapItems.h"
#include "screen/ItemSymbols.h"
#include "screen/Screen.h"
#include "support/PanelPictures.h"

#include <QBuffer>
#include <QImage>

#include <string>
#include <vector>

inline void SetBlack(PanelFrame& frame, int x, int y)
{
    frame[static_cast<std::size_t>(y) * kPanelFrameStride + x / 8] &=
        static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
}

inline int BlackCount(const PanelFrame& frame)
{
    int n = 0;
    for (const std::uint8_t b : frame) n += 8 - __builtin_popcount(b);
    return n;
}

// Diagonal stripes and a block: a base on which any change shows.
inline PanelFrame BusyFrame()
{
    PanelFrame frame = WhiteFrame();
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if ((x + 2 * y) % 13 == 0 || (x >= 250 && y >= 20 && x < 300 && y < 60))
                SetBlack(frame, x, y);
    return frame;
}

// Horizontal dashes: what a document saved from another screen holds.
inline PanelFrame DashedFrame()
{
    PanelFrame frame = WhiteFrame();
    for (int y = 0; y < kPanelHeight; y += 3)
        for (int x = 0; x < kPanelWidth; ++x)
            if (x % 6 < 4) SetBlack(frame, x, y);
    return frame;
}

inline ScreenItem Item(Point at, ItemKind kind, Blend blend = Blend::Ink)
{
    return ScreenItem{at, blend, std::move(kind)};
}

// A grey ramp with a dark disc, width x height, as PNG bytes.
inline std::vector<std::uint8_t> PhotoBytes(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2, dy = y - height / 2;
            const bool disc = dx * dx + dy * dy < (height * height) / 9;
            photo.setPixel(x, y,
                           disc ? qRgb(30, 30, 30) : qRgb(x * 255 / width, 128, y * 255 / height));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

inline PictureItem Picture(const std::vector<std::uint8_t>& bytes, PictureOptions options = {})
{
    PictureItem item;
    item.source = SharedValue<PictureSource>(PictureSource{"photo.png", bytes});
    item.options = options;
    return item;
}

// A document of the frame's segment (or the whole frame), read back from its bytes.
inline ZelDocument Document(const PanelFrame& frame, std::optional<ZelSegment> segment)
{
    const std::vector<std::uint8_t> bytes = WriteZelFile(frame, segment);
    return ReadZelFile(std::span<const std::uint8_t>(bytes));
}

// A one-bit bitmap of width x height with a checker of 5-pixel squares.
inline Bitmap Checker(int width, int height)
{
    Bitmap bitmap(width, height, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 5 + y / 5) % 2)
                bitmap.Row(y)[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return bitmap;
}

// One item of every kind (and of every figure and bitmap source), each on the panel.
inline std::vector<ScreenItem> EveryKind()
{
    static const std::vector<std::uint8_t> photo = PhotoBytes(200, 120);
    const PanelFrame busy = BusyFrame();
    std::array<std::uint8_t, 128> icon{};
    for (std::size_t i = 0; i < icon.size(); ++i) icon[i] = static_cast<std::uint8_t>(i * 37);
    return {
        Item({20, 30}, FigureItem{FigureShape::Rectangle, {100, 60}}),
        Item({250, 200}, FigureItem{FigureShape::FilledRectangle, {-70, -50}}),
        Item({10, 120}, FigureItem{FigureShape::Ellipse, {80, 110}}),
        Item({260, 10}, FigureItem{FigureShape::FilledEllipse, {58, 60}}),
        Item({300, 230}, FigureItem{FigureShape::Line, {-295, -130}}),
        Item({12, 34}, TextItem{"Lot 42 / 7 {ok}"}),
        Item({24, 190}, Pdf417Item{"SN 000123", {}}),
        Item({118, 150}, QrItem{"https://zelmont.invalid/q/42", {}}),
        Item({118, 175}, ItfItem{"0123456789", {}}),
        Item({60, 40}, Picture(photo)),
        Item({200, 100}, DocumentItem(Document(DashedFrame(), ZelSegment{200, 100, 48, 40}))),
        Item({100, 8}, IconItem(Rect{100, 8, 132, 40}, icon)),
        Item({30, 40}, BitmapFileItem(Checker(100, 60))),
        Item({0, 0}, RawPanelItem(busy)),
    };
}
