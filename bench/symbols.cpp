// Encoding and drawing one symbol of each symbology for a typical label value, the way
// placement does it: EncodeSymbol from the description to the one-bit raster at panel scale
// (options checked, data rules, the encoder, modules to pixels, the text under linear bars
// where the defaults ask for it). Also the encoder alone, and the raster turned by 90 degrees.
#include <benchmark/benchmark.h>

#include <string>

#include "barcode/symbols/EncodeSymbol.h"
#include "barcode/symbols/SymbolEncoders.h"

namespace {

struct Label
{
    Symbology symbology;
    const char* value;
};

// What such a symbol carries on a shelf, case, part or ticket label.
constexpr Label kLabels[] = {
    {Symbology::Code128, "SHIP-0042-7781"},
    {Symbology::Gs1_128, "[01]09501101530003[17]250101[10]AB12"},
    {Symbology::Ean13, "590123412345"},
    {Symbology::Ean8, "9638507"},
    {Symbology::UpcA, "03600029145"},
    {Symbology::UpcE, "0123456"},
    {Symbology::DataMatrix, "SN 0042-7781 LOT 25A"},
    {Symbology::Gs1DataMatrix, "[01]09501101530003[17]250101[10]AB12"},
    {Symbology::Aztec, "TICKET 0042 ROW 7 SEAT 12"},
    {Symbology::Code39, "PART-0042"},
    // The program's own encoders and libqrencode, for comparison.
    {Symbology::Pdf417, "Quillon panel 0042"},
    {Symbology::QrCode, "https://example.org/p/0042"},
    {Symbology::Itf, "0123456789"},
};

SymbolDescription SpecOf(int index)
{
    const Label& label = kLabels[index];
    return MakeSymbolDescription(label.symbology, label.value);
}

void Run(benchmark::State& state, const SymbolDescription& spec)
{
    SymbolResult result;
    for (auto _ : state) {
        result = EncodeSymbol(spec);
        benchmark::DoNotOptimize(result.symbol);
    }
    if (!result.Ok()) {
        state.SkipWithError(result.message.c_str());
        return;
    }
    state.SetLabel(std::string(SymbologyName(spec.symbology)) + ", " +
                   std::to_string(result.symbol->Width()) + " x " +
                   std::to_string(result.symbol->Height()) + " px");
}

void BM_EncodeAndDraw(benchmark::State& state)
{
    Run(state, SpecOf(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EncodeAndDraw)->DenseRange(0, std::size(kLabels) - 1)->ArgName("symbology");

void BM_EncodeAndDrawTurned(benchmark::State& state)
{
    SymbolDescription spec = SpecOf(static_cast<int>(state.range(0)));
    spec.options.rotation = 90;
    spec.options.moduleWidth = 1; // so that every linear symbol fits turned
    Run(state, spec);
}
BENCHMARK(BM_EncodeAndDrawTurned)->DenseRange(0, std::size(kLabels) - 1)->ArgName("symbology");

void BM_EncoderOnly(benchmark::State& state)
{
    const SymbolDescription spec = SpecOf(static_cast<int>(state.range(0)));
    EncodedGrid grid;
    for (auto _ : state) {
        grid = EncodeGrid(spec);
        benchmark::DoNotOptimize(grid.grid.dark.data());
    }
    if (!grid.ok) state.SkipWithError(grid.error.c_str());
    state.SetLabel(std::string(SymbologyName(spec.symbology)) + ", " +
                   std::to_string(grid.grid.columns) + " x " + std::to_string(grid.grid.rows) +
                   " modules");
}
BENCHMARK(BM_EncoderOnly)->DenseRange(0, std::size(kLabels) - 1)->ArgName("symbology");

} // namespace

BENCHMARK_MAIN();
