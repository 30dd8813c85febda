#pragma once
// Steps every board command repeats: opening the link with its two failure boxes, framing a
// packet from a few bytes, closing.
#include "board/BoardEvents.h"

#include <cstdint>
#include <initializer_list>

// OpenPort; when it fails, "Open failed." follows its own message. True when open.
bool OpenForCommand(BoardEvents& events);

// Releases the link.
void CloseLink();

// Puts the bytes (everything before the checksum) into CommandBuffer and frames them into
// TxBuffer; returns the packet length with the checksum.
int FramePacket(std::initializer_list<std::uint8_t> bytes);
