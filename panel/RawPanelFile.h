#pragma once
// Raw panel files (".bin"): a dump of the panel in the wire layout behind a short header.
// Byte 1 of the file gives the offset L of the first image byte; the bytes from L on are
// wire bytes, each pair coding one PanelFrame byte (high nibble first).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "panel/PanelFormats.h"
#include "platform/files/AtomicSave.h"
#include "platform/files/FileBytes.h"

constexpr std::size_t kRawPanelFileMaxBytes = 25000;

struct RawPanelImage
{
    LoadStatus status = LoadStatus::Missing;
    // The decoded picture: as many frame bytes as the image part fills (at most all 9600,
    // from 19200 image bytes; longer image parts are cut there), the rest white. An odd
    // last image byte is ignored.
    PanelFrame frame{};
};

// Decodes the content of a raw panel file. Files longer than kRawPanelFileMaxBytes are
// TooLong; files without byte 1, or whose image offset lies beyond their end, BadFormat.
RawPanelImage DecodeRawPanelFile(std::span<const std::uint8_t> bytes);

// Reads and decodes the raw panel file at path.
RawPanelImage ReadRawPanelFile(const std::string& path);

// The raw panel file of a whole screen: byte 0 is 0, L = 2, then the 19200 wire bytes
// (19202 bytes in all).
std::vector<std::uint8_t> EncodeRawPanelFile(const PanelFrame& frame);

// The same, saved to path (see SaveFileAtomically).
SaveResult WriteRawPanelFile(const std::string& path, const PanelFrame& frame);
