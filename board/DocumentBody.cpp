/*
 * Keeps the bytes after the header, whose length is byte 1, and their CRC-8: a 100-byte file with
 * a header of 20 keeps 80.
 */
#include "board/DocumentBody.h"

#include "board/Crc8.h"

#include <algorithm>

std::optional<DocumentBody> KeepDocumentBody(std::span<const std::uint8_t> file)
{
    if (file.size() < 2 || file[1] > file.size()) return std::nullopt;
    const std::size_t body = std::min<std::size_t>(file.size() - file[1], kDocumentBodyMax);
    DocumentBody kept;
    kept.bytes.assign(file.begin() + file[1], file.begin() + file[1] + body);
    kept.crc = Crc8Of(kept.bytes);
    return kept;
}
