// Arbitrary bytes as a picture file, through the picture import (PictureImport: the format
// by content or by name, the header's size, bounded decoding, fitting, tone, dithering) and
// the one-bit writers. The input's length picks the fitting mode and the file name, its
// first byte the dithering and tone. Besides the sanitizers: an accepted picture gives a
// one-bit result of at most the panel's size whose rows are all there, the colour view has
// the result's size, and a refused one gives nothing.
//
// The pixel limit here is 4 megapixels instead of the program's 100, so that a header
// claiming a large picture is decoded in milliseconds and the fuzzer keeps its pace; the
// limit's own check is the same code.
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "panel/PanelFormats.h"
#include "picture/PictureExport.h"
#include "picture/PictureImport.h"

namespace {

constexpr const char* kNames[] = {"in.png", "in.jpg",  "in.svg",  "in.pbm",
                                  "in.gif", "in.tiff", "in.webp", "in"};

} // namespace

// Fontconfig, asked for fonts while an SVG's text is drawn, keeps some of its caches where the
// leak checker cannot see them (a few hundred bytes, once); those are not the program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // SVG text needs fonts, and fonts need an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FitMode modes[] = {FitMode::Fit, FitMode::Fill, FitMode::Stretch, FitMode::Original};
    const FitMode mode = modes[size % 4];
    const char* name = kNames[(size / 4) % std::size(kNames)];
    DecodeLimits limits;
    limits.maxPixels = 4'000'000;

    PictureImport picture =
        PictureImport::FromBytes(std::vector<std::uint8_t>(data, data + size), name, mode, limits);
    PictureOptions options;
    options.fit = mode;
    const std::uint8_t knob = size ? data[0] : 0;
    if (knob % 5) options.dither = static_cast<DitherMode>(knob % 5 - 1);
    options.invert = knob & 0x20;
    options.brightness = (knob & 0x40) ? 30 : 0;
    options.contrast = (knob & 0x80) ? -50 : 0;
    // The second byte: a target size, sharpening, serpentine scanning and linear light.
    const std::uint8_t more = size > 1 ? data[1] : 0;
    const PictureSize sizes[] = {PictureSize{},
                                 {SizeKind::Pixels, 1 + more % 320, 1 + more % 240, 100},
                                 {SizeKind::Percent, 320, 240, 1 + more % 400}};
    options.size = sizes[more % 3];
    options.sharpen = (more & 0x10) ? 250 : 0;
    options.serpentine = more & 0x20;
    options.linear = more & 0x40;

    const MonoPicture out = picture.Convert(options);
    if (!picture.Ok()) {
        if (!out.IsEmpty()) std::abort();
        return 0;
    }
    if (out.IsEmpty()) return 0; // decoding for this mode failed after the header was read
    if (out.width > kPanelWidth || out.height > kPanelHeight) std::abort();
    if (out.rows.size() != static_cast<std::size_t>(out.Stride()) * out.height) std::abort();
    const QImage colour = picture.FittedColour(mode, options.size);
    if (colour.width() != out.width || colour.height() != out.height) std::abort();
    if (EncodeMonoPbm(out).empty() || EncodeMonoPng(out).empty()) std::abort();
    return 0;
}
