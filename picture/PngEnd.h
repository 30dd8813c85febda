#pragma once
// Whether a PNG file claims more than it holds: a chunk whose length runs past the end of
// the file. The PNG reader takes a chunk's length on trust and asks for that much memory
// before it reads a byte of it (a 400-byte file can ask for two gigabytes), so such a file
// is refused as cut short before it is decoded. A file that ends between chunks is left to
// the reader.
#include <cstdint>
#include <span>

bool PngEndsEarly(std::span<const std::uint8_t> bytes);
