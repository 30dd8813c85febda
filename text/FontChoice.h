#pragma once
// The font a text is set in: an installed family at a size in pixels (the em size, as Qt's
// pixel size), bold and italic; or the built-in glyph font, which has one size and no styles
// and stays the default. A value: copied, compared and printed as it stands.
#include <ostream>
#include <string>

// The sizes an installed font is drawn at, in pixels.
constexpr int kMinFontPixels = 6;
constexpr int kMaxFontPixels = 200;

// The family a text falls back to when its own is not installed.
constexpr const char* kFallbackFamily = "DejaVu Sans";

struct FontChoice
{
    std::string family; // empty: the built-in glyph font
    int pixelSize = 0;  // not used by the built-in font
    bool bold = false;
    bool italic = false;

    static FontChoice BuiltIn() { return {}; }
    static FontChoice Installed(std::string family, int pixelSize, bool bold = false,
                                bool italic = false)
    {
        return {std::move(family), pixelSize, bold, italic};
    }

    bool IsBuiltIn() const { return family.empty(); }

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// "DejaVu Sans 24 px bold italic", or "built-in font".
std::string FontChoiceText(const FontChoice& font);
std::ostream& operator<<(std::ostream& out, const FontChoice& font);

// Empty when the size can be drawn, else a message that gives the range.
std::string CheckFontSize(const FontChoice& font);
