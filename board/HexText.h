#pragma once
// Reading hexadecimal numbers out of the dialog's texts the way the C library's "%x" and
// "%2X" conversions do: blanks skipped, an optional sign, an optional 0x, then digits.
#include <cstddef>
#include <string_view>

// Reads a number of at most maxWidth characters (0: no limit) from the start of text.
// False when no hexadecimal digit can be read; value is then left alone.
bool ScanHex(std::string_view text, std::size_t maxWidth, unsigned& value);
