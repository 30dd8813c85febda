#pragma once
// The checksum "Load Image" shows for a document (hidden box 1020): the document's body as it
// stands in the file, from its header length on, is kept in WireImageBuffer (at most the
// buffer's 20000 bytes; WireImageLength says how many) and its CRC-8 is taken.
#include <cstdint>
#include <optional>
#include <span>

// Nothing, and WireImageBuffer untouched, for bytes too short to hold a body.
std::optional<std::uint8_t> KeepDocumentBody(std::span<const std::uint8_t> file);
