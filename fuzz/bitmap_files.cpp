// Arbitrary bytes as a Windows bitmap file, through the program's loader; the sanitizers
// watch the decoder and the conversion to one bit, and every row of a picture it accepts
// must be there to draw from.
#include <cstdint>
#include <span>

#include "panel/BitmapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bitmap mono = DecodeMonoBitmapFile(std::span<const std::uint8_t>(data, size));
    if (mono.IsEmpty()) return 0;
    unsigned sum = 0;
    for (int y = 0; y < mono.Height(); ++y) sum += mono.Row(y)[(mono.Width() - 1) / 8];
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
