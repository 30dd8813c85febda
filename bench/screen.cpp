// The screen model:
//   RenderLabel       RenderScreen of the label scripts/bench-cli renders (a PDF417 symbol, a
//                     QR Code, a text and a 320 x 240 picture), each item's symbol and picture
//                     kept from the first render, as a screen of the history renders again;
//   RenderLabelCold   the same label made anew at every render: the symbols encoded and the
//                     picture decoded and dithered (all `render` does in its process besides
//                     starting and writing the file);
//   ComposePreview    one QR Code item of a 300-character text (89 modules) drawn over a
//                     screen's kept pixels, as the window's repaint draws its preview;
//   StoreScreen       a screen stored with its pixels in a history already full (500), the
//                     oldest after the first giving way;
//   HistoryMemory     500 screens, each the one before with one text more, all over one
//                     picture of 10 MB: the heap the history holds (glibc's mallinfo2 before
//                     and after), measured once.
#include <benchmark/benchmark.h>

#include "screen/BitmapItems.h"
#include "screen/History.h"
#include "screen/ItemSymbols.h"
#include "screen/RenderScreen.h"
#include "tools/SyntheticPhoto.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

const std::vector<std::uint8_t>& LabelPhoto()
{
    static const std::vector<std::uint8_t> bytes = Encoded(SyntheticPhoto(320, 240), "PNG");
    return bytes;
}

std::string LongText()
{
    std::string text;
    for (int i = 0; text.size() < 300; ++i)
        text += "Shelf B-12: lot " + std::to_string(4471 + i) + "; ";
    text.resize(300);
    return text;
}

ItemRef Shared(Point at, ItemKind kind)
{
    return ShareItem(ScreenItem{at, Blend::Ink, std::move(kind)});
}

PictureItem Picture(const std::vector<std::uint8_t>& bytes, const char* name)
{
    PictureItem item;
    item.source = SharedValue<PictureSource>(PictureSource{name, bytes});
    return item;
}

// The label of scripts/bench-cli: render --pdf417 SN-2026-000123
// --qr https://zelmont.invalid/q/42 --text SN-2026-000123 --at 10,10 --image photo.png
Screen Label()
{
    Screen screen;
    screen.items.push_back(Shared({24, 190}, Pdf417Item{"SN-2026-000123", {}}));
    screen.items.push_back(Shared({118, 190}, QrItem{"https://zelmont.invalid/q/42", {}}));
    screen.items.push_back(Shared({10, 10}, TextItem{"SN-2026-000123"}));
    screen.items.push_back(Shared({0, 0}, Picture(LabelPhoto(), "photo.png")));
    return screen;
}

void RenderLabel(benchmark::State& state)
{
    const Screen label = Label();
    RenderScreen(label);
    for (auto _ : state) benchmark::DoNotOptimize(RenderScreen(label));
}
BENCHMARK(RenderLabel)->Unit(benchmark::kMicrosecond);

void RenderLabelCold(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(RenderScreen(Label()));
}
BENCHMARK(RenderLabelCold)->Unit(benchmark::kMicrosecond);

void ComposePreview(benchmark::State& state)
{
    const PanelFrame kept = RenderScreen(Label()).pixels;
    const ScreenItem preview{{118, 0}, Blend::Ink, QrItem{LongText(), {}}};
    PanelFrame pixels = kept;
    ComposeItem(pixels, preview);
    for (auto _ : state) {
        pixels = kept;
        benchmark::DoNotOptimize(ComposeItem(pixels, preview));
    }
}
BENCHMARK(ComposePreview)->Unit(benchmark::kMicrosecond);

// One item of each kind over kept pixels: what the window's repaint pays for the item it
// previews or holds waiting for "Commit".
std::vector<ScreenItem> EachKind()
{
    Bitmap file(200, 150, 1);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if ((x / 7 + y / 5) % 2)
                file.Row(y)[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    ZelDocument document;
    document.status = LoadStatus::Loaded;
    document.header.right = 320;
    document.header.bottom = 240;
    document.packed.assign(kPanelFrameBytes, 0x5A);
    return {
        ScreenItem{{24, 190}, Blend::Ink, Pdf417Item{LongText(), {}}},
        ScreenItem{{118, 0}, Blend::Ink, QrItem{LongText(), {}}},
        ScreenItem{{10, 175}, Blend::Ink, ItfItem{"0123456789012345678901", {}}},
        ScreenItem{{10, 10}, Blend::Ink, TextItem{"SN-2026-000123 lot 42"}},
        ScreenItem{{0, 0}, Blend::Ink, Picture(LabelPhoto(), "photo.png")},
        ScreenItem{{0, 0}, Blend::Ink, DocumentItem(document)},
        ScreenItem{{60, 40}, Blend::Ink, BitmapFileItem(file)},
        ScreenItem{{20, 20}, Blend::Ink, FigureItem{FigureShape::FilledRectangle, {200, 150}}},
        ScreenItem{{118, 0}, Blend::Opaque, QrItem{LongText(), {}}},
    };
}

void ComposeKind(benchmark::State& state)
{
    const ScreenItem item = EachKind()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(ItemKindName(item)) +
                   (item.blend == Blend::Opaque ? ", opaque" : ""));
    const PanelFrame kept = RenderScreen(Label()).pixels;
    PanelFrame pixels = kept;
    ComposeItem(pixels, item);
    for (auto _ : state) {
        pixels = kept;
        benchmark::DoNotOptimize(ComposeItem(pixels, item));
    }
}
BENCHMARK(ComposeKind)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void StoreScreen(benchmark::State& state)
{
    History history;
    const Screen label = Label();
    const PanelFrame pixels = RenderScreen(label).pixels;
    for (int i = 0; i < History::kCapacity; ++i) history.Store(label, pixels);
    for (auto _ : state) history.Store(label, pixels);
}
BENCHMARK(StoreScreen)->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void HistoryMemory(benchmark::State& state)
{
    // A picture file of 10 MB: a photograph of 2000 x 1750 pixels as an uncompressed bitmap.
    const std::vector<std::uint8_t> file = Encoded(SyntheticPhoto(2000, 1750), "BMP");
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::size_t after = 0;
        {
            History history;
            Screen screen = Screen{}.With(Shared({0, 0}, Picture(file, "photo.bmp")));
            history.Store(screen);
            for (int n = 2; n <= History::kCapacity; ++n) {
                screen = screen.With(
                    Shared({0, (n % 24) * 10}, TextItem{"screen " + std::to_string(n)}));
                history.Store(screen, *history.Newest()->pixels);
            }
            after = HeapInUse();
            state.counters["screens"] = history.Count();
            state.counters["items_in_last"] =
                static_cast<double>(history.Newest()->screen.items.size());
        }
        state.counters["picture_MB"] = static_cast<double>(file.size()) / 1e6;
        state.counters["history_MB"] = static_cast<double>(after - before) / 1e6;
        state.counters["pixels_MB"] =
            History::kCapacity * static_cast<double>(kPanelFrameBytes) / 1e6;
    }
}
BENCHMARK(HistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
