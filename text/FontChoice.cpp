/*
 * Formats a font choice as text and checks its size; the built-in font has no size, so it gets a
 * plain name and always passes the check.
 */
#include "text/FontChoice.h"

std::string FontChoiceText(const FontChoice& font)
{
    if (font.IsBuiltIn()) return "built-in font";
    std::string text = font.family + ' ' + std::to_string(font.pixelSize) + " px";
    if (font.bold) text += " bold";
    if (font.italic) text += " italic";
    return text;
}

std::ostream& operator<<(std::ostream& out, const FontChoice& font)
{
    return out << FontChoiceText(font);
}

std::string CheckFontSize(const FontChoice& font)
{
    if (font.IsBuiltIn()) return {};
    // Both ends are inclusive: 6 and 200 pass, while 5 and 201 get the message.
    if (font.pixelSize >= kMinFontPixels && font.pixelSize <= kMaxFontPixels) return {};
    return "font size " + std::to_string(font.pixelSize) + " px is outside " +
           std::to_string(kMinFontPixels) + " to " + std::to_string(kMaxFontPixels) + " px";
}
