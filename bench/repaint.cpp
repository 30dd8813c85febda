// The main window's repaint on Qt's offscreen platform: the whole composition with every
// layer on (a loaded bitmap file, the panel bitmap, the QR preview of a 300-character text,
// a figure just drawn stored as a new screen, the segment frame), each barcode and text
// preview alone, and the zoom window's view. Heap allocations made while a repaint runs
// are counted after a first repaint has set everything up; libqrencode's share is measured
// by encoding the same text on its own.
#include "bench/HeapCounter.h"

#include <benchmark/benchmark.h>

#include "barcode/Barcode.h"
#include "barcode/Placement.h"
#include "panel/PanelFormats.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompts.h"
#include "window/segments/CZoomDlg.h"
#include "window/shell/CQuillonDlg.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <qrencode.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The layers a repaint draws.
enum Layer : unsigned
{
    kPanelBitmap = 1u << 0,
    kBitmapFile = 1u << 1,
    kQrPreview = 1u << 2,
    kPendingFigure = 1u << 3,
    kSegmentFrame = 1u << 4,
    kPdf417Preview = 1u << 5,
    kItfPreview = 1u << 6,
    kTextPreview = 1u << 7,
    kFullHistory = 1u << 8, // every slot of the screen history in use
    // Text mode's preview of a 100-character, three-line text in DejaVu Sans at 16 px.
    kTrueTypeText = 1u << 9,
};
constexpr unsigned kEveryLayer =
    kPanelBitmap | kBitmapFile | kQrPreview | kPendingFigure | kSegmentFrame;

// Words in both cases, punctuation, numbers and a Latin-1 letter, as a label would carry.
std::string MixedText(std::size_t length)
{
    const char* pieces[] = {"Shelf B-12: ", "caf\xe9 beans, ", "lot 4471; ",   "Best before ",
                            "2025-06-30. ", "Net wt 250g ",    "(ground) ",    "ORIGIN: Peru ",
                            "#A7/x ",       "Store dry! ",     "price $4.99 ", "ref:[77] "};
    std::string s;
    for (std::size_t i = 0; s.size() < length; ++i) s += pieces[i % std::size(pieces)];
    s.resize(length);
    return s;
}

const std::string& QrText()
{
    static const std::string text = MixedText(300);
    return text;
}

// 100 characters on three lines, as a price label might carry them.
std::string ThreeLines()
{
    static constexpr const char kLines[] = "Shelf B-12 caf\xc3\xa9 beans 250 g\n"
                                           "Best before 2027-06-30, lot 4471\n"
                                           "Price $4.99 per pack; from Cusco, Peru";
    static_assert(sizeof kLines - 1 == 100, "the text has 100 characters");
    return kLines;
}

// A main window as the program shows it, with prompts that answer nothing and settings in a
// folder of its own.
class Window
{
public:
    Window()
        : m_settings(std::make_unique<SettingsStore>(m_dir.filePath("quillon.ini").toStdString()))
    {
        DialogServices services;
        services.prompts = &m_prompts;
        services.settings = m_settings.get();
        dlg = std::make_unique<CQuillonDlg>(services);
        dlg->Create();
        dlg->show();
        QApplication::processEvents();
        m_bitmapPath = m_dir.filePath("picture.bmp").toStdString();
        QImage picture(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, ((x / 5 + y / 3) % 3) ? 0xFFFFFFu : 0x000000u);
        picture.save(QString::fromStdString(m_bitmapPath), "BMP");
    }
    ~Window()
    {
        if (dlg->Zoom().m_pZoomDlg) dlg->OnClickedButtonEditZoomSeg();
        // Before the prompts and the settings it uses.
        dlg.reset();
    }

    // Sets the window up to draw the layers given, from an empty history, and runs the
    // first repaint (which starts the history and sizes every scratch buffer).
    void Prepare(unsigned layers)
    {
        CQuillonDlg& d = *dlg;
        m_figure = false;
        d.Screens().m_history.Clear();
        d.Files().m_bSegmentLoaded = 0;
        d.Tools().m_nTool = 0;

        d.Placement().m_nMode = kModeTool;
        d.Placement().SetTextModeFormat({});
        d.Placement().SetTextOfMode({});
        if (layers & kQrPreview) {
            d.Placement().m_nMode = kModeQrCode;
            d.Placement().m_strBarcodeText = QrText();
        } else if (layers & kPdf417Preview) {
            d.Placement().m_nMode = kModePdf417;
            d.Placement().m_strBarcodeText = QrText();
            d.Placement().TakeSymbolOf(QrText());
        } else if (layers & kItfPreview) {
            d.Placement().m_nMode = kModeItf;
            d.Placement().m_strBarcodeText = "0123456789012345678901";
        } else if (layers & kTrueTypeText) {
            d.Placement().m_nMode = kModeText;
            d.Placement().SetTextModeFormat({FontChoice::Installed("DejaVu Sans", 16), {}});
            d.Placement().SetTextOfMode(ThreeLines());
        } else if (layers & kTextPreview) {
            d.Placement().m_nMode = kModeText;
            d.Placement().m_strBarcodeText = "Quillon panel 0042, shelf B-12";
        }
        const char* coords =
            d.Placement().Mode() == kModeTool ? "40, 30" : DefaultCoords(d.Placement().Mode());
        d.Placement().m_strCoords = coords;

        d.Files().m_bShowPanelBitmap = (layers & kPanelBitmap) ? 1 : 0;
        for (int y = 0; y < d.m_panelBitmap.Height(); ++y)
            for (int i = 0; i < d.m_panelBitmap.Stride(); ++i)
                d.m_panelBitmap.Row(y)[i] = (y % 40 < 4 || i == 3) ? 0x00 : 0xFF;

        d.Files().m_strImagePath = (layers & kBitmapFile) ? m_bitmapPath : std::string();
        d.Files().m_bBitmapLoaded = (layers & kBitmapFile) ? 1 : 0;

        d.Zoom().m_bZoomActive = (layers & kSegmentFrame) ? 1 : 0;
        d.Zoom().m_strZoomCoords = "200, 100";

        m_layers = layers;
        d.UpdateData(false);
        Arm();
        Repaint(d);
        if (layers & kFullHistory) {
            while (d.Screens().Count() < History::kCapacity)
                d.Screens().m_history.Store(*d.Screens().m_history.Newest());
        }
        // Each later repaint starts from the history this one leaves. A second repaint
        // brings the controls (the count of stored screens) to what every later one writes.
        m_baseScreens = d.Screens().Count();
        Arm();
        Repaint(d);
    }

    // The repaint a mouse release makes: the figure drawn stored first (when one is armed),
    // then the window brought up to date and painted.
    void Repaint(CQuillonDlg& d)
    {
        if (std::exchange(m_figure, false))
            d.Screens().StoreFigure(
                FigureBetween(FigureShape::FilledRectangle, {60, 60}, {140, 90}));
        d.FollowCanvas();
        d.OnPaint();
    }

    // What a repaint with a figure changes is put back before the next one: the stored
    // screen is dropped (so the history keeps its length), a new figure is armed and the
    // bitmap file waits again.
    void Arm()
    {
        CQuillonDlg& d = *dlg;
        if (!(m_layers & kPendingFigure)) return;
        while (d.Screens().Count() > m_baseScreens && m_baseScreens > 0)
            d.Screens().m_history.RollBack();
        d.FollowCanvas(); // the canvas holds the newest screen again, as after a roll back
        m_figure = true;
        if (m_layers & kBitmapFile) d.Files().m_bBitmapLoaded = 1;
    }

    bool Rearms() const { return (m_layers & kPendingFigure) != 0; }

    std::unique_ptr<CQuillonDlg> dlg;

private:
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    std::unique_ptr<SettingsStore> m_settings;
    std::string m_bitmapPath;
    unsigned m_layers = 0;
    int m_baseScreens = 0;
    bool m_figure = false;
};

std::unique_ptr<Window> g_window;

void ReportHeap(benchmark::State& state, const HeapTotals& totals)
{
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["new"] = benchmark::Counter(static_cast<double>(totals.news), average);
    if (kHeapCountsMalloc)
        state.counters["heap"] = benchmark::Counter(static_cast<double>(totals.mallocs), average);
}

// One repaint of the window: the figure armed stored, the history and canvas brought up to
// date, the composition of the canvas. Kept out of line so that a profiler can count exactly
// the measured repaints (valgrind --toggle-collect=RepaintOnce).
[[gnu::noinline]] void RepaintOnce(Window& window)
{
    window.Repaint(*window.dlg);
}

// One repaint per iteration.
void BM_Repaint(benchmark::State& state, unsigned layers)
{
    Window& window = *g_window;
    window.Prepare(layers);
    if (layers & kTrueTypeText) {
        const std::optional<ScreenItem> preview = window.dlg->Placement().PreviewItem();
        const auto* text = preview ? std::get_if<TextItem>(&preview->kind) : nullptr;
        if (!text || text->font.IsBuiltIn() || text->text != ThreeLines()) {
            state.SkipWithError("the preview is not the text in DejaVu Sans");
            return;
        }
    }
    HeapTotals totals;
    for (auto _ : state) {
        if (window.Rearms()) {
            state.PauseTiming();
            window.Arm();
            state.ResumeTiming();
        }
        HeapCount count(totals);
        RepaintOnce(window);
    }
    ReportHeap(state, totals);
    // The figure must really have been stored at every repaint.
    if (window.Rearms() && window.dlg->Screens().Count() <= 1)
        state.SkipWithError("no screen was stored");
}

// libqrencode alone: the symbol the QR preview makes of the same text, made and freed.
void BM_QrEncodeOnly(benchmark::State& state)
{
    HeapTotals totals;
    int width = 0;
    for (auto _ : state) {
        HeapCount count(totals);
        QRcode* code = QRcode_encodeString(QrText().c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
        if (!code) {
            state.SkipWithError("libqrencode made no symbol");
            break;
        }
        width = code->width;
        QRcode_free(code);
    }
    state.SetLabel("version " + std::to_string((width - 17) / 4) + ", " + std::to_string(width) +
                   " modules");
    ReportHeap(state, totals);
}

// The zoom window's view: its frame and the 32 x 32 segment of the window magnified eight
// times into 256 x 256 pixels.
void BM_ZoomView(benchmark::State& state)
{
    Window& window = *g_window;
    window.Prepare(kSegmentFrame);
    CQuillonDlg& d = *window.dlg;
    if (!d.Zoom().m_pZoomDlg) d.OnClickedButtonEditZoomSeg();
    if (!d.Zoom().m_pZoomDlg) {
        state.SkipWithError("the zoom window did not open");
        return;
    }
    window.Repaint(d);
    d.Zoom().m_pZoomDlg->OnPaint();
    HeapTotals totals;
    for (auto _ : state) {
        HeapCount count(totals);
        d.Zoom().m_pZoomDlg->OnPaint();
    }
    ReportHeap(state, totals);
    d.OnClickedButtonEditZoomSeg();
}

// The handlers' "invalidate and update" on the shown window: the composition and Qt
// painting the whole dialog, its controls included, into the offscreen backing store.
void BM_RedrawWindowShown(benchmark::State& state)
{
    Window& window = *g_window;
    window.Prepare(kEveryLayer & ~kPendingFigure);
    HeapTotals totals;
    for (auto _ : state) {
        HeapCount count(totals);
        window.dlg->RedrawWindow();
    }
    ReportHeap(state, totals);
}

// A drag of the placed QR symbol across the canvas: one mouse move an iteration, through
// the dialog's mouse handler, back and forth over 200 pixels. The first 60 characters of the
// text make a symbol (version 6, 164 pixels square) that can travel.
void BM_PlacementDragMove(benchmark::State& state)
{
    Window& window = *g_window;
    window.Prepare(kQrPreview);
    CQuillonDlg& d = *window.dlg;
    d.Placement().m_strBarcodeText = QrText().substr(0, 60);
    d.Placement().m_strCoords = "0, 0";
    d.UpdateData(false);
    window.Repaint(d);
    const std::optional<Rect> area = d.Placement().PlacedItemArea();
    if (!area) {
        state.SkipWithError("no placed symbol");
        return;
    }
    const Point grip{area->left + 5, area->top + 5};
    d.Tools().OnLButtonDown(MK_LBUTTON, grip);
    if (!d.Placement().Dragging()) {
        state.SkipWithError("the press did not take the symbol");
        return;
    }
    HeapTotals totals;
    int step = 0;
    for (auto _ : state) {
        const int x = grip.x + std::abs(200 - (step++ % 400));
        HeapCount count(totals);
        d.Tools().OnMouseMove(MK_LBUTTON, {x, grip.y});
    }
    d.Tools().OnLButtonUp(0, grip);
    ReportHeap(state, totals);
}

void Register()
{
    const auto add = [](const char* name, unsigned layers) {
        benchmark::RegisterBenchmark(name, BM_Repaint, layers)->Unit(benchmark::kMicrosecond);
    };
    add("Repaint/every_layer", kEveryLayer);
    add("Repaint/no_layer", 0);
    add("Repaint/panel_bitmap", kPanelBitmap);
    add("Repaint/bitmap_file", kBitmapFile);
    add("Repaint/pending_figure", kPendingFigure);
    add("Repaint/pending_figure_full_history", kPendingFigure | kFullHistory);
    add("Repaint/segment_frame", kSegmentFrame);
    add("Repaint/pdf417_preview", kPdf417Preview);
    add("Repaint/qr_preview", kQrPreview);
    add("Repaint/itf_preview", kItfPreview);
    add("Repaint/text_preview", kTextPreview);
    // Every layer with Text mode's preview in place of the QR preview: the built-in font's
    // one line, and three lines in an installed font.
    add("Repaint/every_layer_builtin_text", (kEveryLayer & ~kQrPreview) | kTextPreview);
    add("Repaint/every_layer_truetype_text", (kEveryLayer & ~kQrPreview) | kTrueTypeText);
    benchmark::RegisterBenchmark("QrEncodeOnly", BM_QrEncodeOnly)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlacementDragMove", BM_PlacementDragMove)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ZoomView", BM_ZoomView)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RedrawWindowShown", BM_RedrawWindowShown)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_window = std::make_unique<Window>();
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
