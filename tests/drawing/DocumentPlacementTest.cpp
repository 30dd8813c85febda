// A document made ready for placement: whether the user is asked first, and the picture,
// rectangle and position the window takes.
#include "drawing/DocumentPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 32 x 32 segment saved at (40, 8) whose rows are all black, padded to fileSize bytes.
std::vector<std::uint8_t> Segment(std::size_t fileSize)
{
    std::vector<std::uint8_t> bytes = {0x02, 0x0A, 40, 0, 8, 0, 72, 0, 40, 0};
    bytes.resize(fileSize, 0x00);
    return bytes;
}

} // namespace

TEST(DocumentPlacement, OnlyDocumentsLargerThanASegmentInTheWireLayoutAsk)
{
    EXPECT_FALSE(AsksReplaceOrCombine(ReadZelFile(Segment(138))));
    EXPECT_FALSE(AsksReplaceOrCombine(ReadZelFile(Segment(266))));
    EXPECT_TRUE(AsksReplaceOrCombine(ReadZelFile(Segment(267))));
}

TEST(DocumentPlacement, RowsGoIntoTheCornerOfTheCanvasAndThePositionIsWhereItWasSaved)
{
    PanelFrame canvas;
    canvas.fill(0xFF);
    canvas[100 * 40 + 20] = 0x00; // a mark far from the corner stays
    const DocumentPlacement placed = PlaceDocument(ReadZelFile(Segment(138)), canvas);
    EXPECT_EQ(placed.rect, (Rect{40, 8, 72, 40}));
    EXPECT_EQ(placed.width, 32);
    EXPECT_EQ(placed.height, 32);
    EXPECT_EQ(placed.origin, "40, 8");
    for (int row = 0; row < 34; ++row)
        for (int byte = 0; byte < 5; ++byte)
            EXPECT_EQ(placed.image[row * 40 + byte], row < 32 && byte < 4 ? 0x00 : 0xFF)
                << row << ", " << byte;
    EXPECT_EQ(placed.image[100 * 40 + 20], 0x00);
}
