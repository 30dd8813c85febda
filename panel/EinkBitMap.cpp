#include "panel/EinkBitMap.h"

#include <cstring>

EinkBitMap::EinkBitMap()
    : Bitmap(kPanelWidth, kPanelHeight, 1), m_nWidth(kPanelWidth), m_nHeight(kPanelHeight)
{
    for (unsigned v = 0; v < 256; ++v) {
        // Filled byte by byte so that the memory order is the same on any machine.
        const std::uint8_t pair[2] = {ExpandNibble(v >> 4), ExpandNibble(v & 15)};
        std::memcpy(&m_expandTable[v], pair, 2);
    }
}

void EinkBitMap::ConvertFrameToWire()
{
    for (int i = 0; i < kPanelFrameBytes; ++i)
        std::memcpy(&m_wireImage[2 * static_cast<std::size_t>(i)], &m_expandTable[m_panelFrame[i]],
                    2);
}
