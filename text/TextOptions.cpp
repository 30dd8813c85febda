/*
 * Converts an alignment to and from its name, describes a whole TextOptions in one line and checks
 * its ranges. TextAlignName writes "centre" while ParseTextAlign also takes "center", so a parsed
 * name comes back in the written form.
 */
#include "text/TextOptions.h"

std::string TextAlignName(TextAlign align)
{
    switch (align) {
    case TextAlign::Centre:
        return "centre";
    case TextAlign::Right:
        return "right";
    case TextAlign::Left:
        // Left breaks to the shared return, so a value outside the three cases is also named
        // "left".
        break;
    }
    return "left";
}

bool ParseTextAlign(std::string_view text, TextAlign& align)
{
    if (text == "left") {
        align = TextAlign::Left;
    } else if (text == "centre" || text == "center") {
        align = TextAlign::Centre;
    } else if (text == "right") {
        align = TextAlign::Right;
    } else {
        return false;
    }
    return true;
}

std::string TextOptionsText(const TextOptions& options)
{
    std::string text = "align " + TextAlignName(options.align) + ", spacing " +
                       std::to_string(options.lineSpacing) + "%, ";
    text += options.wrapWidth > 0 ? "wrap at " + std::to_string(options.wrapWidth) + " px"
                                  : std::string("no wrap");
    return text;
}

std::ostream& operator<<(std::ostream& out, const TextOptions& options)
{
    return out << TextOptionsText(options);
}

std::string CheckTextOptions(const TextOptions& options)
{
    // Spacing is checked first, so options with both values out of range get only the spacing
    // message, e.g. "line spacing 40% is outside 50 to 400%".
    if (options.lineSpacing < kMinLineSpacing || options.lineSpacing > kMaxLineSpacing)
        return "line spacing " + std::to_string(options.lineSpacing) + "% is outside " +
               std::to_string(kMinLineSpacing) + " to " + std::to_string(kMaxLineSpacing) + "%";
    if (options.wrapWidth < 0 || options.wrapWidth > kMaxWrapWidth)
        return "wrap width " + std::to_string(options.wrapWidth) + " px is outside 0 to " +
               std::to_string(kMaxWrapWidth) + " px";
    return {};
}
