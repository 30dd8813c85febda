#pragma once
// Whether an uncompressed Windows bitmap file holds fewer pixel bytes than its header
// announces. The bitmap reader shows a cut picture with its missing rows as they happen to
// be and reports success, so the cut is found from the header: the pixel data starts at the
// offset the file header gives, and holds |height| rows of ((width x bits + 31) / 32) x 4
// bytes. Compressed bitmaps (run-length encoded, embedded JPEG or PNG) are left to the
// reader.
#include <cstdint>
#include <span>

bool BmpEndsEarly(std::span<const std::uint8_t> bytes);
