#pragma once
// Picture documents (".zel"): a header giving a rectangle of the panel, then the pixels of
// that rectangle, one bit a pixel, rows of (right - left) / 8 bytes, top row first, most
// significant bit leftmost, 1 white. Numbers are unsigned 16-bit little-endian.
//
// A full-screen document (the whole canvas) is 9610 bytes; a 32 x 32 segment, which is also
// the icon file, 138 bytes. Type 0x01 documents hold the same rows in the board's wire
// layout (two bytes for every packed byte); they are read, never written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "panel/PanelFormats.h"
#include "platform/files/AtomicSave.h"
#include "platform/files/FileBytes.h"

constexpr std::uint8_t ZEL_TYPE_WIRE = 0x01;
constexpr std::uint8_t ZEL_TYPE_PACKED = 0x02;

constexpr int kZelHeaderBytes = 10;    // as written
constexpr int kZelMaxHeaderBytes = 12; // the most the reader takes
constexpr std::size_t kZelMaxFileBytes = 25000;
constexpr std::size_t kZelMaxWireBody = 19200;  // type 0x01 bytes decoded at most
constexpr std::size_t kZelMaxPackedBody = 9600; // packed bytes kept at most

struct ZelHeader
{
    std::uint8_t type = ZEL_TYPE_PACKED;
    std::uint8_t headerLength = kZelHeaderBytes; // the body starts at this offset
    std::uint16_t left = 0;                      // first column
    std::uint16_t top = 0;                       // first row
    std::uint16_t right = 0;                     // one past the last column
    std::uint16_t bottom = 0;                    // one past the last row

    // The rectangle's size; a rectangle given the wrong way round is empty.
    int Width() const { return right > left ? right - left : 0; }
    int Height() const { return bottom > top ? bottom - top : 0; }
};

// The header as its 10 bytes.
std::array<std::uint8_t, kZelHeaderBytes> EncodeZelHeader(const ZelHeader& header);

// Fills out with byteCount bytes of a row of frame starting at the pixel of column: output
// bit 7 of byte 0 is that pixel. Pixels outside the frame's row count as 0.
void ExtractRow(const PanelFrame& frame, int row, int column, int byteCount, std::uint8_t* out);

// The zoom segment a document is made of: its top-left corner and its size.
struct ZelSegment
{
    int x = 0;
    int y = 0;
    int width = 32;
    int height = 32;
};

// The document of canvas: the whole frame, or the segment when one is given. A segment
// reaching past the right or bottom edge is cut there (16-bit header arithmetic).
std::vector<std::uint8_t> WriteZelFile(const PanelFrame& canvas,
                                       const std::optional<ZelSegment>& segment);
// The same, saved to path (see SaveFileAtomically).
SaveResult WriteZelFile(const std::string& path, const PanelFrame& canvas,
                        const std::optional<ZelSegment>& segment);

struct ZelDocument
{
    LoadStatus status = LoadStatus::Missing;
    std::size_t fileSize = 0;
    ZelHeader header;
    std::vector<std::uint8_t> packed; // the body as packed bytes, at most kZelMaxPackedBody
};

// Reads a document's bytes. Longer than kZelMaxFileBytes: TooLong. A header length below
// 10 or above 12, or a file shorter than its header: BadFormat. A type 0x01 body is
// decoded from at most 19200 of its bytes (a byte that is none of the sixteen wire codes
// gives black pixels); any other type is taken as packed. Longer bodies are cut.
ZelDocument ReadZelFile(std::span<const std::uint8_t> bytes);
// Reads the document at path.
ZelDocument ReadZelFile(const std::string& path);

// Copies the document's rows into the top-left corner of image: body row r becomes image
// row r. Pixels outside the rectangle's corner keep what image held; a body shorter than
// the rectangle needs is taken as white; nothing is copied past a row or the frame.
void PlaceZelRows(const ZelDocument& document, PanelFrame& image);
