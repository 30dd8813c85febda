// Block transfers between one-bit and 32-bit bitmaps, plain and stretched, and pattern fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/RasterSupport.h"
#include "platform/raster/DeviceContext.h"

namespace {

// The only two colours the one-bit tests write; the checks compare through IsBlack rather than
// these values.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Builds a w by h one-bit bitmap from the low bit of a Mersenne Twister, so a seed gives the same
// picture on every run and different seeds give the source and destination unrelated contents.
Bitmap RandomMono(int w, int h, unsigned seed)
{
    Bitmap b(w, h, 1);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixelColor(x, y, (rng() & 1) ? kWhite : kBlack);
    return b;
}

// What a one-bit transfer must give, pixel by pixel.
bool Expected(RasterOp rop, bool src, bool dst)
{
    // Bits count as true for white: SRCAND is white only where source and destination are both
    // white, and SRCCOPY takes the source bit, so a white source over black gives white under
    // SRCCOPY and black under SRCAND.
    return rop == SRCAND ? (src && dst) : src;
}

} // namespace

// Offsets 0 to 9 place the block at every bit position within a byte and past one byte edge.
// Widths from 1 to 50 cover part of a byte, exactly one byte, one bit over and spans of several
// bytes.
TEST(RasterBlit, OneBitTransfersMatchPixelByPixelAtAnyBitOffset)
{
    const Bitmap source = RandomMono(70, 6, 1);
    const Bitmap before = RandomMono(70, 6, 2);
    for (RasterOp rop : {SRCCOPY, SRCAND})
        for (int dx = 0; dx < 10; ++dx)
            for (int sx = 0; sx < 10; ++sx)
                for (int w : {1, 5, 8, 9, 23, 50}) {
                    SCOPED_TRACE("dx " + std::to_string(dx) + " sx " + std::to_string(sx) + " w " +
                                 std::to_string(w) + (rop == SRCAND ? " and" : " copy"));
                    Bitmap dest = before;
                    Bitmap src = source;
                    DeviceContext d(&dest), s(&src);
                    // The block is w by 4, read from source row 2 into destination row 1.
                    // Destination row y therefore comes from source row y + 1, and column x from
                    // source column sx + (x - dx).
                    d.BitBlt(dx, 1, w, 4, s, sx, 2, rop);
                    for (int y = 0; y < 6; ++y)
                        for (int x = 0; x < 70; ++x) {
                            const bool inside =
                                x >= dx && x < dx + w && y >= 1 && y < 5 && sx + (x - dx) < 70;
                            const bool want =
                                inside ? Expected(rop, !IsBlack(src, sx + (x - dx), y + 1),
                                                  !IsBlack(before, x, y))
                                       : !IsBlack(before, x, y);
                            ASSERT_EQ(!IsBlack(dest, x, y), want) << x << "," << y;
                        }
                }
}

TEST(RasterBlit, OneBitToColourUsesBlackAndTheDestinationBackground)
{
    Bitmap mono = WhiteMono(8, 1);
    mono.SetPixelColor(2, 0, kBlack);
    Bitmap surface(8, 1, 32);
    DeviceContext d(&surface), s(&mono);
    // The surface starts white, with one green pixel at column 5. The destination background is
    // red, which is the colour a white source pixel turns into.
    d.PatBlt(0, 0, 8, 1, WHITENESS);
    d.SetPixel(5, 0, RGB(10, 200, 30));
    d.SetBkColor(RGB(255, 0, 0));
    s.SetBkColor(RGB(0, 0, 255)); // the source's background plays no part here

    // Black source pixels stay black and white ones become red before the AND, so green (10, 200,
    // 30) AND red keeps only the red channel, giving (10, 0, 0).
    d.BitBlt(0, 0, 8, 1, s, 0, 0, SRCAND);
    EXPECT_EQ(d.GetPixel(0, 0), RGB(255, 0, 0)); // white AND red
    EXPECT_EQ(d.GetPixel(2, 0), kBlack);
    EXPECT_EQ(d.GetPixel(5, 0), RGB(10, 0, 0));

    d.BitBlt(0, 0, 8, 1, s, 0, 0, SRCCOPY);
    EXPECT_EQ(d.GetPixel(5, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.GetPixel(2, 0), kBlack);
}

// Only a colour exactly equal to the source background becomes a white bit, so (254, 255, 255)
// turns black. The first copy shows that before any SetBkColor only pure white does.
TEST(RasterBlit, ColourToOneBitMakesOnlyTheSourceBackgroundWhite)
{
    Bitmap surface(4, 1, 32);
    DeviceContext s(&surface);
    s.SetPixel(0, 0, kWhite);
    s.SetPixel(1, 0, RGB(254, 255, 255));
    s.SetPixel(2, 0, kBlack);
    s.SetPixel(3, 0, RGB(0, 128, 0));
    Bitmap mono = WhiteMono(4, 1);
    DeviceContext d(&mono);
    d.BitBlt(0, 0, 4, 1, s, 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(mono), ".###\n");

    // With green as the background only column 3 maps to white. The destination is whitened first,
    // so SRCAND leaves exactly that bit white.
    s.SetBkColor(RGB(0, 128, 0));
    d.PatBlt(0, 0, 4, 1, WHITENESS);
    d.BitBlt(0, 0, 4, 1, s, 0, 0, SRCAND);
    EXPECT_EQ(Picture(mono), "###.\n");
}

TEST(RasterBlit, StretchRepeatsEachSourcePixel)
{
    Bitmap src = WhiteMono(3, 2);
    src.SetPixelColor(1, 0, kBlack);
    src.SetPixelColor(0, 1, kBlack);
    Bitmap dest = WhiteMono(8, 9);
    DeviceContext d(&dest), s(&src);
    // A 3 by 2 source stretched to 6 by 8 at x = 1 doubles each column and repeats each row four
    // times. Source pixel (1, 0) fills columns 3 to 4 of rows 0 to 3, while column 0, column 7 and
    // row 8 stay white.
    d.StretchBlt(1, 0, 6, 8, s, 0, 0, 3, 2, SRCCOPY);
    EXPECT_EQ(Picture(dest), "...##...\n"
                             "...##...\n"
                             "...##...\n"
                             "...##...\n"
                             ".##.....\n"
                             ".##.....\n"
                             ".##.....\n"
                             ".##.....\n"
                             "........\n");

    // Any factor, into either depth and at any bit offset: destination pixel i takes source
    // pixel floor(i * sw / dw); the pixels around the block keep what they held.
    Bitmap random = RandomMono(23, 7, 3);
    // Offset 5 starts the block off a byte edge. The sizes 61 and 20 are not whole multiples of
    // the 23 by 7 source.
    for (int bpp : {32, 1})
        for (int at : {0, 5})
            for (int dw : {23, 46, 61, 184})
                for (int dh : {7, 20, 56}) {
                    Bitmap big = RandomMono(dw + 2 * at, dh, 4);
                    if (bpp == 32) {
                        // For the 32-bit round the random picture is first copied into a colour
                        // bitmap, so that depth also starts from a mixed destination with a margin
                        // of at pixels on each side.
                        Bitmap colour(big.Width(), dh, 32);
                        DeviceContext(&colour).BitBlt(0, 0, big.Width(), dh, DeviceContext(&big),
                                                      0, 0, SRCCOPY);
                        big = colour;
                    }
                    const Bitmap before = big;
                    DeviceContext b(&big), r(&random);
                    b.StretchBlt(at, 0, dw, dh, r, 0, 0, 23, 7, SRCCOPY);
                    for (int y = 0; y < dh; ++y)
                        for (int x = 0; x < big.Width(); ++x) {
                            const bool inside = x >= at && x < at + dw;
                            // With dw = 61 and x - at = 30 the expected source column is 30 * 23 /
                            // 61 = 11. With dh = 20 and y = 19 the row is 19 * 7 / 20 = 6.
                            ASSERT_EQ(IsBlack(big, x, y),
                                      inside ? IsBlack(random, (x - at) * 23 / dw, y * 7 / dh)
                                             : IsBlack(before, x, y))
                                << bpp << " bits " << dw << "x" << dh << " at " << x << "," << y;
                        }
                }
}

TEST(RasterBlit, PixelsWithoutASourceAreLeftAlone)
{
    Bitmap src(4, 4, 1); // black
    Bitmap dest = WhiteMono(10, 10);
    DeviceContext d(&dest), s(&src);
    // Source offset (-2, -3) puts source pixel (0, 0) at destination (2, 3). Destination pixels
    // whose source falls outside the 4 by 4 black bitmap stay white, leaving exactly 16 black
    // pixels, all inside (2, 3)-(6, 7).
    d.BitBlt(0, 0, 10, 10, s, -2, -3, SRCCOPY);
    EXPECT_EQ(CountBlack(dest, {0, 0, 10, 10}), 16);
    EXPECT_EQ(CountBlack(dest, {2, 3, 6, 7}), 16);
    EXPECT_FALSE(d.BitBlt(0, 0, 0, 5, s, 0, 0, SRCCOPY));
    EXPECT_FALSE(d.StretchBlt(0, 0, 5, 5, s, 0, 0, -1, 5, SRCCOPY));
}

TEST(RasterBlit, OverlappingCopyWithinOneBitmapReadsTheOriginal)
{
    for (int bpp : {1, 32}) {
        const Bitmap original = RandomMono(40, 10, 4);
        Bitmap b(40, 10, bpp);
        DeviceContext dc(&b);
        Bitmap o = original;
        DeviceContext odc(&o);
        dc.BitBlt(0, 0, 40, 10, odc, 0, 0, SRCCOPY);
        // Source and destination are the same bitmap and overlap, because the block moves by (3,
        // 1). Each destination pixel must still get the value it held before the copy began.
        dc.BitBlt(3, 1, 30, 8, dc, 0, 0, SRCCOPY);
        for (int y = 1; y < 9; ++y)
            for (int x = 3; x < 33; ++x)
                ASSERT_EQ(IsBlack(b, x, y), IsBlack(original, x - 3, y - 1))
                    << bpp << ": " << x << "," << y;
    }
}

TEST(RasterBlit, PatternFills)
{
    Bitmap b = WhiteMono(16, 4);
    DeviceContext dc(&b);
    dc.PatBlt(10, 3, -6, -2, BLACKNESS); // a negative size extends left and up
    EXPECT_EQ(Picture(b), "................\n"
                          "....######......\n"
                          "....######......\n"
                          "................\n");
    dc.PatBlt(0, 2, 16, 2, DSTINVERT);
    EXPECT_EQ(Picture(b, {0, 2, 16, 4}), "####......######\n################\n");
    dc.SelectBrush(Brush::Solid(kWhite));
    dc.PatBlt(0, 3, 3, 1, PATCOPY);
    EXPECT_EQ(Picture(b, {0, 3, 16, 4}), "...#############\n");
    dc.SelectBrush(Brush::Hollow());
    EXPECT_TRUE(dc.PatBlt(0, 0, 16, 4, PATCOPY)); // a hollow pattern paints nothing
    EXPECT_EQ(Picture(b, {0, 3, 16, 4}), "...#############\n");
    dc.PatBlt(0, 0, 16, 4, WHITENESS);
    EXPECT_EQ(CountBlack(b, {0, 0, 16, 4}), 0);
    EXPECT_FALSE(dc.PatBlt(0, 0, 4, 4, SRCCOPY)); // needs a source
}

// Transfers between depths, plain and magnified, at every bit offset and over byte edges,
// against the conversion rules applied pixel by pixel.
TEST(RasterBlit, TransfersBetweenDepthsMatchPixelByPixel)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kGreen = RGB(0, 128, 0);
    const COLORREF palette[] = {kWhite, kBlack, kRed, kGreen};
    std::mt19937 rng(5);
    auto randomBitmap = [&](int w, int h, int bpp) {
        Bitmap b(w, h, bpp);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.SetPixelColor(x, y, palette[rng() % 4]);
        return b;
    };
    // Combines values bitwise: colours combine bit by bit of their packed values, and in the
    // one-bit case the bools are promoted to 0 or 1. For example, white AND red is red, as the
    // earlier test shows.
    auto combine = [](RasterOp rop, std::uint32_t src, std::uint32_t dst) {
        return rop == SRCAND ? (src & dst) : rop == SRCINVERT ? (src ^ dst) : src;
    };
    // Offsets 0, 3, 8, 13 and 0, 5, 16 meet byte edges on both sides. With sx = 16 and w = 64 the
    // block runs past the 70-pixel source, so part of it has no source.
    for (const bool toColour : {true, false})
        for (RasterOp rop : {SRCCOPY, SRCAND, SRCINVERT})
            for (int scale : {1, 3})
                for (int dx : {0, 3, 8, 13})
                    for (int sx : {0, 5, 16})
                        for (int w : {7, 8, 21, 64}) {
                            SCOPED_TRACE(std::string(toColour ? "to colour" : "to one bit") +
                                         " rop " + std::to_string(rop) + " scale " +
                                         std::to_string(scale) + " dx " + std::to_string(dx) +
                                         " sx " + std::to_string(sx) + " w " + std::to_string(w));
                            const Bitmap src = randomBitmap(70, 5, toColour ? 1 : 32);
                            const Bitmap before = randomBitmap(90, 16, toColour ? 32 : 1);
                            Bitmap dest = before;
                            Bitmap source = src;
                            DeviceContext d(&dest), s(&source);
                            d.SetBkColor(kRed);   // a one-bit 1 becomes red
                            s.SetBkColor(kGreen); // green becomes a one-bit 1
                            d.StretchBlt(dx, 1, w * scale, 4 * scale, s, sx, 1, w, 4, rop);
                            for (int y = 0; y < 16; ++y)
                                for (int x = 0; x < 90; ++x) {
                                    // Maps a destination pixel back to its source pixel: with
                                    // scale 3, dx = 3 and sx = 5, x = 10 gives fx = 5 + 7 / 3 = 7.
                                    const int fx = sx + (x - dx) / scale, fy = 1 + (y - 1) / scale;
                                    const bool inside = x >= dx && x < dx + w * scale && y >= 1 &&
                                                        y < 1 + 4 * scale && fx < 70;
                                    COLORREF want = before.GetPixelColor(x, y);
                                    if (inside) {
                                        const COLORREF from = src.GetPixelColor(fx, fy);
                                        if (toColour) {
                                            // Into colour, a white source pixel becomes the red
                                            // destination background and any other pixel becomes
                                            // black, before the operation is applied.
                                            const COLORREF s1 = from == kWhite ? kRed : kBlack;
                                            want = combine(rop, s1, want);
                                        } else {
                                            // Into one bit, the source bit is 1 only for the green
                                            // source background, the destination bit is 1 for
                                            // white, and the low bit of the result decides. So
                                            // SRCINVERT of 1 over 1 gives black.
                                            const bool one = from == kGreen;
                                            const bool dst = want == kWhite;
                                            want = (combine(rop, one, dst) & 1) ? kWhite : kBlack;
                                        }
                                    }
                                    ASSERT_EQ(dest.GetPixelColor(x, y), want) << x << "," << y;
                                }
                        }
}
