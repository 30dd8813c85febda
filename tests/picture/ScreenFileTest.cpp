// The one place that knows the kinds of screen file: the kind by its ending, what a screen
// is written as, and what a read document or raw panel file lacks of its header's promise.
#include "picture/ScreenFile.h"
#include "panel/RawPanelFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

PanelFrame Pattern()
{
    PanelFrame frame;
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 37);
    return frame;
}

} // namespace

TEST(ScreenFile, KindsByTheirEndingInAnyCase)
{
    struct Case
    {
        const char* path;
        ScreenFileKind kind;
        std::optional<ScreenOutput> output;
    };
    const Case cases[] = {
        {"screen.zel", ScreenFileKind::Document, ScreenOutput::Document},
        {"/a/b/SCREEN.ZEL", ScreenFileKind::Document, ScreenOutput::Document},
        {"dump.Bin", ScreenFileKind::RawPanel, ScreenOutput::RawPanel},
        {"logo.bmp", ScreenFileKind::BitmapFile, std::nullopt},
        {"photo.JPG", ScreenFileKind::Picture, std::nullopt},
        {"label.png", ScreenFileKind::Picture, ScreenOutput::Png},
        {"label.pbm", ScreenFileKind::Picture, ScreenOutput::Pbm},
        {"drawing.svgz", ScreenFileKind::Picture, std::nullopt},
        {"notes.txt", ScreenFileKind::Unknown, std::nullopt},
        {"archive.zel/label", ScreenFileKind::Unknown, std::nullopt},
        {"label", ScreenFileKind::Unknown, std::nullopt},
        {"-", ScreenFileKind::Unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenFileKindOf(c.path), c.kind) << c.path;
        EXPECT_EQ(ScreenOutputOf(c.path), c.output) << c.path;
    }
    EXPECT_EQ(ScreenFileKindOfType("ZEL"), ScreenFileKind::Document);
    EXPECT_EQ(ScreenFileKindOfType("tiff"), ScreenFileKind::Picture);
    EXPECT_EQ(ScreenFileKindOfType(""), ScreenFileKind::Unknown);
    EXPECT_EQ(ScreenOutputOfType("PBM"), ScreenOutput::Pbm);
    EXPECT_EQ(ScreenOutputOfType("jpg"), std::nullopt);
}

TEST(ScreenFile, WrittenFilesReadBackWholeAndShortOnesSayWhatTheyLack)
{
    const PanelFrame screen = Pattern();
    for (const ScreenFileKind kind : {ScreenFileKind::Document, ScreenFileKind::RawPanel}) {
        const ScreenOutput output =
            kind == ScreenFileKind::Document ? ScreenOutput::Document : ScreenOutput::RawPanel;
        std::vector<std::uint8_t> bytes = EncodeScreenFile(output, screen);
        ScreenFileContent read = ReadScreenFile(kind, bytes);
        EXPECT_TRUE(read.Whole()) << read.shortfall;
        EXPECT_EQ(read.screen, screen);

        // Cut after 100 rows: what there is is read, the rest white, and the lack is told.
        bytes.resize(kind == ScreenFileKind::Document ? 10 + 100 * 40 : 2 + 100 * 80);
        read = ReadScreenFile(kind, bytes);
        EXPECT_EQ(read.status, LoadStatus::Loaded);
        EXPECT_FALSE(read.Whole());
        EXPECT_EQ(read.shortfall, kind == ScreenFileKind::Document
                                      ? "its header promises 240 rows of 40 bytes, it holds "
                                        "100 of them"
                                      : "its image stops after 8000 of 19200 bytes");
        EXPECT_TRUE(std::equal(screen.begin(), screen.begin() + 4000, read.screen.begin()));
        EXPECT_TRUE(std::all_of(read.screen.begin() + 4000, read.screen.end(),
                                [](std::uint8_t b) { return b == 0xFF; }));
    }
    // A segment cut at the panel's edge holds what its header says; one past it does not.
    const std::vector<std::uint8_t> edge =
        EncodeScreenFile(ScreenOutput::Document, screen, ZelSegment{300, 220, 32, 32});
    EXPECT_TRUE(ReadScreenFile(ScreenFileKind::Document, edge).Whole());
    std::vector<std::uint8_t> past = edge;
    past[6] = 0x60; // right = 352
    EXPECT_EQ(ReadScreenFile(ScreenFileKind::Document, past).shortfall,
              "its rectangle (300, 220) to (352, 240) is not on the panel (320 x 240)");
}
