// Each dithering rule on small fixtures whose bits are known: threshold and Bayer pixel by
// pixel, the two error diffusions on a 4 x 4 picture worked by hand, and all of them on a
// gray ramp, whose blocks must come out as light as the ramp is there. Serpentine scanning
// against the rule walked pixel by pixel; linear light on a mid-gray; sharpening by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/Dither.h"
#include "picture/LinearLight.h"
#include "picture/PictureSupport.h"
#include "picture/Sharpen.h"

namespace {

struct ThresholdCase
{
    int gray;
    int threshold;
    char expected;
};

TEST(Dither, ThresholdIsWhiteFromTheThresholdOn)
{
    const ThresholdCase cases[] = {
        {127, 128, 'B'}, {128, 128, 'W'}, {0, 0, 'W'},    {0, 1, 'B'},
        {255, 255, 'W'}, {254, 255, 'B'}, {200, 40, 'W'}, {39, 40, 'B'},
    };
    for (const ThresholdCase& c : cases) {
        const MonoPicture out = DitherThreshold(FlatGray(3, 2, c.gray), c.threshold);
        const std::string row(3, c.expected);
        EXPECT_EQ(PatternOf(out), (std::vector<std::string>{row, row}))
            << "gray " << c.gray << " threshold " << c.threshold;
    }
}

TEST(Dither, RowsEndWithZeroBitsPastTheWidth)
{
    // Ten white pixels: the second byte of a row holds two of them and six spare bits.
    const MonoPicture out = DitherThreshold(FlatGray(10, 2, 255), 128);
    ASSERT_EQ(out.Stride(), 2);
    EXPECT_EQ(out.rows, (std::vector<std::uint8_t>{0xFF, 0xC0, 0xFF, 0xC0}));
}

struct BayerCase
{
    int gray;
    std::vector<std::string> tile; // the 8 x 8 result, which repeats
};

TEST(Dither, BayerFollowsTheIndexMatrix)
{
    const std::string none(8, 'B');
    const std::string all(8, 'W');
    const std::string alternate = "WBWBWBWB";
    const std::string shifted = "BWBWBWBW";
    const BayerCase cases[] = {
        {0, {none, none, none, none, none, none, none, none}},
        // 64 x 1 < 128: not even the matrix's 0 is reached.
        {1, {none, none, none, none, none, none, none, none}},
        {2, {"WBBBBBBB", none, none, none, none, none, none, none}},
        // 64 x 64 >= 255 M + 128 for M <= 15: the even columns of the even rows.
        {64, {alternate, none, alternate, none, alternate, none, alternate, none}},
        // M <= 31: a checkerboard.
        {128, {alternate, shifted, alternate, shifted, alternate, shifted, alternate, shifted}},
        // 64 x 253 = 16192 < 255 x 63 + 128 = 16193: only the 63 at the start of row 7 stays black.
        {253, {all, all, all, all, all, all, all, "BWWWWWWW"}},
        {254, {all, all, all, all, all, all, all, all}},
    };
    for (const BayerCase& c : cases) {
        // 11 x 10: the tile starts again at column 8 and row 8.
        const MonoPicture out = DitherBayer(FlatGray(11, 10, c.gray));
        const std::vector<std::string> rows = PatternOf(out);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                EXPECT_EQ(rows[y][x], c.tile[y % 8][x % 8])
                    << "gray " << c.gray << " at " << x << ", " << y;
    }
}

// Worked by hand. Errors received are in sixteenths; v = Y' + round(received / 16):
//   row 0: 146 -> W (e -109); 147 - 763/16 = 99.3 -> 99 B (e 99); 15 + 693/16 -> 58 B;
//          86 + 406/16 = 111.4 -> 111 B
//   row 1: 80 - 248/16 = 64.5 -> 65 B (halves up); 23 + 1015/16 -> 86 B; 115 + 1324/16 ->
//          198 W; 121 + 214/16 -> 134 W
//   row 2: 135 + 583/16 -> 171 W; 144 - 264/16 = 127.5 -> 128 W (128 is white);
//          185 - 1451/16 -> 94 B; 253 - 4/16 -> 253 W
//   row 3: 61 - 801/16 -> 11 B; 227 - 360/16 = 204.5 -> 205 W; 5 - 13/16 -> 4 B;
//          54 + 112/16 -> 61 B
const std::vector<std::vector<int>> kWorked = {
    {146, 147, 15, 86},
    {80, 23, 115, 121},
    {135, 144, 185, 253},
    {61, 227, 5, 54},
};

TEST(Dither, FloydSteinbergOnAHandWorkedPicture)
{
    EXPECT_EQ(PatternOf(DitherFloydSteinberg(GrayOfRows(kWorked))),
              (std::vector<std::string>{"WBBB", "BBWW", "WWBW", "BWBB"}));
}

// Worked by hand. Errors received are in eighths; v = Y' + round(received / 8):
//   row 0: 146 -> W (e -109); 147 - 109/8 -> 133 W (e -122); 15 - 231/8 -> -14 B;
//          86 - 136/8 -> 69 B
//   row 1: 80 - 231/8 -> 51 B; 23 - 194/8 -> -1 B; 115 - 17/8 -> 113 B; 121 + 167/8 -> 142 W
//   row 2: 135 - 59/8 = 127.6 -> 128 W; 144 - 86/8 -> 133 W; 185 - 264/8 -> 152 W;
//          253 - 156/8 -> 234 W
//   row 3: 61 - 198/8 -> 36 B; 227 - 317/8 -> 187 W; 5 - 165/8 -> -16 B; 54 - 321/8 -> 14 B
TEST(Dither, AtkinsonOnAHandWorkedPicture)
{
    EXPECT_EQ(PatternOf(DitherAtkinson(GrayOfRows(kWorked))),
              (std::vector<std::string>{"WWBB", "BBBW", "WWWW", "BWBB"}));
}

// The rules as written, one pixel after another, each error pushed forward into a full
// table of received errors: the dithering walks rows in pairs and must give the same bits
// on every shape, odd and tiny ones included.
struct Spread
{
    int dx, dy, weight;
};

// Serpentine: odd rows from right to left, every dx of the spread turned round.
MonoPicture Diffuse(const GrayPicture& gray, int unit, const std::vector<Spread>& spread,
                    bool serpentine = false)
{
    MonoPicture out(gray.width, gray.height);
    std::vector<long> received(static_cast<std::size_t>(gray.width) * gray.height, 0);
    for (int y = 0; y < gray.height; ++y)
        for (int i = 0; i < gray.width; ++i) {
            const bool back = serpentine && y % 2 == 1;
            const int x = back ? gray.width - 1 - i : i;
            const long r = received[static_cast<std::size_t>(y) * gray.width + x];
            // Y' plus the received error rounded to nearest, halves up.
            const long v = gray.Row(y)[x] + static_cast<long>(std::floor((r + unit / 2.0) / unit));
            const bool white = v >= 128;
            const long e = white ? v - 255 : v;
            if (white) out.Row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            for (const Spread& s : spread) {
                const int tx = x + (back ? -s.dx : s.dx), ty = y + s.dy;
                if (tx >= 0 && tx < gray.width && ty < gray.height)
                    received[static_cast<std::size_t>(ty) * gray.width + tx] += s.weight * e;
            }
        }
    return out;
}

TEST(Dither, ErrorDiffusionMatchesTheRuleOnEveryShape)
{
    const std::vector<Spread> floyd = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
    const std::vector<Spread> atkinson = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1},
                                          {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};
    std::uint32_t seed = 12345;
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {1, 1}, {1, 7}, {7, 1}, {2, 3}, {3, 2}, {9, 5}, {37, 23}, {64, 65}}) {
        GrayPicture gray(w, h);
        for (std::uint8_t& p : gray.pixels) {
            seed = seed * 1103515245u + 12345u;
            p = static_cast<std::uint8_t>((seed >> 16) & 0xFF);
        }
        EXPECT_EQ(DitherFloydSteinberg(gray), Diffuse(gray, 16, floyd)) << w << " x " << h;
        EXPECT_EQ(DitherAtkinson(gray), Diffuse(gray, 8, atkinson)) << w << " x " << h;
        EXPECT_EQ(DitherFloydSteinberg(gray, true), Diffuse(gray, 16, floyd, true))
            << "serpentine " << w << " x " << h;
        EXPECT_EQ(DitherAtkinson(gray, true), Diffuse(gray, 8, atkinson, true))
            << "serpentine " << w << " x " << h;
    }
}

// Floyd-Steinberg on a flat 100 of 5 x 2, worked by hand in sixteenths.
//   row 0, left to right: 100 B (e 100); 100 + 700/16 -> 144 W (e -111); 100 - 777/16 -> 51 B
//          (e 51); 100 + 357/16 -> 122 B (e 122); 100 + 854/16 -> 153 W (e -102).
//   row 1 receives from above 167, -302, 510, 355, -388.
//   plain, left to right: 167 -> 110 B (e 110); -302 + 770 -> 129 W (e -126); 510 - 882 ->
//          77 B (e 77); 355 + 539 -> 156 W (e -99); -388 - 693 -> 32 B.
//   serpentine, right to left: -388 -> 76 B (e 76); 355 + 532 -> 155 W (e -100); 510 - 700
//          -> 88 B (e 88); -302 + 616 -> 120 B (e 120); 167 + 840 -> 163 W.
TEST(Dither, SerpentineTurnsEveryOtherRow)
{
    const GrayPicture flat = FlatGray(5, 2, 100);
    EXPECT_EQ(PatternOf(DitherFloydSteinberg(flat)), (std::vector<std::string>{"BWBBW", "BWBWB"}));
    EXPECT_EQ(PatternOf(DitherFloydSteinberg(flat, true)),
              (std::vector<std::string>{"BWBBW", "WBBWB"}));
}

// On a ramp both ways of walking keep the gray of every block; a plain walk drags the
// errors to the right along each row, a serpentine walk does not, so that on a gray that
// does not change down the rows the two give different dots.
TEST(Dither, SerpentineKeepsARampsGrays)
{
    GrayPicture ramp(256, 64);
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x) ramp.Row(y)[x] = static_cast<std::uint8_t>(x);
    for (DitherMode mode : {DitherMode::FloydSteinberg, DitherMode::Atkinson}) {
        const MonoPicture plain = Dither(ramp, mode, 128);
        const MonoPicture serpentine = Dither(ramp, mode, 128, true);
        EXPECT_NE(plain, serpentine) << DitherModeName(mode);
        for (int block = 6; block < 10; ++block) {
            int white = 0;
            for (int y = 0; y < serpentine.height; ++y)
                for (int x = block * 16; x < block * 16 + 16; ++x)
                    white += serpentine.IsWhite(x, y);
            EXPECT_NEAR(white / (16.0 * serpentine.height), (block * 16 + 7.5) / 255.0, 0.03)
                << DitherModeName(mode) << ", block " << block;
        }
    }
    // Threshold and Bayer have nothing to walk: serpentine changes nothing.
    EXPECT_EQ(Dither(ramp, DitherMode::Bayer, 128, true), Dither(ramp, DitherMode::Bayer, 128));
}

double WhitePercent(const MonoPicture& picture)
{
    return 100.0 * WhiteCount(picture) / (picture.width * picture.height);
}

TEST(Dither, LinearLightDithersAMidGrayAsTheLightItGives)
{
    // sRGB 128 stands for 21.6% of white's light, 188 for half of it.
    EXPECT_EQ(LinearLightTable()[0], 0);
    EXPECT_EQ(LinearLightTable()[128], 55);
    EXPECT_EQ(LinearLightTable()[188], 128);
    EXPECT_EQ(LinearLightTable()[255], 255);
    for (int y = 1; y < 256; ++y) EXPECT_GE(LinearLightTable()[y], LinearLightTable()[y - 1]);

    const GrayPicture gray = FlatGray(64, 64, 128);
    PictureOptions options;
    for (DitherMode mode : {DitherMode::Bayer, DitherMode::FloydSteinberg}) {
        options.dither = mode;
        options.linear = false;
        EXPECT_NEAR(WhitePercent(ConvertToOneBit(gray, options)), 50.0, 0.5)
            << DitherModeName(mode);
        options.linear = true;
        EXPECT_NEAR(WhitePercent(ConvertToOneBit(gray, options)), 21.6, 0.5)
            << DitherModeName(mode);
    }
    // The threshold is compared with the light too: 187 stands for less than half, 188 not.
    options.dither = DitherMode::Threshold;
    EXPECT_EQ(WhiteCount(ConvertToOneBit(FlatGray(4, 4, 187), options)), 0);
    EXPECT_EQ(WhiteCount(ConvertToOneBit(FlatGray(4, 4, 188), options)), 16);
    // After the tone: inverted, 67 becomes 188.
    options.invert = true;
    EXPECT_EQ(WhiteCount(ConvertToOneBit(FlatGray(4, 4, 67), options)), 16);
}

// A step from 100 to 200 between columns 1 and 2 of a 4 x 1 picture. Each pixel's blur is
// its 1 2 1 neighbourhood (rows repeated, so 4 x its row's 1 2 1): B = 1600, 2000, 2800,
// 3200; 16 Y - B = 0, -400, +400, 0. At 100%: Y + round(-400 / 16) = 75 and 225.
struct SharpenCase
{
    int amount;
    std::vector<int> expected;
};

TEST(Dither, SharpeningPushesEdgesApartAndLeavesFlatGrays)
{
    const GrayPicture step = GrayOfRows({{100, 100, 200, 200}});
    const SharpenCase cases[] = {
        {0, {100, 100, 200, 200}},
        {100, {100, 75, 225, 200}},
        {50, {100, 88, 213, 200}}, // -12.5 rounds up to -12; +12.5 to 13
        {500, {100, 0, 255, 200}}, // clamped
    };
    for (const SharpenCase& c : cases) {
        const GrayPicture out = Sharpen(step, c.amount);
        EXPECT_EQ(std::vector<int>(out.pixels.begin(), out.pixels.end()), c.expected) << c.amount;
    }
    EXPECT_EQ(Sharpen(FlatGray(9, 7, 77), 500).pixels, FlatGray(9, 7, 77).pixels);

    // Black and white stays black and white, and so does its one-bit result.
    const MonoPicture marked = MarkedMono(37, 19);
    GrayPicture gray(marked.width, marked.height);
    for (int y = 0; y < gray.height; ++y)
        for (int x = 0; x < gray.width; ++x) gray.Row(y)[x] = marked.IsWhite(x, y) ? 255 : 0;
    gray.blackAndWhite = true;
    EXPECT_EQ(Sharpen(gray, 300).pixels, gray.pixels);
    PictureOptions options;
    options.sharpen = 300;
    EXPECT_EQ(ConvertToOneBit(gray, options), marked);

    // Through the options: the sharpened picture is what is dithered.
    GrayPicture ramp(64, 16);
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x) ramp.Row(y)[x] = static_cast<std::uint8_t>(x * 4);
    ramp.Row(8)[20] = 10; // a dark speck on the ramp
    options.sharpen = 150;
    EXPECT_EQ(ConvertToOneBit(ramp, options), DitherFloydSteinberg(Sharpen(ramp, 150)));
    EXPECT_NE(ConvertToOneBit(ramp, options), DitherFloydSteinberg(ramp));
}

// A ramp from black to white across 256 columns, 64 rows deep: in every block of 16
// columns the share of white pixels must follow the ramp's mean gray there, and grow from
// block to block.
struct RampCase
{
    DitherMode mode;
    int firstBlock, lastBlock; // where the share must be near the gray
    double tolerance;          // of full scale
};

TEST(Dither, BlockAveragesFollowAGrayRamp)
{
    GrayPicture ramp(256, 64);
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x) ramp.Row(y)[x] = static_cast<std::uint8_t>(x);
    // Atkinson passes on only 6/8 of each error, which steepens the tones: darks go black
    // and lights white, only the middle keeps its gray.
    const RampCase cases[] = {{DitherMode::Bayer, 0, 15, 0.012},
                              {DitherMode::FloydSteinberg, 0, 15, 0.008},
                              {DitherMode::Atkinson, 6, 9, 0.03}};
    for (const RampCase& c : cases) {
        const MonoPicture out = Dither(ramp, c.mode, 128);
        double previous = -1;
        for (int block = 0; block < 16; ++block) {
            int white = 0;
            for (int y = 0; y < out.height; ++y)
                for (int x = block * 16; x < block * 16 + 16; ++x) white += out.IsWhite(x, y);
            const double share = white / (16.0 * out.height);
            const double gray = (block * 16 + 7.5) / 255.0;
            if (block >= c.firstBlock && block <= c.lastBlock) {
                EXPECT_NEAR(share, gray, c.tolerance)
                    << DitherModeName(c.mode) << ", block " << block;
            }
            EXPECT_GE(share, previous) << DitherModeName(c.mode) << ", block " << block;
            previous = share;
        }
    }
    // Atkinson's ends: the darkest block all black, the lightest all white.
    const MonoPicture atkinson = DitherAtkinson(ramp);
    int darkest = 0, lightest = 0;
    for (int y = 0; y < atkinson.height; ++y)
        for (int x = 0; x < 16; ++x) {
            darkest += atkinson.IsWhite(x, y);
            lightest += atkinson.IsWhite(255 - x, y);
        }
    EXPECT_EQ(darkest, 0);
    EXPECT_EQ(lightest, 16 * atkinson.height);
}

TEST(Dither, BlackAndWhiteStaysAsItIsUnderEveryRule)
{
    // At the default tone nothing is left to diffuse and no matrix entry moves a 0 or 255.
    const MonoPicture marked = MarkedMono(37, 19);
    GrayPicture gray(marked.width, marked.height);
    for (int y = 0; y < gray.height; ++y)
        for (int x = 0; x < gray.width; ++x) gray.Row(y)[x] = marked.IsWhite(x, y) ? 255 : 0;
    for (DitherMode mode : {DitherMode::Threshold, DitherMode::Bayer, DitherMode::FloydSteinberg,
                            DitherMode::Atkinson})
        EXPECT_EQ(Dither(gray, mode, kDefaultThreshold), marked) << DitherModeName(mode);
}

TEST(Dither, TheOptionsChooseToneAndRule)
{
    GrayPicture photo = GrayOfRows(kWorked);
    photo.blackAndWhite = false;
    PictureOptions options;
    // Left open: Floyd-Steinberg for a photograph, threshold for a black-and-white picture.
    EXPECT_EQ(ConvertToOneBit(photo, options), DitherFloydSteinberg(photo));
    photo.blackAndWhite = true;
    EXPECT_EQ(ConvertToOneBit(photo, options), DitherThreshold(photo, 128));

    // Inverted, the threshold applies to 255 - Y: 109 108 240 169 / 175 232 140 134 /
    // 120 111 70 2 / 194 28 250 201 against 150.
    options.dither = DitherMode::Threshold;
    options.threshold = 150;
    options.invert = true;
    EXPECT_EQ(PatternOf(ConvertToOneBit(photo, options)),
              (std::vector<std::string>{"BBWW", "WWBB", "BBBB", "WBWW"}));
}

} // namespace
