// Arbitrary bytes as a design file. Besides the sanitizers' checks, what its callers rely on:
// a design that is refused gives no screen and says why; one that is read is written and read
// back equal, fills its templates and composes into the panel without a fault.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "screen/DesignFile.h"
#include "screen/RenderScreen.h"
#include "screen/Variables.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void FuzzDesign(std::span<const std::uint8_t> bytes)
{
    const DesignRead read = ReadDesign(bytes);
    if (!read.Ok()) {
        Check(read.screen.items.empty() && !read.screen.base.HasValue());
        return;
    }
    Check(read.error.empty());
    const DesignRead again = ReadDesign(Bytes(WriteDesign(read.screen)));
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzDesign(std::span<const std::uint8_t>(data, size));
    return 0;
}
