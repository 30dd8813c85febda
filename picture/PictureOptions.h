#pragma once
// How a picture becomes a one-bit picture for the panel: how it is fitted to the panel, its
// tone, and how its grays become black and white. The names are the ones the settings and
// the command line use.
#include <optional>
#include <string>
#include <string_view>

enum class FitMode
{
    Fit,      // "fit": aspect kept, as large as fits the panel (small pictures are enlarged)
    Fill,     // "fill": aspect kept, covers the panel, the centre is kept
    Stretch,  // "stretch": exactly the panel's size
    Original, // "original": one pixel a pixel, cut to the panel's size at the top-left
};

enum class DitherMode
{
    Threshold,      // "threshold"
    Bayer,          // "bayer": 8 x 8 ordered
    FloydSteinberg, // "floyd-steinberg"
    Atkinson,       // "atkinson"
};

constexpr int kMinToneShift = -100; // brightness and contrast
constexpr int kMaxToneShift = 100;
constexpr int kDefaultThreshold = 128;

struct PictureOptions
{
    FitMode fit = FitMode::Fit;
    // Nothing: chosen by the picture (threshold for a picture that is black and white
    // already, Floyd-Steinberg for everything else).
    std::optional<DitherMode> dither;
    int threshold = kDefaultThreshold; // 0..255, used by "threshold" only
    int brightness = 0;                // -100..100
    int contrast = 0;                  // -100..100
    bool invert = false;

    friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

// The dithering a picture gets with these options.
DitherMode ResolveDither(const PictureOptions& options, bool pictureIsBlackAndWhite);

// The options with every number brought into its range.
PictureOptions ClampOptions(PictureOptions options);

const char* FitModeName(FitMode mode);
std::optional<FitMode> ParseFitMode(std::string_view name);

// "auto" names the choice by the picture (an empty optional).
constexpr std::string_view kAutoDitherName = "auto";
const char* DitherModeName(DitherMode mode);
std::string DitherChoiceName(std::optional<DitherMode> choice);
std::optional<DitherMode> ParseDitherMode(std::string_view name);
// Sets choice to what the name gives, a mode or "auto" (empty); false for an unknown name,
// which leaves choice alone.
bool ParseDitherChoice(std::string_view name, std::optional<DitherMode>& choice);
