#pragma once
// How much of a picture file the program takes. A 12-megapixel photograph is a few
// megabytes; a picture of more than 100 megapixels is refused from its header, before it
// is decoded.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kMaxPictureFileBytes = std::size_t{256} << 20;
constexpr std::int64_t kMaxPicturePixels = 100'000'000;

struct DecodeLimits
{
    std::int64_t maxPixels = kMaxPicturePixels;
};
