#pragma once
// How the lines of a text are set: their alignment, the spacing between them and the width
// they wrap at. A text has several lines where it holds '\n'; with a wrap width a line is
// also broken between words (within a word that is wider than the width by itself).
#include <ostream>
#include <string>
#include <string_view>

enum class TextAlign
{
    Left,
    Centre,
    Right,
};

// Line spacing in percent of the font's own line height.
constexpr int kMinLineSpacing = 50;
constexpr int kMaxLineSpacing = 400;
constexpr int kMaxWrapWidth = 10000;

struct TextOptions
{
    TextAlign align = TextAlign::Left;
    int lineSpacing = 100; // percent
    int wrapWidth = 0;     // pixels; 0 breaks lines only at '\n'

    friend bool operator==(const TextOptions&, const TextOptions&) = default;
};

// "left", "centre", "right".
std::string TextAlignName(TextAlign align);
// Takes "left", "centre" (or "center"), "right"; false for anything else.
bool ParseTextAlign(std::string_view text, TextAlign& align);

// "align left, spacing 100%, no wrap" or "... wrap at 120 px".
std::string TextOptionsText(const TextOptions& options);
std::ostream& operator<<(std::ostream& out, const TextOptions& options);

// Empty when the options can be used, else a message naming the value and its range.
std::string CheckTextOptions(const TextOptions& options);
