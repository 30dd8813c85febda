/*
 * Converts between the panel's packed frame and a byte file made of a header and rows. Writing
 * either stores the whole canvas after a header, or cuts a segment out with ExtractRow at any bit
 * offset. Reading checks the size and header length, then takes the body raw or converted from the
 * wire form into packed. PlaceZelRows later lays the packed rows into a frame.
 */
#include "drawing/ZelFile.h"

#include <algorithm>

namespace {

void PutUint16(std::uint8_t* at, std::uint16_t value)
{
    // Little-endian: the low byte comes first.
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetUint16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Floor division and its remainder, for columns left of the frame.
int FloorDiv8(int v)
{
    // Rounds toward minus infinity: FloorDiv8(-1) is -1 and FloorDiv8(-9) is -2, where plain
    // division would give 0 and -1.
    return v >= 0 ? v / 8 : -((7 - v) / 8);
}

} // namespace

std::array<std::uint8_t, kZelHeaderBytes> EncodeZelHeader(const ZelHeader& header)
{
    std::array<std::uint8_t, kZelHeaderBytes> bytes{};
    bytes[0] = header.type;
    bytes[1] = header.headerLength;
    PutUint16(&bytes[2], header.left);
    PutUint16(&bytes[4], header.top);
    PutUint16(&bytes[6], header.right);
    PutUint16(&bytes[8], header.bottom);
    return bytes;
}

void ExtractRow(const PanelFrame& frame, int row, int column, int byteCount, std::uint8_t* out)
{
    const bool rowInFrame = row >= 0 && row < kPanelHeight;
    const auto byteAt = [&](long long index) -> unsigned {
        // Bytes outside the frame, above, below or to either side, read as 0.
        if (!rowInFrame || index < 0 || index >= kPanelFrameStride) return 0;
        return frame[static_cast<std::size_t>(row) * kPanelFrameStride +
                     static_cast<std::size_t>(index)];
    };
    const int first = FloorDiv8(column);
    // shift is always 0 to 7. Column 13 gives first 1 and shift 5, so each output byte is byte1
    // shifted left 5 combined with byte2 shifted right 3.
    const int shift = column - first * 8;
    for (int i = 0; i < byteCount; ++i) {
        unsigned value = byteAt(static_cast<long long>(first) + i) << shift;
        if (shift != 0) value |= byteAt(static_cast<long long>(first) + i + 1) >> (8 - shift);
        out[i] = static_cast<std::uint8_t>(value & 0xFF);
    }
}

std::vector<std::uint8_t> WriteZelFile(const PanelFrame& canvas,
                                       const std::optional<ZelSegment>& segment)
{
    ZelHeader header;
    if (!segment) {
        // Whole canvas: the header spans 0,0 to the panel size and the raw frame follows
        // unchanged.
        header.right = kPanelWidth;
        header.bottom = kPanelHeight;
        std::vector<std::uint8_t> bytes(kZelHeaderBytes + canvas.size());
        const auto head = EncodeZelHeader(header);
        std::copy(head.begin(), head.end(), bytes.begin());
        std::copy(canvas.begin(), canvas.end(), bytes.begin() + kZelHeaderBytes);
        return bytes;
    }

    header.left = static_cast<std::uint16_t>(segment->x);
    header.top = static_cast<std::uint16_t>(segment->y);
    const auto right = static_cast<std::uint16_t>(header.left + segment->width);
    const auto bottom = static_cast<std::uint16_t>(header.top + segment->height);
    // The far edges are clamped to the canvas, so a segment reaching past it is cut there.
    header.right = right < kPanelWidth ? right : static_cast<std::uint16_t>(kPanelWidth);
    header.bottom = bottom < kPanelHeight ? bottom : static_cast<std::uint16_t>(kPanelHeight);

    // Rows as wide as the header says, so that a segment cut at the canvas edge reads back
    // row for row; inside the canvas that is the segment's own width.
    const int rowBytes = header.Width() / 8;
    const auto head = EncodeZelHeader(header);
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    bytes.reserve(bytes.size() + static_cast<std::size_t>(rowBytes) * header.Height());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    for (int y = header.top; y < header.bottom; ++y) {
        ExtractRow(canvas, y, header.left, rowBytes, row.data());
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

SaveResult WriteZelFile(const std::string& path, const PanelFrame& canvas,
                        const std::optional<ZelSegment>& segment)
{
    return SaveFileAtomically(path, WriteZelFile(canvas, segment));
}

ZelDocument ReadZelFile(std::span<const std::uint8_t> bytes)
{
    ZelDocument document;
    document.fileSize = bytes.size();
    // Checked first, so an oversized file is refused before its header is looked at.
    if (bytes.size() > kZelMaxFileBytes) {
        document.status = LoadStatus::TooLong;
        return document;
    }
    // A declared header length of at least kZelHeaderBytes, with the file at least that long,
    // guarantees that the fields read below are present.
    if (bytes.size() < 2 || bytes[1] < kZelHeaderBytes || bytes[1] > kZelMaxHeaderBytes ||
        bytes.size() < bytes[1]) {
        document.status = LoadStatus::BadFormat;
        return document;
    }

    ZelHeader& header = document.header;
    header.type = bytes[0];
    header.headerLength = bytes[1];
    header.left = GetUint16(&bytes[2]);
    header.top = GetUint16(&bytes[4]);
    header.right = GetUint16(&bytes[6]);
    header.bottom = GetUint16(&bytes[8]);

    // The body starts after the declared length, so extra header bytes are skipped.
    const std::span<const std::uint8_t> body = bytes.subspan(header.headerLength);
    if (header.type == ZEL_TYPE_WIRE) {
        // packed holds half as many bytes as the wire body taken, so an odd last wire byte is left
        // out.
        const std::size_t wire = std::min(body.size(), kZelMaxWireBody);
        document.packed.resize(wire / 2);
        ConvertWireToFrame(body.data(), document.packed.data(), wire / 2);
    } else {
        // A body longer than the maximum is cut; a shorter one stays short.
        const std::size_t packed = std::min(body.size(), kZelMaxPackedBody);
        document.packed.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(packed));
    }
    document.status = LoadStatus::Loaded;
    return document;
}

ZelDocument ReadZelFile(const std::string& path)
{
    const FileBytes file = ReadFileBytes(path, kZelMaxFileBytes);
    // A file that cannot be loaded keeps its status and size, with no header read.
    if (file.status != LoadStatus::Loaded) {
        ZelDocument document;
        document.status = file.status;
        document.fileSize = file.size;
        return document;
    }
    return ReadZelFile(std::span<const std::uint8_t>(file.bytes));
}

void PlaceZelRows(const ZelDocument& document, PanelFrame& image)
{
    // Rows are capped at the panel height and bytes per row at the frame stride. Bytes missing
    // from packed become 0xFF. Everything beyond the document's width and height is left as the
    // canvas had it.
    const std::size_t stride = static_cast<std::size_t>(document.header.Width() / 8);
    const std::size_t rows =
        static_cast<std::size_t>(std::min(document.header.Height(), kPanelHeight));
    const std::size_t copied = std::min(stride, static_cast<std::size_t>(kPanelFrameStride));
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t i = 0; i < copied; ++i) {
            const std::size_t from = r * stride + i;
            image[r * kPanelFrameStride + i] =
                from < document.packed.size() ? document.packed[from] : 0xFF;
        }
    }
}
