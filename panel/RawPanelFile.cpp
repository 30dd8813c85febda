/*
 * Converts raw panel files between their bytes and a one-bit panel frame: decoding checks the
 * length and the offset in byte 1, then turns each pair of wire bytes into one frame byte;
 * encoding expands every frame byte into two wire bytes behind a two-byte header.
 */
#include "panel/RawPanelFile.h"

#include <algorithm>

RawPanelImage DecodeRawPanelFile(std::span<const std::uint8_t> bytes)
{
    RawPanelImage image;
    // White first, so frame bytes past a short image part stay white.
    image.frame.fill(0xFF);
    if (bytes.size() > kRawPanelFileMaxBytes) {
        image.status = LoadStatus::TooLong;
        return image;
    }
    // An offset equal to the size is accepted: the empty image part leaves the frame all white.
    if (bytes.size() < 2 || bytes[1] > bytes.size()) {
        image.status = LoadStatus::BadFormat;
        return image;
    }
    const std::size_t offset = bytes[1];
    const std::size_t imageBytes =
        std::min<std::size_t>(bytes.size() - offset, static_cast<std::size_t>(kWireImageBytes));
    // A 19202-byte file with L = 2 gives 19200 image bytes and all 9600 frame bytes; halving drops
    // an odd last byte.
    ConvertWireToFrame(bytes.data() + offset, image.frame.data(), imageBytes / 2);
    image.status = LoadStatus::Loaded;
    return image;
}

RawPanelImage ReadRawPanelFile(const std::string& path)
{
    const FileBytes file = ReadFileBytes(path, kRawPanelFileMaxBytes);
    if (file.status != LoadStatus::Loaded) {
        RawPanelImage image;
        image.frame.fill(0xFF);
        image.status = file.status;
        return image;
    }
    return DecodeRawPanelFile(file.bytes);
}

std::vector<std::uint8_t> EncodeRawPanelFile(const PanelFrame& frame)
{
    constexpr std::size_t kHeaderBytes = 2;
    std::vector<std::uint8_t> bytes(kHeaderBytes + kWireImageBytes);
    bytes[1] = kHeaderBytes;
    std::uint8_t* wire = bytes.data() + kHeaderBytes;
    for (const std::uint8_t v : frame) {
        *wire++ = ExpandNibble(v >> 4);
        *wire++ = ExpandNibble(v & 15);
    }
    return bytes;
}

SaveResult WriteRawPanelFile(const std::string& path, const PanelFrame& frame)
{
    return SaveFileAtomically(path, EncodeRawPanelFile(frame));
}
