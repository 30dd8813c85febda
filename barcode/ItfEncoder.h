#pragma once

#include <cstddef>

// Interleaved 2 of 5: pairs of digits, the first carried by five bars and the second by the
// five spaces between them, each narrow (one module) or wide (two modules).

// The bar or space widths of each digit, 'N' narrow or 'W' wide, as a 5-letter string in a
// 10-byte slot.
using ItfPatterns = char[10][10];

// Digits after padding to an even count that the encoder takes at most.
constexpr int ItfMaxDigits = 98;

// Results of EncodeItf.
constexpr int ItfOk = 0;
constexpr int ItfRejected = -1;

// Fills the table of the ten digit patterns.
void InitItfPatterns(ItfPatterns& patterns);

// Writes the strip for the digits of the zero-terminated text into strip, a row in the
// panel's one-bit layout (bit 1 white, most significant bit leftmost). The caller prepares
// byte 0 with the quiet zone and the start pattern (0xF5); the encoder writes from module 8
// on: the digit pairs, the stop pattern, then white to the end of the strip's stripLength
// bytes. An odd digit count gets a leading '0'. Returns ItfOk, or ItfRejected leaving the
// strip unchanged when the text holds a character other than '0'..'9', has more than
// ItfMaxDigits digits after padding, or needs more than stripLength bytes.
int EncodeItf(const ItfPatterns& patterns, const char* text, unsigned char* strip,
              size_t stripLength);
