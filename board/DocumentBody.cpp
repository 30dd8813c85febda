#include "board/DocumentBody.h"

#include "board/Crc8.h"
#include "panel/PanelFormats.h"

#include <algorithm>
#include <cstring>

std::optional<std::uint8_t> KeepDocumentBody(std::span<const std::uint8_t> file)
{
    if (file.size() < 2 || file[1] > file.size()) return std::nullopt;
    const std::size_t body = std::min<std::size_t>(file.size() - file[1], kWireImageBufferSize);
    std::memcpy(WireImageBuffer, file.data() + file[1], body);
    WireImageLength = static_cast<int>(body);
    return Crc8(WireImageLength);
}
