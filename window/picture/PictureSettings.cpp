/*
 * Reads and writes the import dialog's choices as text entries in one settings section. Loading
 * starts from default options, replaces each field only with a stored value that reads cleanly,
 * and clamps the whole. Saving clamps first and writes every field, numbers in decimal and flags
 * as "1" or "0".
 */
#include "window/picture/PictureSettings.h"

#include <charconv>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace {

// Gives the entry as an int only when its whole text is a decimal number. Empty text, trailing
// characters, a leading space or a value outside int's range give fallback: "42" gives 42, while
// "42px" and "" give fallback.
int ReadNumber(const SettingsStore& settings, const char* entry, int fallback)
{
    const std::string text = settings.GetProfileString(kPictureSettingsSection, entry);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? value : fallback;
}

} // namespace

PictureOptions LoadPictureOptions(const SettingsStore& settings)
{
    // Each field starts at its default, which is the fallback for its entry, so a missing or
    // malformed entry keeps the default.
    PictureOptions options;
    if (const auto fit =
            ParseFitMode(settings.GetProfileString(kPictureSettingsSection, "Fit", "fit")))
        options.fit = *fit;
    ParseDitherChoice(settings.GetProfileString(kPictureSettingsSection, "Dither", "auto"),
                      options.dither);
    options.threshold = ReadNumber(settings, "Threshold", options.threshold);
    options.brightness = ReadNumber(settings, "Brightness", options.brightness);
    options.contrast = ReadNumber(settings, "Contrast", options.contrast);
    // Flags are read as numbers: any non-zero value is true, and a missing entry falls back to 0,
    // which is false.
    options.invert = ReadNumber(settings, "Invert", 0) != 0;
    options.size.width = ReadNumber(settings, "SizeWidth", options.size.width);
    options.size.height = ReadNumber(settings, "SizeHeight", options.size.height);
    options.size.percent = ReadNumber(settings, "SizePercent", options.size.percent);
    // Only the size part of the clamped copy is taken here, so the three numbers are in range
    // before ParsePictureSize reads the size kind; the other fields are clamped at the return.
    options.size = ClampOptions(options).size;
    ParsePictureSize(settings.GetProfileString(kPictureSettingsSection, "Size", "panel"),
                     options.size);
    options.sharpen = ReadNumber(settings, "Sharpen", options.sharpen);
    options.serpentine = ReadNumber(settings, "Serpentine", 0) != 0;
    options.linear = ReadNumber(settings, "Linear", 0) != 0;
    return ClampOptions(options);
}

// Every entry is written even after one fails: each write stands left of "&& ok", so it runs
// before ok is tested. The result is false if any write failed.
bool SavePictureOptions(SettingsStore& settings, const PictureOptions& options)
{
    const PictureOptions o = ClampOptions(options);
    const char* section = kPictureSettingsSection;
    bool ok = settings.WriteProfileString(section, "Fit", FitModeName(o.fit));
    ok = settings.WriteProfileString(section, "Dither", DitherChoiceName(o.dither)) && ok;
    ok = settings.WriteProfileString(section, "Threshold", std::to_string(o.threshold)) && ok;
    ok = settings.WriteProfileString(section, "Brightness", std::to_string(o.brightness)) && ok;
    ok = settings.WriteProfileString(section, "Contrast", std::to_string(o.contrast)) && ok;
    ok = settings.WriteProfileString(section, "Invert", o.invert ? "1" : "0") && ok;
    ok = settings.WriteProfileString(section, "Size", PictureSizeName(o.size)) && ok;
    ok = settings.WriteProfileString(section, "SizeWidth", std::to_string(o.size.width)) && ok;
    ok = settings.WriteProfileString(section, "SizeHeight", std::to_string(o.size.height)) && ok;
    ok = settings.WriteProfileString(section, "SizePercent", std::to_string(o.size.percent)) && ok;
    ok = settings.WriteProfileString(section, "Sharpen", std::to_string(o.sharpen)) && ok;
    ok = settings.WriteProfileString(section, "Serpentine", o.serpentine ? "1" : "0") && ok;
    ok = settings.WriteProfileString(section, "Linear", o.linear ? "1" : "0") && ok;
    return ok;
}
