#include "picture/PictureOptions.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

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

} // namespace

DitherMode ResolveDither(const PictureOptions& options, bool pictureIsBlackAndWhite)
{
    if (options.dither) return *options.dither;
    return pictureIsBlackAndWhite ? DitherMode::Threshold : DitherMode::FloydSteinberg;
}

PictureOptions ClampOptions(PictureOptions options)
{
    options.threshold = std::clamp(options.threshold, 0, 255);
    options.brightness = std::clamp(options.brightness, kMinToneShift, kMaxToneShift);
    options.contrast = std::clamp(options.contrast, kMinToneShift, kMaxToneShift);
    return options;
}

const char* FitModeName(FitMode mode)
{
    for (const auto& [m, name] : kFitNames)
        if (m == mode) return name;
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
    if (name == kAutoDitherName) {
        choice.reset();
        return true;
    }
    const auto mode = ParseDitherMode(name);
    if (mode) choice = *mode;
    return mode.has_value();
}
