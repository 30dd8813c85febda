#include "barcode/pdf417/Pdf417ErrorCorrection.h"

#include "barcode/pdf417/Pdf417Symbol.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int Modulus = 929;
constexpr int Levels = 9;

// Generator coefficients of every level, built once: a[i] is the coefficient of x^i in the
// product of (x - 3^j) for j = 1 .. 2 << level. Also kept negated and highest power first,
// the form in which the division uses them.
struct CoefficientTables
{
    std::array<std::array<int, 512>, Levels> lowFirst{};
    std::array<std::array<uint16_t, 512>, Levels> negatedHighFirst{}; // zero past k

    CoefficientTables()
    {
        for (int level = 0; level < Levels; ++level) {
            const int k = 2 << level;
            std::array<int, 513> poly{};
            poly[0] = 1; // the polynomial 1, lowest power first
            int root = 1;
            for (int j = 1; j <= k; ++j) {
                root = root * 3 % Modulus;
                // poly *= (x - root)
                for (int i = j; i >= 0; --i) {
                    const int shifted = i > 0 ? poly[i - 1] : 0;
                    poly[i] = (shifted + Modulus - root * poly[i] % Modulus) % Modulus;
                }
            }
            for (int i = 0; i < k; ++i) {
                lowFirst[level][i] = poly[i];
                negatedHighFirst[level][i] =
                    static_cast<uint16_t>((Modulus - poly[k - 1 - i]) % Modulus);
            }
        }
    }
};

const CoefficientTables& Tables()
{
    static const CoefficientTables tables;
    return tables;
}

int ValidLevel(int level)
{
    return level >= 0 && level < Levels ? level : 0;
}

// Adds t x b[j] to e[j] for j in 0..count-1, count a multiple of 8: in blocks of eight the
// compiler turns this into vector code.
void AddMultiple(uint32_t* __restrict e, const uint16_t* __restrict b, uint16_t t, int count)
{
    for (int j = 0; j < count; j += 8) {
        for (int i = 0; i < 8; ++i) e[j + i] += static_cast<uint32_t>(t) * b[j + i];
    }
}

} // namespace

const int* Pdf417Coefficients(int level)
{
    return Tables().lowFirst[ValidLevel(level)].data();
}

// The remainder of the data (times x^k) divided by the generator, computed as a running sum:
// round r adds t x (-a) to the k remainder terms, where t is the data codeword plus the
// leading term. Kept at offset r in one buffer, the remainder needs no shifting, and its
// terms need no reduction modulo 929 until the end: each is a sum of at most k products
// below 929 x 929, far below 2^32. Only t is reduced, once a round.
void ComputeErrorCorrection(int* codewords, int dataCount, int level)
{
    level = ValidLevel(level);
    const int k = 2 << level;
    const int blocks = (k + 7) / 8 * 8; // the coefficients past k are 0
    const uint16_t* b = Tables().negatedHighFirst[level].data();
    uint32_t sums[Pdf417MaxCodewords + 512 + 8];
    std::fill(sums, sums + dataCount + 1 + blocks, 0u);
    // The leading term of the next round is also kept in a register, so that each round
    // waits only for a multiply and a reduction, not for the vector stores of the last.
    uint32_t lead = 0;
    for (int r = 0; r < dataCount; ++r) {
        const uint32_t t = (static_cast<uint32_t>(codewords[r]) + lead) % Modulus;
        lead = sums[r + 1] + t * b[0];
        AddMultiple(sums + r + 1, b, static_cast<uint16_t>(t), blocks);
    }
    for (int j = 0; j < k; ++j) {
        const uint32_t e = sums[dataCount + j] % Modulus;
        codewords[dataCount + j] = static_cast<int>((Modulus - e) % Modulus);
    }
}
