#pragma once
// Bytes of the board protocol: packet framing, the completion verdict and every opcode.
//
// A packet is PACKET_START, its total length N, the opcode, the arguments and a checksum
// (CHECKSUM_INIT XOR every byte before it). A reply carries its length in byte 1 and the
// request's opcode plus one in byte 2. Long operations end with one completion byte, where
// COMPLETION_FAIL means failure.
#include <cstdint>

constexpr std::uint8_t PACKET_START = 0xF5;
constexpr std::uint8_t CHECKSUM_INIT = 0x55;
constexpr std::uint8_t COMPLETION_FAIL = 0x99;

constexpr std::uint8_t CMD_REQUEST_RAM = 0x30;
constexpr std::uint8_t CMD_CLEAR = 0x40;
constexpr std::uint8_t CMD_GLOBAL_UPDATE = 0x42;
constexpr std::uint8_t CMD_LOCAL_UPDATE = 0x44;
constexpr std::uint8_t CMD_BACKLIGHT_ON = 0x49;
constexpr std::uint8_t CMD_BACKLIGHT_OFF = 0x4B;
constexpr std::uint8_t CMD_PING = 0x50;
constexpr std::uint8_t CMD_RAM_LOAD = 0x52;
constexpr std::uint8_t CMD_RAM_CRC = 0x55;
constexpr std::uint8_t CMD_PMIC_WRITE = 0x59;
constexpr std::uint8_t CMD_VCOM_WRITE = 0x5B;
constexpr std::uint8_t CMD_PMIC_READ = 0x5C;
constexpr std::uint8_t CMD_FONT_GLYPH = 0x60;
constexpr std::uint8_t CMD_TEXT_UPDATE = 0x62;
constexpr std::uint8_t CMD_ICON_SHOW = 0x63;
constexpr std::uint8_t CMD_ICON_STORE = 0x64;
constexpr std::uint8_t CMD_ICON_FETCH = 0x65;
// EEPROM pages 1, 2 and 3 are the opcode plus 0, 2 and 4.
constexpr std::uint8_t CMD_RAM_TO_EE = 0x90;
constexpr std::uint8_t CMD_EE_TO_RAM = 0xA0;

// The board's image stream: 19200 bytes in 96 pieces of 200.
constexpr int kImageStreamBytes = 19200;
constexpr int kImagePieceBytes = 200;
