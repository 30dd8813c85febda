// Text drawn on the panel, read back by an OCR engine as a person would read it.
#include "support/TextReader.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// One OCR case: a font family and pixel size to lay the text out in, and the exact text the reader
// must return.
struct OcrCase
{
    const char* family;
    int size;
    const char* text; // '\n' between lines
};

// Builds the test's name, e.g. "DejaVu Sans", 16, one line gives "DejaVu_Sans_16px_one_line"; each
// family and size pair appears with one single-line and one multi-line text, so the names stay
// distinct.
std::string Name(const OcrCase& c)
{
    // Any newline makes the case "three", which matches every multi-line text listed.
    std::string name = std::string(c.family) + "_" + std::to_string(c.size) + "px_" +
                       (std::string(c.text).find('\n') == std::string::npos ? "one" : "three") +
                       "_line";
    // GoogleTest accepts only letters, digits and underscores in parameter names, so spaces in
    // family names are replaced.
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

class TextReadsBack : public ::testing::TestWithParam<OcrCase>
{
};

} // namespace

TEST_P(TextReadsBack, AsTyped)
{
    const OcrCase& c = GetParam();
    const LaidOutText laid = LayOutText(c.text, FontChoice::Installed(c.family, c.size));
    ASSERT_TRUE(laid.drawable) << laid.message;
    // A fallback font would make the case test some other font than the one it names.
    ASSERT_FALSE(laid.fellBack) << laid.message;
    PanelFrame frame;
    frame.fill(0xFF);
    const Rect drawn = DrawLaidOutText(laid, {6, 4}, frame);
    // Drawn area equal to the full ink box means nothing was clipped, so every character is there
    // to be read.
    ASSERT_EQ(drawn, InkBoxAt(laid, {6, 4})) << "the text must fit the panel";
    const OcrResult read = ReadTextWithTesseract(FramePicture(frame));
    ASSERT_TRUE(read.ran) << read.error;
    EXPECT_EQ(read.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, TextReadsBack,
    ::testing::Values(
        OcrCase{"DejaVu Sans", 16, "Serial KT-5923 Batch 46"},
        OcrCase{"DejaVu Sans", 16, "Fresh Mint Tea\nBest before June 12\nKeep cool and dry"},
        OcrCase{"DejaVu Sans", 24, "Lot 7415 Grade A"},
        OcrCase{"DejaVu Sans", 24, "Olive Oil\nPrice 8.95\nNet 750 ml"},
        OcrCase{"DejaVu Sans", 40, "Price 6.25"},
        OcrCase{"DejaVu Sans", 40, "Sale\nNow 4.75\nAisle 9"},
        OcrCase{"Liberation Serif", 16, "Serial KT-5923 Batch 46"},
        OcrCase{"Liberation Serif", 16, "Fresh Mint Tea\nBest before June 12\nKeep cool and dry"},
        OcrCase{"Liberation Serif", 24, "Lot 7415 Grade A"},
        OcrCase{"Liberation Serif", 24, "Olive Oil\nPrice 8.95\nNet 750 ml"},
        OcrCase{"Liberation Serif", 40, "Price 6.25"},
        OcrCase{"Liberation Serif", 40, "Sale\nNow 4.75\nAisle 9"}),
    [](const ::testing::TestParamInfo<OcrCase>& info) { return Name(info.param); });
