#pragma once
// One-bit pictures written as PNG or PBM files, for other programs to open: the whole
// canvas or a segment of it.
//
//   PNG  one bit a pixel, black and white.
//   PBM  the binary form ("P4"): the header "P4\n<width> <height>\n", then rows of
//        (width + 7) / 8 bytes, most significant bit leftmost, 1 black (the opposite of the
//        panel's bits), the spare bits of a row's last byte 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/AtomicSave.h"
#include "picture/MonoPicture.h"

enum class ExportFormat
{
    Png,
    Pbm,
};

// The format a file name's extension asks for (".png", ".pbm", any case); none for others.
std::optional<ExportFormat> ExportFormatOfName(const std::string& path);

std::vector<std::uint8_t> EncodeMonoPng(const MonoPicture& picture);
std::vector<std::uint8_t> EncodeMonoPbm(const MonoPicture& picture);

// Writes the picture to path in format, replacing the file there only once the whole new
// file is written.
SaveResult SaveMonoPicture(const std::string& path, const MonoPicture& picture,
                           ExportFormat format);
