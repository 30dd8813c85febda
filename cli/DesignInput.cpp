/*
 * Turns command-line input into a filled design. ReadDesignFile reads the bytes up to
 * kMaxDesignFileBytes and parses them, preparing image plugins and fonts only for pictures that
 * are not built in. TakeSetting collects the --set values one word at a time, and FillDesign
 * substitutes them into the design's templates.
 */
#include "cli/DesignInput.h"

#include "cli/GuiForPictures.h"
#include "cli/ImagePlugins.h"
#include "screen/DesignFile.h"
#include "screen/Variables.h"

bool ReadDesignFile(const std::string& path, const FileSource& source, Screen& screen,
                    std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadInputBytes(path, kMaxDesignFileBytes, source, bytes, error)) return false;
    DesignReadOptions options;
    // A picture that needs an image plugin, or fonts (an SVG), gets them as a picture file
    // named on the command line does.
    options.beforePicture = [](std::span<const std::uint8_t> picture, const std::string& name) {
        if (IsBuiltInPicture(picture)) return;
        ShowImagePlugins();
        PrepareForPicture(picture, name);
    };
    DesignRead read = ReadDesign(bytes, options);
    if (!read.Ok()) {
        error = StandardFiles::Shown(path, false) + ": " + read.error;
        return false;
    }
    screen = std::move(read.screen);
    return true;
}

bool TakeSetting(const std::string& word, VariableValues& values, std::string& error)
{
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    std::vector<TemplatePart> parts;
    std::string unused;
    // The name is checked by parsing "{name}" as a template: it passes only if that gives one
    // variable part, so an empty name fails. The word splits at its first '=', so "x=a=b" sets x
    // to "a=b".
    if (equals == std::string::npos || !ParseTemplate("{" + name + "}", parts, unused) ||
        parts.size() != 1 || !parts[0].variable) {
        error = "--set takes NAME=VALUE, NAME a letter or _ followed by letters, digits, _, - "
                "or ., not '" +
                word + "'";
        return false;
    }
    // emplace keeps the first value, so a repeated name is refused rather than overwritten.
    if (!values.emplace(name, word.substr(equals + 1)).second) {
        error = "--set " + name + " is given twice";
        return false;
    }
    return true;
}

bool FillDesign(const Screen& design, const VariableValues& values, const std::string& shown,
                Screen& filled, std::string& error)
{
    FilledScreen result = FillTemplates(design, values);
    if (!result.Ok()) {
        // Only the first missing variable is reported.
        error = shown + ": " + MissingVariableText(design, result.missing.front()) +
                " (give it with --set " + result.missing.front().name + "=VALUE)";
        return false;
    }
    filled = std::move(result.screen);
    return true;
}
