// Arbitrary bytes as a design file. Besides the sanitizers' checks, what its callers rely on:
// a design that is refused gives no screen and says why; one that is read is written and read
// back equal, fills its templates and composes into the panel without a fault.
//
// Pictures in a design are decoded with a limit of 4 megapixels instead of the program's
// 100, as in the picture files' target, so that the fuzzer keeps its pace.
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>

#include "screen/DesignFile.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

DesignReadOptions Options()
{
    DesignReadOptions options;
    options.limits.maxPixels = 4'000'000;
    return options;
}

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void FuzzDesign(std::span<const std::uint8_t> bytes)
{
    const DesignRead read = ReadDesign(bytes, Options());
    if (!read.Ok()) {
        Check(read.screen.items.empty() && !read.screen.base.HasValue());
        return;
    }
    Check(read.error.empty());
    const DesignRead again = ReadDesign(Bytes(WriteDesign(read.screen)), Options());
    Check(again.Ok());
    Check(again.screen == read.screen);

    // Every variable given a value of its own name: every template fills.
    std::map<std::string, std::string, std::less<>> values;
    for (const VariableUse& use : VariablesOf(read.screen)) values[use.name] = use.name;
    const FilledScreen filled = FillTemplates(read.screen, values);
    Check(filled.Ok());
    const ScreenRender render = RenderScreen(filled.screen);
    Check(render.items.size() == read.screen.items.size());
}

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
    FuzzDesign(std::span<const std::uint8_t>(data, size));
    return 0;
}
