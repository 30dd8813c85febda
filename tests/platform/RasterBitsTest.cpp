// Bitmap bits in and out, single pixels, colours and the raster operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/RasterSupport.h"
#include "platform/raster/DeviceContext.h"

namespace {

// RGB packs red into the low byte of the COLORREF and blue into the third byte.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

TEST(RasterBits, PanelSizedBitmapUsesFortyBytesARowTopRowFirst)
{
    // At 1 bit a pixel, a row of 320 pixels is 40 bytes, and 240 rows make 9600 bytes.
    Bitmap b(320, 240, 1);
    EXPECT_EQ(b.Stride(), 40);
    EXPECT_EQ(b.SizeInBytes(), 9600u);
    b.SetPixelColor(8, 1, kWhite);
    b.SetPixelColor(319, 239, kWhite);
    // Filled with 0xEE so that any byte the call does not write would show.
    std::vector<std::uint8_t> bits(9600, 0xEE);
    EXPECT_EQ(b.GetBitmapBits(bits.size(), bits.data()), 9600u);
    // For pixel (8,1), row 1 starts at byte 40 and x 8 falls in byte 1 of the row, so it is byte
    // 41 with its top bit set; a set bit is white.
    EXPECT_EQ(bits[41], 0x80); // row 1 starts at byte 40; MSB is the leftmost pixel
    // For pixel (319,239), 239 × 40 + 39 gives byte 9599, and x mod 8 = 7 is the lowest bit.
    EXPECT_EQ(bits[9599], 0x01);
    EXPECT_EQ(bits[0], 0x00);

    bits[0] = 0x5A;
    Bitmap c(320, 240, 1);
    EXPECT_EQ(c.SetBitmapBits(bits.size(), bits.data()), 9600u);
    // 0x5A is 01011010; '#' marks the clear (black) bits 0, 2, 5 and 7, and '.' marks the white
    // ones.
    EXPECT_EQ(Picture(c, {0, 0, 8, 1}), "#.#..#.#\n");
    EXPECT_EQ(c.GetPixelColor(1, 0), kWhite);
    EXPECT_EQ(c.GetPixelColor(0, 0), kBlack);
    EXPECT_EQ(c.GetPixelColor(8, 1), kWhite);
    // Too few bytes fills only the start; too many copies only what fits.
    Bitmap d(320, 240, 1);
    // One byte copies only byte 0 and returns 1, so row 1 stays black.
    EXPECT_EQ(d.SetBitmapBits(1, bits.data()), 1u);
    EXPECT_EQ(d.GetPixelColor(8, 1), kBlack);
    std::vector<std::uint8_t> big(20000, 0xFF);
    EXPECT_EQ(d.SetBitmapBits(big.size(), big.data()), 9600u);
}

TEST(RasterBits, OddWidthsPadRowsToWholeWords)
{
    // 21 pixels need 3 bytes, padded to 4; pixel 20 is in byte 2, bit 7 − 4 = 3, which is 0x08. At
    // 32 bits, 21 × 4 = 84 is already whole words.
    Bitmap b(21, 3, 1);
    EXPECT_EQ(b.Stride(), 4);
    b.SetPixelColor(20, 2, kWhite);
    EXPECT_EQ(b.Row(2)[2], 0x08);
    Bitmap c(21, 3, 32);
    EXPECT_EQ(c.Stride(), 84);
    EXPECT_TRUE(Bitmap(0, 5, 1).IsEmpty());
    // A depth of 8 also gives an empty bitmap.
    EXPECT_TRUE(Bitmap(5, 5, 8).IsEmpty());
}

TEST(RasterBits, MonoDIBitsAreTopDownBlackThenWhite)
{
    Bitmap surface(40, 3, 32);
    DeviceContext dc(&surface);
    dc.PatBlt(0, 0, 40, 3, BLACKNESS);
    dc.SetPixel(0, 1, kWhite);
    dc.SetPixel(1, 1, RGB(200, 200, 200)); // nearer white
    dc.SetPixel(2, 1, RGB(255, 0, 0));     // nearer black
    dc.SetPixel(39, 2, kWhite);
    // 40 pixels need 5 bytes, padded to 8.
    EXPECT_EQ(surface.MonoDIBStride(), 8);
    std::vector<std::uint8_t> out(24, 0xEE);
    EXPECT_EQ(surface.GetMonoDIBits(0, 3, out.data()), 3);
    // Row 1 starts at byte 8; pixels 0 and 1 are white, giving 0xC0. The red pixel came out black
    // and the grey one white.
    EXPECT_EQ(out[8], 0xC0);
    // Pixel 39 of row 2 is byte 16 + 4, lowest bit.
    EXPECT_EQ(out[16 + 4], 0x01);
    EXPECT_EQ(out[16 + 5], 0x00); // padding is zero
    EXPECT_EQ(out[0], 0x00);

    Bitmap mono = WhiteMono(320, 240);
    mono.SetPixelColor(0, 239, kBlack);
    std::vector<std::uint8_t> frame(9600);
    EXPECT_EQ(mono.GetMonoDIBits(0, 240, frame.data()), 240);
    // Row 239 starts at 239 × 40 = 9560; its first pixel is black, so that byte's top bit is
    // clear.
    EXPECT_EQ(frame[9560], 0x7F);
    EXPECT_EQ(frame[0], 0xFF);
    // Starting at row 230, only 10 rows exist; row 239 is the tenth returned row, at 9 × 40 = 360.
    EXPECT_EQ(mono.GetMonoDIBits(230, 100, frame.data()), 10); // clipped to the bitmap
    EXPECT_EQ(frame[360], 0x7F);
    EXPECT_EQ(mono.GetMonoDIBits(240, 1, frame.data()), 0);
}

TEST(RasterBits, PixelsSnapToBlackOrWhiteOnOneBitAndIgnoreTheRasterOperation)
{
    Bitmap mono = WhiteMono(4, 4);
    Bitmap colour(4, 4, 32);
    for (Bitmap* b : {&mono, &colour}) {
        DeviceContext dc(b);
        dc.SetROP2(R2_NOT);
        EXPECT_EQ(dc.SetPixel(1, 1, kBlack), kBlack);
        EXPECT_EQ(dc.GetPixel(1, 1), kBlack);
        // x 4 is outside a 4-wide bitmap.
        EXPECT_EQ(dc.SetPixel(4, 1, kBlack), CLR_INVALID);
        EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
    }
    DeviceContext m(&mono), c(&colour);
    EXPECT_EQ(m.SetPixel(2, 2, RGB(200, 190, 180)), kWhite);
    EXPECT_EQ(m.SetPixel(2, 2, RGB(0, 0, 255)), kBlack);
    // The returned colour drops the top byte; the stored pixel keeps 0xFF above red, green and
    // blue, in that order.
    EXPECT_EQ(c.SetPixel(2, 2, RGB(1, 2, 3) | 0xFF000000u), RGB(1, 2, 3));
    EXPECT_EQ(colour.Pixels32(2)[2], 0xFF010203u);
}

TEST(RasterBits, RasterOperationsCombinePenAndDestination)
{
    struct Case
    {
        int rop;
        COLORREF pen, dst, want;
    };
    // For example, R2_MERGEPENNOT is pen OR NOT dst: NOT (F0,0F,FF) is (0F,F0,00), and OR with
    // (01,80,00) gives (0F,F0,00).
    const Case cases[] = {
        {R2_COPYPEN, RGB(0x12, 0x34, 0x56), RGB(0xFF, 0x00, 0xFF), RGB(0x12, 0x34, 0x56)},
        {R2_NOT, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0x00), RGB(0x0F, 0xF0, 0xFF)},
        {R2_MERGEPENNOT, RGB(0x01, 0x80, 0x00), RGB(0xF0, 0x0F, 0xFF), RGB(0x0F, 0xF0, 0x00)},
        {R2_MERGEPENNOT, kBlack, kWhite, kBlack},
        {R2_MERGEPENNOT, kBlack, kBlack, kWhite},
        {R2_XORPEN, RGB(0xFF, 0x00, 0x0F), RGB(0x0F, 0x0F, 0x0F), RGB(0xF0, 0x0F, 0x00)},
        {R2_MASKPEN, RGB(0xF0, 0xFF, 0x00), RGB(0x3C, 0x3C, 0x3C), RGB(0x30, 0x3C, 0x00)},
        {R2_NOP, kBlack, RGB(1, 2, 3), RGB(1, 2, 3)},
        {R2_WHITE, kBlack, RGB(1, 2, 3), kWhite},
        {R2_BLACK, kWhite, RGB(1, 2, 3), kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        // A fresh bitmap for each case keeps earlier cases from leaking into later ones.
        Bitmap colour(3, 1, 32);
        DeviceContext dc(&colour);
        dc.SetPixel(1, 0, c.dst);
        dc.SetROP2(c.rop);
        dc.SelectPen(Pen(PS_SOLID, 1, c.pen));
        dc.MoveTo(1, 0);
        dc.LineTo(2, 0);
        EXPECT_EQ(dc.GetPixel(1, 0), c.want);
        // On one bit the same truth table, with colours first snapped to black or white.
        if ((c.pen == kBlack || c.pen == kWhite) && (c.dst == kBlack || c.dst == kWhite)) {
            Bitmap mono = WhiteMono(3, 1);
            DeviceContext m(&mono);
            m.SetPixel(1, 0, c.dst);
            m.SetROP2(c.rop);
            m.SelectPen(Pen(PS_SOLID, 1, c.pen));
            m.MoveTo(1, 0);
            m.LineTo(2, 0);
            EXPECT_EQ(m.GetPixel(1, 0), c.want);
        }
    }
}

TEST(RasterBits, SelectionsReturnWhatWasSelectedBefore)
{
    Bitmap a(2, 2, 1), b(2, 2, 32);
    DeviceContext dc(&a);
    EXPECT_EQ(dc.SelectBitmap(&b), &a);
    EXPECT_EQ(dc.GetBitmap(), &b);
    // A new context starts with the black stock pen, the white stock brush, R2_COPYPEN and a white
    // background, as these returns show.
    EXPECT_EQ(dc.SelectPen(Pen(PS_DOT, 1, kWhite)), StockPen(BLACK_PEN));
    EXPECT_EQ(dc.SelectPen(Pen()), Pen(PS_DOT, 1, kWhite));
    EXPECT_EQ(dc.SelectBrush(StockBrush(NULL_BRUSH)), StockBrush(WHITE_BRUSH));
    EXPECT_TRUE(dc.GetBrush().IsHollow());
    EXPECT_EQ(dc.SetROP2(R2_NOT), R2_COPYPEN);
    // The operation 99 is refused: the call returns the current operation and leaves it in place.
    EXPECT_EQ(dc.SetROP2(99), R2_NOT); // unknown operations are refused
    EXPECT_EQ(dc.GetROP2(), R2_NOT);
    EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), kWhite);
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
}
