// Arbitrary bytes as a picture document, a raw panel file and a Windows bitmap file. Besides
// the sanitizers' checks, every result is checked for what its callers rely on: nothing
// outside the frame is written, and the parts of the frame a file does not cover keep
// their pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "drawing/ZelFile.h"
#include "panel/BitmapFile.h"
#include "panel/RawPanelFile.h"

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

void FuzzRawFile(std::span<const std::uint8_t> bytes)
{
    const RawPanelImage raw = DecodeRawPanelFile(bytes);
    if (raw.status != LoadStatus::Loaded) return;
    // Frame bytes past the image part stay white.
    const std::size_t imageBytes = std::min<std::size_t>(bytes.size() - bytes[1], kWireImageBytes);
    for (std::size_t i = imageBytes / 2; i < raw.frame.size(); ++i) Check(raw.frame[i] == 0xFF);
}

void FuzzBitmapFile(std::span<const std::uint8_t> bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image)) return;
    const Bitmap mono = MonoBitmapFromImage(image);
    Check(mono.Width() == image.width() && mono.Height() == image.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    FuzzDocument(bytes);
    FuzzRawFile(bytes);
    FuzzBitmapFile(bytes);
    return 0;
}
