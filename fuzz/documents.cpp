// Arbitrary bytes as a picture document. Besides the sanitizers' checks, the result is
// checked for what its callers rely on: nothing outside the frame is written, and the parts
// of the frame the document does not cover keep their pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "drawing/ZelFile.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

void FuzzDocument(std::span<const std::uint8_t> bytes)
{
    const ZelDocument document = ReadZelFile(bytes);
    Check(document.packed.size() <= kZelMaxPackedBody);
    if (document.status != LoadStatus::Loaded) {
        Check(document.packed.empty());
        return;
    }
    Check(document.header.headerLength >= 10 && document.header.headerLength <= 12);
    // A frame with a mark in every byte: bytes outside the corner must keep it.
    PanelFrame image;
    image.fill(0x5A);
    PlaceZelRows(document, image);
    const int rows = std::min(document.header.Height(), kPanelHeight);
    const int columns = std::min(document.header.Width() / 8, kPanelFrameStride);
    for (int r = 0; r < kPanelHeight; ++r)
        for (int c = 0; c < kPanelFrameStride; ++c)
            if (r >= rows || c >= columns)
                Check(image[static_cast<std::size_t>(r) * 40 + c] == 0x5A);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    FuzzDocument(bytes);
    return 0;
}
