/*
 * Sets the board's memories to their power-on state and packs the 9-bit VCOM code into two
 * registers.
 */
#include "boardsim/SimMemory.h"

SimMemory::SimMemory()
{
    ram.fill(kWireWhite4);
    for (WireImage& page : eeprom) page.fill(kWireWhite4);
    panel.fill(0xFF);
    // Power-on values of the chip: 25 degrees, VADJ, VCOM -2.93 V (code 293), revision.
    pmic = {0x19, 0x00, 0x23, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0xE4, 0x55, 0x1E, 0xE0, 0x00, 0x00, 0x00, 0x65};
    SetVcom(293);
}

int SimMemory::Vcom() const
{
    return pmic[kSimVcomLowRegister] | ((pmic[kSimVcomHighRegister] & 1) << 8);
}

void SimMemory::SetVcom(int code)
{
    // Only bit 0 of the high register is touched. For 293 the low register gets 37 and that bit
    // becomes 1, so Vcom reads back 37 + 256 = 293.
    pmic[kSimVcomLowRegister] = static_cast<std::uint8_t>(code & 0xFF);
    pmic[kSimVcomHighRegister] =
        static_cast<std::uint8_t>((pmic[kSimVcomHighRegister] & ~1) | ((code >> 8) & 1));
}
