// Text in an installed TrueType font: laying out and drawing a 100-character, three-line text
// into a panel frame (the work of a repaint whose text changed), drawing it once laid out (a
// repaint with an unchanged text, from the cache), the same text in the built-in font, and
// converting a font into the board's 95 glyph records.
#include "text/BoardFont.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"
#include "text/TextLayoutCache.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// 100 characters on three lines, as a price label might carry them.
constexpr const char kSource[] = "Organic Darjeeling Tea, 250 g tin\n"
                                 "Best before 14 June 2027, lot KT-5923\n"
                                 "Keep dry and cool: $12.49 ea";
static_assert(sizeof kSource - 1 == 100, "the benchmark's text has 100 characters");
const std::string kText = kSource;

void LayOutAndDraw(benchmark::State& state, FontChoice font)
{
    PanelFrame frame;
    for (auto _ : state) {
        frame.fill(0xFF);
        const LaidOutText laid = LayOutText(kText, font);
        benchmark::DoNotOptimize(DrawLaidOutText(laid, {4, 10}, frame));
    }
}

void DrawCached(benchmark::State& state, FontChoice font)
{
    TextLayoutCache cache;
    PanelFrame frame;
    for (auto _ : state) {
        frame.fill(0xFF);
        benchmark::DoNotOptimize(DrawLaidOutText(cache.LayoutFor(kText, font), {4, 10}, frame));
    }
}

void ConvertFont(benchmark::State& state, FontChoice font)
{
    for (auto _ : state) benchmark::DoNotOptimize(ConvertToBoardFont(font).glyphs[33][4]);
}

} // namespace

BENCHMARK_CAPTURE(LayOutAndDraw, DejaVuSans16, FontChoice::Installed("DejaVu Sans", 16))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutAndDraw, LiberationSerif16, FontChoice::Installed("Liberation Serif", 16))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutAndDraw, BuiltIn, FontChoice::BuiltIn())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawCached, DejaVuSans16, FontChoice::Installed("DejaVu Sans", 16))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ConvertFont, DejaVuSans22, FontChoice::Installed("DejaVu Sans", 22))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertFont, LiberationSerif22Bold,
                  FontChoice::Installed("Liberation Serif", 22, true))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
