#include "picture/Dither.h"

#include <algorithm>
#include <array>

#include "picture/LinearLight.h"
#include "picture/Sharpen.h"
#include "picture/Tone.h"

const int kBayerMatrix[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

namespace {

const ToneTable& IdentityTone()
{
    static const ToneTable table = MakeToneTable(0, 0, false);
    return table;
}

// Packs eight white flags, leftmost first, into a byte.
inline std::uint8_t PackEight(const std::uint8_t* white)
{
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k) bits = (bits << 1) | white[k];
    return static_cast<std::uint8_t>(bits);
}

// Packs a row of white flags (0 or 1) into out, the spare bits of the last byte 0.
void PackRow(const std::uint8_t* white, int width, std::uint8_t* out)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) *out++ = PackEight(white + x);
    if (x < width) {
        std::uint8_t last[8] = {};
        for (int k = 0; x + k < width; ++k) last[k] = white[x + k];
        *out = PackEight(last);
    }
}

// White where a pixel's tone reaches the threshold of its place in a repeating 8 x 8
// table (all alike for a plain threshold), eight pixels to a byte.
MonoPicture DitherByTable(const GrayPicture& gray, const ToneTable& tone, const int (&t)[8][8])
{
    MonoPicture out(gray.width, gray.height);
    const int whole = gray.width / 8;
    for (int y = 0; y < gray.height; ++y) {
        const std::uint8_t* in = gray.Row(y);
        const int* row = t[y & 7];
        std::uint8_t* o = out.Row(y);
        for (int i = 0; i < whole; ++i, in += 8) {
            unsigned bits = 0;
            for (int k = 0; k < 8; ++k) bits = (bits << 1) | (tone[in[k]] >= row[k] ? 1u : 0u);
            o[i] = static_cast<std::uint8_t>(bits);
        }
        if (const int rest = gray.width - whole * 8) {
            unsigned bits = 0;
            for (int k = 0; k < rest; ++k) bits |= (tone[in[k]] >= row[k] ? 0x80u : 0u) >> k;
            o[whole] = static_cast<std::uint8_t>(bits);
        }
    }
    return out;
}

// The least Y' that is white at each place of the Bayer matrix: 64 Y' >= 255 M + 128.
struct BayerThresholds
{
    int t[8][8];
    BayerThresholds()
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t[y][x] = (255 * kBayerMatrix[y][x] + 128 + 63) / 64;
    }
};

MonoPicture ThresholdWith(const GrayPicture& gray, const ToneTable& tone, int threshold)
{
    int t[8][8];
    for (auto& row : t)
        for (int& cell : row) cell = threshold;
    return DitherByTable(gray, tone, t);
}

MonoPicture BayerWith(const GrayPicture& gray, const ToneTable& tone)
{
    static const BayerThresholds bayer;
    return DitherByTable(gray, tone, bayer.t);
}

// Error diffusion keeps each row's errors; what a pixel receives from the rows above is
// gathered from them, so that the walk along a row only carries the error from the left.
// That carry, pixel to pixel, limits the speed, so rows are walked in pairs: the second row
// two pixels behind the first (by then all it needs from the first is there), the two
// carries independent of each other.

// Floyd-Steinberg, in sixteenths: pixel (x, y) receives 3 e(x+1, y-1) + 5 e(x, y-1) +
// e(x-1, y-1) from above and 7 e(x-1, y) from the left. With a = 16 Y' + 8 + (from above)
// + (from the left), v = a >> 4 is Y' plus the rounded error, and white is a >= 16 x 128.
// Below a row walked right to left (serpentine) the weights from above are mirrored, and a
// row walked right to left receives its 7 e from the right: the carry is from the pixel
// walked before, whichever way.
template <bool kAboveMirrored = false> struct FloydSteinbergStep
{
    const std::uint8_t* in;
    const ToneTable& tone;
    const int* above; // errors of the row above, a zero on each side
    int* errors;      // this row's
    std::uint8_t* white;
    int fromLeft = 0;

    void operator()(int x)
    {
        constexpr int kRight = kAboveMirrored ? 1 : 3;
        constexpr int kLeft = kAboveMirrored ? 3 : 1;
        const int a = 16 * tone[in[x]] + 8 + kRight * above[x + 1] + 5 * above[x] +
                      kLeft * above[x - 1] + fromLeft;
        const int v = a >> 4;
        const bool isWhite = a >= 16 * 128;
        const int error = isWhite ? v - 255 : v;
        fromLeft = 7 * error;
        errors[x] = error;
        white[x] = isWhite;
    }
};

// Atkinson, in eighths: pixel (x, y) receives e(x-1, y-1) + e(x, y-1) + e(x+1, y-1) +
// e(x, y-2) from above and e(x-1, y) + e(x-2, y) from the left; v = a >> 3 with
// a = 8 Y' + 4 + all it receives.
struct AtkinsonStep
{
    const std::uint8_t* in;
    const ToneTable& tone;
    const int* above; // errors of the row above and of the one above that, zeros aside
    const int* twoAbove;
    int* errors;
    std::uint8_t* white;
    int left1 = 0;
    int left2 = 0;

    void operator()(int x)
    {
        const int a = 8 * tone[in[x]] + 4 + above[x - 1] + above[x] + above[x + 1] + twoAbove[x] +
                      left1 + left2;
        const int v = a >> 3;
        const bool isWhite = a >= 8 * 128;
        const int error = isWhite ? v - 255 : v;
        left2 = left1;
        left1 = error;
        errors[x] = error;
        white[x] = isWhite;
    }
};

// Walks one row, or two with the second two pixels behind.
template <typename Step> void WalkOne(Step& step, int width)
{
    for (int x = 0; x < width; ++x) step(x);
}

template <typename Step> void WalkBack(Step& step, int width)
{
    for (int x = width - 1; x >= 0; --x) step(x);
}

template <typename Step> void WalkTwo(Step& first, Step& second, int width)
{
    for (int x = 0; x < width; ++x) {
        first(x);
        if (x >= 2) second(x - 2);
    }
    for (int x = std::max(0, width - 2); x < width; ++x) second(x);
}

// Rows of errors with a zero on each side, handed round as the walk moves down.
class ErrorRows
{
public:
    ErrorRows(int width, int count)
    {
        for (int i = 0; i < count; ++i) m_rows.emplace_back(static_cast<std::size_t>(width) + 2, 0);
    }
    int* Row(int i) { return m_rows[i].data() + 1; }

private:
    std::vector<std::vector<int>> m_rows;
};

MonoPicture FloydSteinbergWith(const GrayPicture& gray, const ToneTable& tone)
{
    const int w = gray.width;
    MonoPicture out(w, gray.height);
    ErrorRows rows(w, 2);
    int* above = rows.Row(0); // the row above the pair: all zeros at first
    int* first = rows.Row(1);
    std::vector<std::uint8_t> flags0(static_cast<std::size_t>(w)), flags1(flags0.size());
    int y = 0;
    for (; y + 1 < gray.height; y += 2) {
        FloydSteinbergStep<> a{gray.Row(y), tone, above, first, flags0.data()};
        // The second row's errors replace those above the pair, which the first row has
        // read at each column before the second row comes there.
        FloydSteinbergStep<> b{gray.Row(y + 1), tone, first, above, flags1.data()};
        WalkTwo(a, b, w);
        PackRow(flags0.data(), w, out.Row(y));
        PackRow(flags1.data(), w, out.Row(y + 1));
    }
    if (y < gray.height) {
        FloydSteinbergStep<> a{gray.Row(y), tone, above, first, flags0.data()};
        WalkOne(a, w);
        PackRow(flags0.data(), w, out.Row(y));
    }
    return out;
}

MonoPicture AtkinsonWith(const GrayPicture& gray, const ToneTable& tone)
{
    const int w = gray.width;
    MonoPicture out(w, gray.height);
    ErrorRows rows(w, 3);
    int* above = rows.Row(0);
    int* twoAbove = rows.Row(1);
    int* spare = rows.Row(2);
    std::vector<std::uint8_t> flags0(static_cast<std::size_t>(w)), flags1(flags0.size());
    int y = 0;
    for (; y + 1 < gray.height; y += 2) {
        // The first row's errors replace those two rows up (it reads each column of them
        // before writing it), the second row's go to the spare row.
        AtkinsonStep a{gray.Row(y), tone, above, twoAbove, twoAbove, flags0.data()};
        AtkinsonStep b{gray.Row(y + 1), tone, twoAbove, above, spare, flags1.data()};
        WalkTwo(a, b, w);
        PackRow(flags0.data(), w, out.Row(y));
        PackRow(flags1.data(), w, out.Row(y + 1));
        int* done = above;
        above = spare;
        // twoAbove now holds row y's errors, two rows above row y + 2.
        spare = done;
    }
    if (y < gray.height) {
        AtkinsonStep a{gray.Row(y), tone, above, twoAbove, twoAbove, flags0.data()};
        WalkOne(a, w);
        PackRow(flags0.data(), w, out.Row(y));
    }
    return out;
}

// Serpentine: a row at a time, even rows left to right, odd rows right to left. Errors are
// kept at their own columns whichever way a row was walked.
MonoPicture FloydSteinbergSerpentineWith(const GrayPicture& gray, const ToneTable& tone)
{
    const int w = gray.width;
    MonoPicture out(w, gray.height);
    ErrorRows rows(w, 2);
    int* above = rows.Row(0);
    int* current = rows.Row(1);
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(w));
    for (int y = 0; y < gray.height; ++y) {
        if (y % 2 == 0) {
            // The row above (if any) went right to left.
            FloydSteinbergStep<true> step{gray.Row(y), tone, above, current, flags.data()};
            WalkOne(step, w);
        } else {
            FloydSteinbergStep<false> step{gray.Row(y), tone, above, current, flags.data()};
            WalkBack(step, w);
        }
        PackRow(flags.data(), w, out.Row(y));
        std::swap(above, current);
    }
    return out;
}

// Atkinson's spread is the same to both sides below a row, so only the walk turns.
MonoPicture AtkinsonSerpentineWith(const GrayPicture& gray, const ToneTable& tone)
{
    const int w = gray.width;
    MonoPicture out(w, gray.height);
    ErrorRows rows(w, 3);
    int* above = rows.Row(0);
    int* twoAbove = rows.Row(1);
    int* current = rows.Row(2);
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(w));
    for (int y = 0; y < gray.height; ++y) {
        AtkinsonStep step{gray.Row(y), tone, above, twoAbove, current, flags.data()};
        if (y % 2 == 0)
            WalkOne(step, w);
        else
            WalkBack(step, w);
        PackRow(flags.data(), w, out.Row(y));
        int* done = twoAbove;
        twoAbove = above;
        above = current;
        current = done;
    }
    return out;
}

MonoPicture DitherWith(const GrayPicture& gray, const ToneTable& tone, DitherMode mode,
                       int threshold, bool serpentine)
{
    switch (mode) {
    case DitherMode::Threshold:
        return ThresholdWith(gray, tone, threshold);
    case DitherMode::Bayer:
        return BayerWith(gray, tone);
    case DitherMode::FloydSteinberg:
        return serpentine ? FloydSteinbergSerpentineWith(gray, tone)
                          : FloydSteinbergWith(gray, tone);
    case DitherMode::Atkinson:
        return serpentine ? AtkinsonSerpentineWith(gray, tone) : AtkinsonWith(gray, tone);
    }
    return FloydSteinbergWith(gray, tone);
}

} // namespace

MonoPicture DitherThreshold(const GrayPicture& toned, int threshold)
{
    return ThresholdWith(toned, IdentityTone(), threshold);
}

MonoPicture DitherBayer(const GrayPicture& toned)
{
    return BayerWith(toned, IdentityTone());
}

MonoPicture DitherFloydSteinberg(const GrayPicture& toned, bool serpentine)
{
    return DitherWith(toned, IdentityTone(), DitherMode::FloydSteinberg, 0, serpentine);
}

MonoPicture DitherAtkinson(const GrayPicture& toned, bool serpentine)
{
    return DitherWith(toned, IdentityTone(), DitherMode::Atkinson, 0, serpentine);
}

MonoPicture Dither(const GrayPicture& toned, DitherMode mode, int threshold, bool serpentine)
{
    return DitherWith(toned, IdentityTone(), mode, threshold, serpentine);
}

MonoPicture ConvertToOneBit(const GrayPicture& fitted, const PictureOptions& options)
{
    const PictureOptions o = ClampOptions(options);
    ToneTable tone = MakeToneTable(o.brightness, o.contrast, o.invert);
    if (o.linear) tone = InLinearLight(tone);
    const DitherMode mode = ResolveDither(o, fitted.blackAndWhite);
    if (o.sharpen > 0)
        return DitherWith(Sharpen(fitted, o.sharpen), tone, mode, o.threshold, o.serpentine);
    return DitherWith(fitted, tone, mode, o.threshold, o.serpentine);
}
