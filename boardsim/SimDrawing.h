#pragma once
// What the simulated board draws: texts in its downloaded font into display RAM, and the
// panel image after a refresh (display RAM with the icons that are switched on).
#include "boardsim/SimMemory.h"

#include <cstddef>
#include <cstdint>

// Pixels of display RAM: code 10 is white, 01 black (00 and 11 show black).
bool WirePixelWhite(const WireImage& image, int x, int y);
void SetWirePixel(WireImage& image, int x, int y, bool white);

// Draws text with its top-left corner at (x, y) in display RAM: each character's glyph rows
// (moved by its vertical adjustment), ink black and the rest of its width white; the pen
// moves on by the width plus 2. Characters without a downloaded glyph only move the pen.
void DrawTextIntoRam(SimMemory& memory, int x, int y, const std::uint8_t* text, std::size_t length);

// The panel shows display RAM and, over it, every icon that is switched on, at the rectangle
// of its stored file.
void RefreshPanel(SimMemory& memory);

// The panel turns white; display RAM is kept.
void ClearPanel(SimMemory& memory);
