#pragma once
// Whether a JPEG file stops before its end-of-image marker. The JPEG reader fills a cut-off
// picture with gray and reports success, so the cut is found here: the markers are walked
// from the start, and the entropy-coded data after each start-of-scan is skipped (in it a
// 0xFF byte is always followed by 0x00 or a restart marker) up to the next marker, until the
// end-of-image marker. Bytes after that marker (a camera's trailer) do not matter.
#include <cstdint>
#include <span>

bool JpegEndsEarly(std::span<const std::uint8_t> bytes);
