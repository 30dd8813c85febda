#pragma once
// The checksum "Load Image" shows for a document (hidden box 1020): the document's body as it
// stands in the file, from its header length on (at most 20000 bytes), and its CRC-8.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The most of a document's body that is kept and checked.
constexpr std::size_t kDocumentBodyMax = 20000;

struct DocumentBody
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t crc = 0;
};

// Nothing for bytes too short to hold a body.
std::optional<DocumentBody> KeepDocumentBody(std::span<const std::uint8_t> file);
