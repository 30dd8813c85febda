// Arbitrary bytes as a raw panel file: the decoder must stay within the frame, and the
// frame past the file's image bytes stays white.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "panel/RawPanelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const RawPanelImage raw = DecodeRawPanelFile(bytes);
    if (raw.status != LoadStatus::Loaded) return 0;
    const std::size_t imageBytes = std::min<std::size_t>(bytes.size() - bytes[1], kWireImageBytes);
    for (std::size_t i = imageBytes / 2; i < raw.frame.size(); ++i)
        if (raw.frame[i] != 0xFF) std::abort();
    return 0;
}
