#pragma once
// Whether a GIF file stops before the end of its first picture. The GIF reader shows a cut
// picture with whatever its missing part happens to hold and reports success, so the cut is
// found here: the blocks are walked from the header (colour tables, extensions as chains of
// sub-blocks) through the first image's data, up to the empty sub-block that ends it. Only
// the first picture is ever shown, so what follows it does not matter.
#include <cstdint>
#include <span>

bool GifEndsEarly(std::span<const std::uint8_t> bytes);
