// Interleaved 2 of 5 from the program's own encoder: the strip as the placement has always
// drawn it, from its four leading quiet modules to the end of the stop pattern.
#include "barcode/ItfEncoder.h"
#include "barcode/symbols/SymbolEncoders.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned char kQuietAndStart = 0xF5; // byte 0 of every strip
constexpr int kQuietAndStartModules = 8;
constexpr int kStopModules = 4;

} // namespace

EncodedGrid EncodeItfGrid(std::string_view data)
{
    if (data.empty()) return GridError("Interleaved 2 of 5 needs digits");
    if (data.size() > static_cast<std::size_t>(ItfMaxDigits))
        return GridError("Interleaved 2 of 5 takes at most " + std::to_string(ItfMaxDigits) +
                         " digits");
    const std::string digits = (data.size() % 2 ? "0" : "") + std::string(data);
    const int modules = kQuietAndStartModules + 7 * static_cast<int>(digits.size()) + kStopModules;
    std::vector<unsigned char> strip(static_cast<std::size_t>(modules + 7) / 8, 0xFF);
    strip[0] = kQuietAndStart;
    ItfPatterns patterns;
    InitItfPatterns(patterns);
    if (EncodeItf(patterns, digits.c_str(), strip.data(), strip.size()) != ItfOk)
        return GridError("Interleaved 2 of 5 takes digits only");

    EncodedGrid result;
    result.grid.Resize(modules, 1);
    for (int m = 0; m < modules; ++m)
        if (!((strip[m / 8] >> (7 - m % 8)) & 1)) result.grid.SetDark(m, 0);
    result.text = digits;
    result.ok = true;
    return result;
}
