#include "picture/Dither.h"

#include <algorithm>
#include <array>

#include "picture/Tone.h"

const int kBayerMatrix[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

namespace {

// Gathers a row's pixels into bytes, leftmost pixel in the most significant bit.
class RowPacker
{
public:
    explicit RowPacker(std::uint8_t* out) : m_out(out) {}
    void Put(bool white)
    {
        m_bits = static_cast<unsigned>((m_bits << 1) | (white ? 1u : 0u));
        if (++m_count == 8) {
            *m_out++ = static_cast<std::uint8_t>(m_bits);
            m_bits = 0;
            m_count = 0;
        }
    }
    void Finish()
    {
        if (m_count) *m_out = static_cast<std::uint8_t>(m_bits << (8 - m_count));
    }

private:
    std::uint8_t* m_out;
    unsigned m_bits = 0;
    int m_count = 0;
};

// White where a pixel reaches the threshold of its place in a repeating table.
template <int kRows, int kColumns>
MonoPicture DitherByTable(const GrayPicture& toned, const int (&thresholds)[kRows][kColumns])
{
    MonoPicture out(toned.width, toned.height);
    for (int y = 0; y < toned.height; ++y) {
        const std::uint8_t* in = toned.Row(y);
        const int* t = thresholds[y % kRows];
        RowPacker packer(out.Row(y));
        for (int x = 0; x < toned.width; ++x) packer.Put(in[x] >= t[x % kColumns]);
        packer.Finish();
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

} // namespace

MonoPicture DitherThreshold(const GrayPicture& toned, int threshold)
{
    const int t[1][1] = {{threshold}};
    return DitherByTable(toned, t);
}

MonoPicture DitherBayer(const GrayPicture& toned)
{
    static const BayerThresholds bayer;
    return DitherByTable(toned, bayer.t);
}

MonoPicture DitherFloydSteinberg(const GrayPicture& toned)
{
    const int w = toned.width;
    MonoPicture out(w, toned.height);
    // Received error in sixteenths, with a spare cell at each end for what leaves the picture.
    std::vector<int> rowA(static_cast<std::size_t>(w) + 2, 0), rowB(rowA.size(), 0);
    int* cur = rowA.data() + 1;
    int* below = rowB.data() + 1;
    for (int y = 0; y < toned.height; ++y) {
        const std::uint8_t* in = toned.Row(y);
        RowPacker packer(out.Row(y));
        int fromLeft = 0;
        for (int x = 0; x < w; ++x) {
            const int v = in[x] + ((cur[x] + fromLeft + 8) >> 4);
            const bool white = v >= 128;
            const int e = white ? v - 255 : v;
            fromLeft = 7 * e;
            below[x - 1] += 3 * e;
            below[x] += 5 * e;
            below[x + 1] += e;
            packer.Put(white);
        }
        packer.Finish();
        std::swap(cur, below);
        std::fill(below - 1, below + w + 1, 0);
    }
    return out;
}

MonoPicture DitherAtkinson(const GrayPicture& toned)
{
    const int w = toned.width;
    MonoPicture out(w, toned.height);
    // Received error in eighths for this row and the two below, one spare cell on the left
    // and two on the right.
    const std::size_t cells = static_cast<std::size_t>(w) + 3;
    std::array<std::vector<int>, 3> rows{std::vector<int>(cells, 0), std::vector<int>(cells, 0),
                                         std::vector<int>(cells, 0)};
    int* cur = rows[0].data() + 1;
    int* below = rows[1].data() + 1;
    int* below2 = rows[2].data() + 1;
    for (int y = 0; y < toned.height; ++y) {
        const std::uint8_t* in = toned.Row(y);
        RowPacker packer(out.Row(y));
        for (int x = 0; x < w; ++x) {
            const int v = in[x] + ((cur[x] + 4) >> 3);
            const bool white = v >= 128;
            const int e = white ? v - 255 : v;
            cur[x + 1] += e;
            cur[x + 2] += e;
            below[x - 1] += e;
            below[x] += e;
            below[x + 1] += e;
            below2[x] += e;
            packer.Put(white);
        }
        packer.Finish();
        int* done = cur;
        cur = below;
        below = below2;
        below2 = done;
        std::fill(below2 - 1, below2 + w + 2, 0);
    }
    return out;
}

MonoPicture Dither(const GrayPicture& toned, DitherMode mode, int threshold)
{
    switch (mode) {
    case DitherMode::Threshold:
        return DitherThreshold(toned, threshold);
    case DitherMode::Bayer:
        return DitherBayer(toned);
    case DitherMode::FloydSteinberg:
        return DitherFloydSteinberg(toned);
    case DitherMode::Atkinson:
        return DitherAtkinson(toned);
    }
    return DitherFloydSteinberg(toned);
}

MonoPicture ConvertToOneBit(const GrayPicture& fitted, const PictureOptions& options)
{
    const PictureOptions o = ClampOptions(options);
    GrayPicture toned;
    ApplyTone(fitted, MakeToneTable(o.brightness, o.contrast, o.invert), toned);
    return Dither(toned, ResolveDither(o, fitted.blackAndWhite), o.threshold);
}
