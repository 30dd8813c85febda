#pragma once
// The panel bitmap: a 320 x 240 one-bit bitmap together with the areas the conversion to
// the wire layout works in.
#include <array>
#include <cstdint>

#include "panel/PanelFormats.h"
#include "platform/raster/Bitmap.h"

class EinkBitMap : public Bitmap
{
public:
    // All pixels black until an image load, a read-back or a capture fills the bitmap.
    EinkBitMap();
    ~EinkBitMap() override = default;

    // Converts the PanelFrame in m_panelFrame into the WireImage in m_wireImage.
    void ConvertFrameToWire();

    int m_nWidth;
    int m_nHeight;
    WireImage m_wireImage{};   // conversion output
    PanelFrame m_panelFrame{}; // conversion input
    // Entry v holds, in memory order, the two wire bytes for frame byte v:
    // ExpandNibble(v >> 4) then ExpandNibble(v & 15).
    std::array<std::uint16_t, 256> m_expandTable{};
};
