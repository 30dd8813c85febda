#pragma once
// Everything the simulated board keeps: display RAM, EEPROM pages, font, icon slots, the
// power-management chip's registers, the backlight and what the panel shows.
#include "panel/PanelFormats.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kSimEepromPages = 3;
constexpr int kSimGlyphs = 95;
constexpr int kSimGlyphBytes = 96;
constexpr int kSimIconSlots = 90;
constexpr int kSimIconBytes = 138;
constexpr int kSimPmicRegisters = 17;
// VCOM sits in registers 3 (low eight bits) and 4 (bit 0: the ninth bit), in 10 mV steps.
constexpr int kSimVcomLowRegister = 3;
constexpr int kSimVcomHighRegister = 4;

struct SimIconSlot
{
    std::vector<std::uint8_t> file; // the stored icon file, empty when nothing was stored
    bool shown = false;
};

struct SimMemory
{
    SimMemory();

    WireImage ram;
    std::array<WireImage, kSimEepromPages> eeprom;
    std::array<std::array<std::uint8_t, kSimGlyphBytes>, kSimGlyphs> font{};
    std::array<bool, kSimGlyphs> glyphLoaded{};
    std::array<SimIconSlot, kSimIconSlots> icons;
    std::array<std::uint8_t, kSimPmicRegisters> pmic{};
    bool backlight = false;
    PanelFrame panel;

    int Vcom() const; // the VCOM code, 0 to 511
    void SetVcom(int code);
};
