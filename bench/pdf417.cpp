// EncodePdf417 against libzint's PDF417 encoder on the same texts: a short label, a
// 300-character mixed text and a 2000-byte text. libzint is given the columns and the
// error-correction level that our encoder chose, so that both build symbols of the same
// size and the same amount of error correction.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "barcode/pdf417/Pdf417Symbol.h"

#ifdef QUILLON_HAVE_ZINT
#include <zint.h>
#endif

namespace {

std::string ShortText()
{
    return "Quillon panel 0042";
}

// Words in every letter case, punctuation, short numbers and a Latin-1 letter.
std::string MixedText(size_t length)
{
    const char* pieces[] = {"Shelf B-12: ", "caf\xe9 beans, ", "lot 4471; ",   "Best before ",
                            "2025-06-30. ", "Net wt 250g ",    "(ground) ",    "ORIGIN: Peru ",
                            "#A7/x ",       "Store dry! ",     "price $4.99 ", "ref:[77] "};
    std::string s;
    for (size_t i = 0; s.size() < length; ++i) s += pieces[i % std::size(pieces)];
    s.resize(length);
    return s;
}

// A record listing: an upper-case field and a 36-digit serial on each line, which PDF417
// holds in 2000 bytes because numeric compaction carries the serials.
std::string RecordText(size_t length)
{
    std::string s;
    for (unsigned i = 0; s.size() < length; ++i) {
        s += "REC ";
        s += std::to_string(100000000000000000ull + i * 7919ull);
        s += std::to_string(900000000000000000ull - i * 104729ull);
        s += '\n';
    }
    s.resize(length);
    return s;
}

const std::string& Text(int which)
{
    static const std::string texts[] = {ShortText(), MixedText(300), RecordText(2000)};
    return texts[which];
}

Pdf417Symbol Request(const std::string& text)
{
    Pdf417Symbol symbol{};
    symbol.m_pszText = text.data();
    symbol.m_nTextLen = static_cast<int>(text.size());
    symbol.m_nOptions = 0; // sized by the aspect rule, level chosen from the data
    symbol.m_nColumns = 4;
    symbol.m_nRows = 6;
    symbol.m_fAspectRatio = 0.5f;
    symbol.m_fRowHeight = 3.0f;
    return symbol;
}

void Label(benchmark::State& state, const Pdf417Symbol& symbol)
{
    state.SetLabel(std::to_string(Text(static_cast<int>(state.range(0))).size()) + " bytes, " +
                   std::to_string(symbol.m_nColumns) + " x " + std::to_string(symbol.m_nRows) +
                   ", level " + std::to_string(symbol.m_nErrorLevel));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Text(static_cast<int>(state.range(0))).size()));
}

void BM_Quillon(benchmark::State& state)
{
    const std::string& text = Text(static_cast<int>(state.range(0)));
    const Pdf417Symbol request = Request(text);
    Pdf417Symbol symbol = request;
    for (auto _ : state) {
        symbol.m_nColumns = request.m_nColumns;
        symbol.m_nRows = request.m_nRows;
        symbol.m_nTextLen = request.m_nTextLen;
        symbol.m_pBits = nullptr;
        EncodePdf417(symbol);
        benchmark::DoNotOptimize(symbol.m_pBits);
        std::free(symbol.m_pBits);
    }
    if (symbol.m_nError != P417_OK) state.SkipWithError("encoding failed");
    Label(state, symbol);
}
BENCHMARK(BM_Quillon)->DenseRange(0, 2)->ArgName("text");

#ifdef QUILLON_HAVE_ZINT
void BM_Zint(benchmark::State& state)
{
    const std::string& text = Text(static_cast<int>(state.range(0)));
    Pdf417Symbol ours = Request(text);
    EncodePdf417(ours);
    std::free(ours.m_pBits);

    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = ours.m_nErrorLevel;
    symbol->option_2 = ours.m_nColumns;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    int result = 0;
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        result = ZBarcode_Encode(symbol, data, static_cast<int>(text.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    if (result >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
    state.SetLabel(std::to_string(text.size()) + " bytes, " + std::to_string(symbol->option_2) +
                   " x " + std::to_string(symbol->rows) + ", level " +
                   std::to_string(symbol->option_1));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    ZBarcode_Delete(symbol);
}
BENCHMARK(BM_Zint)->DenseRange(0, 2)->ArgName("text");
#endif

} // namespace

BENCHMARK_MAIN();
