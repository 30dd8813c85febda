#pragma once
// Text typed in the window is UTF-8; the command line passes whatever bytes it was given.
#include <string_view>
#include <vector>

// The code points of UTF-8 text; false (points incomplete) when the bytes are not UTF-8:
// a stray or missing continuation byte, an overlong form, a surrogate or a point past
// U+10FFFF.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& points);
