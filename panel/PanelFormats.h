#pragma once
// The panel's two pixel layouts.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 240;

// One bit a pixel, 240 rows of 40 bytes, top row first, MSB leftmost, 1 = white.
constexpr int kPanelFrameStride = 40;
constexpr int kPanelFrameBytes = kPanelFrameStride * kPanelHeight; // 9600
using PanelFrame = std::array<std::uint8_t, kPanelFrameBytes>;

// Two bits a pixel, 240 rows of 80 bytes, MSB pair leftmost, 01 = black, 10 = white.
constexpr int kWireImageStride = 80;
constexpr int kWireImageBytes = kWireImageStride * kPanelHeight; // 19200
using WireImage = std::array<std::uint8_t, kWireImageBytes>;

constexpr std::uint8_t kWireBlack4 = 0x55; // four black pixels
constexpr std::uint8_t kWireWhite4 = 0xAA; // four white pixels

// The wire byte for four pixels given as a nibble (bit 3 leftmost, 1 white).
constexpr std::uint8_t ExpandNibble(unsigned n)
{
    return static_cast<std::uint8_t>(0x55 + (n & 1) + ((n & 2) << 1) + ((n & 4) << 2) +
                                     ((n & 8) << 3));
}

// Decodes count PanelFrame bytes from the first 2 * count bytes of a wire image. A wire
// byte that is none of the sixteen codes gives a nibble of 0 (four black pixels).
void ConvertWireToFrame(const std::uint8_t* wire, std::uint8_t* frame, std::size_t count);
