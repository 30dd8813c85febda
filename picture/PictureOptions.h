#pragma once
// How a picture becomes a one-bit picture for the panel: how large it is and how it is fitted,
// its sharpening and tone, and how its grays become black and white. The names are the ones
// the settings and the command line use.
#include <optional>
#include <string>
#include <string_view>

#include "panel/PanelFormats.h"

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
constexpr int kMaxSharpen = 500; // percent
constexpr int kMaxSizePercent = 400;
constexpr int kMaxSizeWidth = kPanelWidth;
constexpr int kMaxSizeHeight = kPanelHeight;

// The size the picture is fitted to.
enum class SizeKind
{
    Panel,   // "panel": the whole panel, 320 x 240
    Pixels,  // "WxH": a box of that many panel pixels, in which the fitting works as on the panel
    Percent, // "P%": the picture at P percent of its own size, shape kept, at most the panel;
             // the fitting does not apply
};

struct PictureSize
{
    SizeKind kind = SizeKind::Panel;
    // Each is kept while another kind is chosen, so that a dialog can offer it again.
    int width = kMaxSizeWidth;   // 1..320, for Pixels
    int height = kMaxSizeHeight; // 1..240, for Pixels
    int percent = 100;           // 1..400, for Percent

    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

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
    PictureSize size;
    int sharpen = 0;         // 0..500: unsharp masking of the fitted picture, in percent
    bool serpentine = false; // error diffusion: every other row right to left
    bool linear = false;     // the grays dithered as the light they stand for

    friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

// Whether the dithering goes row after row spreading errors (where serpentine applies).
bool DiffusesErrors(DitherMode mode);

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

// "panel", "WxH" or "P%": the size as the settings and the command line write it.
std::string PictureSizeName(const PictureSize& size);
// Reads such a name into size, keeping the numbers of the other kinds; false for anything
// else or a number out of range, which leaves size alone.
bool ParsePictureSize(std::string_view name, PictureSize& size);
