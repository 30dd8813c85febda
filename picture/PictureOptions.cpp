/*
 * Maps the option enums to and from the names the settings and the command line use, reads and
 * writes size names, clamps option numbers and resolves the dithering. Both name lookups walk
 * small pair tables in either direction. The parse functions write to their output only on
 * success, so a bad name leaves the caller's value as it was.
 */
#include "picture/PictureOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace {

// Each table serves both ways: the name for a mode, and the mode for a name.
constexpr std::array<std::pair<FitMode, const char*>, 4> kFitNames{{
    {FitMode::Fit, "fit"},
    {FitMode::Fill, "fill"},
    {FitMode::Stretch, "stretch"},
    {FitMode::Original, "original"},
}};

constexpr std::array<std::pair<DitherMode, const char*>, 4> kDitherNames{{
    {DitherMode::Threshold, "threshold"},
    {DitherMode::Bayer, "bayer"},
    {DitherMode::FloydSteinberg, "floyd-steinberg"},
    {DitherMode::Atkinson, "atkinson"},
}};

// A whole decimal number within [low, high] that is all of text.
bool ReadNumber(std::string_view text, int low, int high, int& value)
{
    // A leading digit shuts out signs and spaces that from_chars might take, and four characters
    // at most bound the value to 9999, so "10000" is refused before parsing.
    if (text.empty() || text.size() > 4 || text.front() < '0' || text.front() > '9') return false;
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check needs all of the text to be digits, so "12a" is refused.
    if (error != std::errc() || end != text.data() + text.size() || n < low || n > high)
        return false;
    value = n;
    return true;
}

} // namespace

bool DiffusesErrors(DitherMode mode)
{
    return mode == DitherMode::FloydSteinberg || mode == DitherMode::Atkinson;
}

DitherMode ResolveDither(const PictureOptions& options, bool pictureIsBlackAndWhite)
{
    // An explicit choice always wins over the picture.
    if (options.dither) return *options.dither;
    return pictureIsBlackAndWhite ? DitherMode::Threshold : DitherMode::FloydSteinberg;
}

PictureOptions ClampOptions(PictureOptions options)
{
    // Only the numbers are clamped; the fit and the dither choice pass through as given.
    options.threshold = std::clamp(options.threshold, 0, 255);
    options.brightness = std::clamp(options.brightness, kMinToneShift, kMaxToneShift);
    options.contrast = std::clamp(options.contrast, kMinToneShift, kMaxToneShift);
    options.sharpen = std::clamp(options.sharpen, 0, kMaxSharpen);
    // The numbers of every size kind are clamped, including those of kinds not chosen, which are
    // kept for later.
    options.size.width = std::clamp(options.size.width, 1, kMaxSizeWidth);
    options.size.height = std::clamp(options.size.height, 1, kMaxSizeHeight);
    options.size.percent = std::clamp(options.size.percent, 1, kMaxSizePercent);
    return options;
}

const char* FitModeName(FitMode mode)
{
    for (const auto& [m, name] : kFitNames)
        if (m == mode) return name;
    // The fallback covers only a value missing from the table.
    return "fit";
}

std::optional<FitMode> ParseFitMode(std::string_view name)
{
    for (const auto& [m, n] : kFitNames)
        if (name == n) return m;
    return std::nullopt;
}

const char* DitherModeName(DitherMode mode)
{
    for (const auto& [m, name] : kDitherNames)
        if (m == mode) return name;
    return "floyd-steinberg";
}

std::string DitherChoiceName(std::optional<DitherMode> choice)
{
    // An empty choice is named "auto".
    return choice ? DitherModeName(*choice) : std::string(kAutoDitherName);
}

std::optional<DitherMode> ParseDitherMode(std::string_view name)
{
    for (const auto& [m, n] : kDitherNames)
        if (name == n) return m;
    return std::nullopt;
}

bool ParseDitherChoice(std::string_view name, std::optional<DitherMode>& choice)
{
    // "auto" is tested first because it is not in the table, and it empties the choice.
    if (name == kAutoDitherName) {
        choice.reset();
        return true;
    }
    const auto mode = ParseDitherMode(name);
    // An unknown name leaves choice untouched.
    if (mode) choice = *mode;
    return mode.has_value();
}

std::string PictureSizeName(const PictureSize& size)
{
    switch (size.kind) {
    case SizeKind::Panel:
        break;
    case SizeKind::Pixels:
        return std::to_string(size.width) + "x" + std::to_string(size.height);
    case SizeKind::Percent:
        return std::to_string(size.percent) + "%";
    }
    return "panel";
}

bool ParsePictureSize(std::string_view name, PictureSize& size)
{
    // The work is done on a copy, so a failed parse leaves size as it was, with the other kinds'
    // numbers kept.
    PictureSize read = size;
    if (name == "panel") {
        read.kind = SizeKind::Panel;
    } else if (!name.empty() && name.back() == '%') {
        // "50%" gives percent 50; "0%" and "401%" fail the 1..400 range.
        read.kind = SizeKind::Percent;
        if (!ReadNumber(name.substr(0, name.size() - 1), 1, kMaxSizePercent, read.percent))
            return false;
    } else {
        // The split is at the first lowercase 'x': "320x240" gives 320 by 240, while "320x240x2",
        // "x240" and "320X240" fail.
        const std::size_t x = name.find('x');
        if (x == std::string_view::npos) return false;
        read.kind = SizeKind::Pixels;
        if (!ReadNumber(name.substr(0, x), 1, kMaxSizeWidth, read.width) ||
            !ReadNumber(name.substr(x + 1), 1, kMaxSizeHeight, read.height))
            return false;
    }
    size = read;
    return true;
}
