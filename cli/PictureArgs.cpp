/*
 * Parses the picture options shared by several commands into a PictureArgs. IsPictureOption tests
 * a name against the fixed list of ten. TakePictureOption, called with the reader at one of them,
 * marks the args as given and then takes the option in three groups: the three flags, the keyword
 * values of --fit, --dither and --size, and the numeric options, each checked against its own
 * range.
 */
#include "cli/PictureArgs.h"

#include "cli/CliNumbers.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 10> kNames{
    "--fit",    "--dither", "--threshold", "--brightness", "--contrast",
    "--invert", "--size",   "--sharpen",   "--serpentine", "--linear",
};

} // namespace

bool IsPictureOption(const std::string& name)
{
    for (const std::string_view n : kNames)
        if (name == n) return true;
    return false;
}

bool TakePictureOption(ArgReader& reader, PictureArgs& args, std::string& error)
{
    const std::string name = reader.OptionName();
    // given is set before the value is checked, so it stays true even when this call then fails.
    args.given = true;
    if (name == "--invert" || name == "--serpentine" || name == "--linear") {
        if (!reader.TakeFlag(error)) return false;
        // The reference selects which of the three flag fields to set, so one assignment serves
        // all three options.
        bool& flag = name == "--invert"       ? args.options.invert
                     : name == "--serpentine" ? args.options.serpentine
                                              : args.options.linear;
        flag = true;
        return true;
    }
    std::string value;
    if (!reader.TakeOptionValue(value, error)) return false;
    if (name == "--fit") {
        const std::optional<FitMode> mode = ParseFitMode(value);
        if (!mode) {
            error = "--fit takes fit, fill, stretch or original, not '" + value + "'";
            return false;
        }
        args.options.fit = *mode;
        return true;
    }
    if (name == "--dither") {
        if (!ParseDitherChoice(value, args.options.dither)) {
            error = "--dither takes threshold, bayer, floyd-steinberg, atkinson or auto, not '" +
                    value + "'";
            return false;
        }
        return true;
    }
    if (name == "--size") {
        if (!ParsePictureSize(value, args.options.size)) {
            error = "--size takes panel, WIDTHxHEIGHT (1 to " + std::to_string(kMaxSizeWidth) +
                    " by 1 to " + std::to_string(kMaxSizeHeight) + ") or PERCENT% (1% to " +
                    std::to_string(kMaxSizePercent) + "%), not '" + value + "'";
            return false;
        }
        return true;
    }
    // Every name that reaches here and is not threshold, brightness or sharpen writes the contrast
    // field.
    int* target = name == "--threshold"    ? &args.options.threshold
                  : name == "--brightness" ? &args.options.brightness
                  : name == "--sharpen"    ? &args.options.sharpen
                                           : &args.options.contrast;
    // Ranges: threshold 0 to 255, sharpen 0 to kMaxSharpen, brightness and contrast kMinToneShift
    // to kMaxToneShift.
    const int low = name == "--threshold" || name == "--sharpen" ? 0 : kMinToneShift;
    const int high = name == "--threshold" ? 255
                     : name == "--sharpen" ? kMaxSharpen
                                           : kMaxToneShift;
    // The message repeats the range, e.g. "--threshold takes a whole number from 0 to 255, not
    // '300'".
    if (!ParseIntIn(value, low, high, *target)) {
        error = name + " takes a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not '" + value + "'";
        return false;
    }
    return true;
}
