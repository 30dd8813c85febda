// Pictures onto the panel:
//   OneBit/<rule>        tone and dithering of a fitted 320 x 240 photograph, each rule, and
//                        the error diffusions walked serpentine, and Floyd-Steinberg after
//                        sharpening in linear light;
//   ImageMagick          a 4000 x 3000 JPEG file through ImageMagick's
//                        `convert IN.jpg -resize 320x240 -dither FloydSteinberg -monochrome
//                        OUT.pbm`, a process each time, in the same run;
//   ImageMagickStartup   `convert -size 1x1 xc:white OUT.pbm`: what starting convert costs;
//   JpegToPanel          the same file to the dithered panel picture, end to end (read,
//                        decode, fit, tone, Floyd-Steinberg), as the import does it; its
//                        counters times_convert_wall and times_convert_cpu are how many times
//                        faster than ImageMagick's run above it is;
//   JpegToPanel/100x75   the same to a target size of 100 x 75 (decoded at an eighth);
//   JpegWholeDecode      the same as JpegToPanel with the decoder's own scaling left out:
//                        all 12 megapixels decoded, then averaged down;
//   PreviewUpdate        one live update of the "Import Picture" dialog while a slider
//                        moves, with that photograph loaded (on Qt's offscreen platform);
//   PreviewFitChange     the dialog switching between "fit" and "fill" (the same decoded
//                        picture for a 4:3 photograph, fitted again each time);
//   PreviewOriginal      switching between "fit" and "original", which decodes the photograph
//                        again: whole for "original", at a quarter of its size for "fit".
// The photograph is drawn by code (tools/SyntheticPhoto) and saved at JPEG quality 90.
// ImageMagick is /usr/bin/convert, or the program QUILLON_CONVERT names; without it those
// two benchmarks are skipped.
#include <benchmark/benchmark.h>

#include "picture/AreaScale.h"
#include "picture/Dither.h"
#include "picture/FitGeometry.h"
#include "picture/PictureImport.h"
#include "tools/SyntheticPhoto.h"
#include "window/picture/ImportPictureDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImageWriter>
#include <QSlider>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

QTemporaryDir* g_dir = nullptr;
std::string g_photoPath;
// ImageMagick's last measured run: wall and CPU time of one conversion, in milliseconds.
double g_convertWallMs = 0;
double g_convertCpuMs = 0;

std::string ConvertProgram()
{
    const QByteArray chosen = qgetenv("QUILLON_CONVERT");
    return chosen.isEmpty() ? "/usr/bin/convert" : chosen.toStdString();
}

// Runs a program with arguments and waits for it; false when it could not run or failed.
bool Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const GrayPicture& FittedPhoto()
{
    static PictureImport photo = PictureImport::Open(g_photoPath);
    return photo.Fitted(FitMode::Fill);
}

void BM_OneBit(benchmark::State& state, PictureOptions options)
{
    const GrayPicture& fitted = FittedPhoto();
    options.brightness = 10;
    options.contrast = 20;
    for (auto _ : state) {
        MonoPicture out = ConvertToOneBit(fitted, options);
        benchmark::DoNotOptimize(out.rows.data());
    }
    state.counters["pixels"] = fitted.width * fitted.height;
}

PictureOptions Dithered(DitherMode mode, bool serpentine = false)
{
    PictureOptions options;
    options.dither = mode;
    options.serpentine = serpentine;
    return options;
}

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double WallMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BM_JpegToPanel(benchmark::State& state, PictureSize size)
{
    PictureOptions options;
    options.size = size;
    const int width = size.kind == SizeKind::Pixels ? size.width : 320;
    const int height = size.kind == SizeKind::Pixels ? size.height : 240;
    const double wall0 = WallMs();
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        PictureImport photo = PictureImport::Open(g_photoPath, options);
        const MonoPicture out = photo.Convert(options);
        if (out.width != width || out.height != height) state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(out.rows.data());
    }
    const double n = static_cast<double>(state.iterations());
    const double wall = (WallMs() - wall0) / n;
    const double cpu = (ProcessCpuMs() - cpu0) / n;
    if (size.kind == SizeKind::Panel && g_convertWallMs > 0) {
        state.counters["times_convert_wall"] = g_convertWallMs / wall;
        state.counters["times_convert_cpu"] = g_convertCpuMs / cpu;
    }
}

// What the import would cost if the decoder did not scale: every pixel decoded, then
// averaged down as the import averages.
void BM_JpegWholeDecode(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes = [] {
            QFile f(QString::fromStdString(g_photoPath));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const std::span<const std::uint8_t> data(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size()));
        const PictureProbe probe = ProbePicture(data, "photo.jpg");
        const DecodedPicture whole = DecodePicture(data, probe, DecodePlan{});
        const GrayPicture gray = GrayFromImage(whole.image);
        const MonoPicture out = ConvertToOneBit(
            ScaleToFit(gray, ComputeFit(gray.width, gray.height, FitMode::Fit)), PictureOptions{});
        if (out.width != 320 || out.height != 240) state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(out.rows.data());
    }
}

// CPU time used by the programs run so far, user and system, in milliseconds.
double ChildCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs the program once an iteration; the counter child_cpu_ms is its CPU time (all its
// threads), which the benchmark's own CPU column does not see.
void RunEachIteration(benchmark::State& state, const std::vector<std::string>& args)
{
    if (!Run(args)) {
        state.SkipWithError("ImageMagick's convert did not run");
        return;
    }
    const double before = ChildCpuMs();
    const double wall0 = WallMs();
    for (auto _ : state)
        if (!Run(args)) state.SkipWithError("convert failed");
    const double n = static_cast<double>(state.iterations());
    state.counters["child_cpu_ms"] = (ChildCpuMs() - before) / n;
    if (args.size() > 2 && args[1] == g_photoPath) {
        g_convertWallMs = (WallMs() - wall0) / n;
        g_convertCpuMs = (ChildCpuMs() - before) / n;
    }
}

void BM_ImageMagick(benchmark::State& state)
{
    const std::string out = g_dir->filePath("magick.pbm").toStdString();
    RunEachIteration(state, {ConvertProgram(), g_photoPath, "-resize", "320x240", "-dither",
                             "FloydSteinberg", "-monochrome", out});
}

void BM_ImageMagickStartup(benchmark::State& state)
{
    const std::string out = g_dir->filePath("blank.pbm").toStdString();
    RunEachIteration(state, {ConvertProgram(), "-size", "1x1", "xc:white", out});
}

std::unique_ptr<ImportPictureDialog> ShownDialog()
{
    auto dialog =
        std::make_unique<ImportPictureDialog>(PictureImport::Open(g_photoPath), PictureOptions{});
    dialog->show();
    QApplication::processEvents();
    return dialog;
}

void BM_PreviewUpdate(benchmark::State& state)
{
    auto dialog = ShownDialog();
    QSlider* slider = dialog->BrightnessSlider();
    int step = 0;
    for (auto _ : state) {
        // Back and forth, as a dragged slider goes; the update includes painting the two
        // pictures on the screen (here the offscreen platform's).
        slider->setValue((step++ % 40) - 20);
        dialog->repaint();
        benchmark::DoNotOptimize(dialog->Result().rows.data());
    }
}

void BM_PreviewFitChange(benchmark::State& state)
{
    auto dialog = ShownDialog();
    QComboBox* fit = dialog->FitBox();
    int step = 0;
    for (auto _ : state) {
        fit->setCurrentIndex(++step % 2); // fit, fill, fit, ...
        dialog->repaint();
        benchmark::DoNotOptimize(dialog->Result().rows.data());
    }
}

void BM_PreviewOriginal(benchmark::State& state)
{
    auto dialog = ShownDialog();
    QComboBox* fit = dialog->FitBox();
    int step = 0;
    for (auto _ : state) {
        fit->setCurrentIndex(++step % 2 ? 3 : 0); // original, fit, original, ...
        dialog->repaint();
        benchmark::DoNotOptimize(dialog->Result().rows.data());
    }
}

void Register()
{
    for (const auto& [name, options] : std::vector<std::pair<const char*, PictureOptions>>{
             {"OneBit/threshold", Dithered(DitherMode::Threshold)},
             {"OneBit/bayer", Dithered(DitherMode::Bayer)},
             {"OneBit/floyd-steinberg", Dithered(DitherMode::FloydSteinberg)},
             {"OneBit/atkinson", Dithered(DitherMode::Atkinson)},
             {"OneBit/floyd-steinberg-serpentine", Dithered(DitherMode::FloydSteinberg, true)},
             {"OneBit/atkinson-serpentine", Dithered(DitherMode::Atkinson, true)},
         })
        benchmark::RegisterBenchmark(name, BM_OneBit, options)->Unit(benchmark::kMicrosecond);
    PictureOptions sharpened = Dithered(DitherMode::FloydSteinberg);
    sharpened.sharpen = 100;
    sharpened.linear = true;
    benchmark::RegisterBenchmark("OneBit/sharpen-linear", BM_OneBit, sharpened)
        ->Unit(benchmark::kMicrosecond);
    // ImageMagick first, so that JpegToPanel can say how it compares in the same run.
    benchmark::RegisterBenchmark("ImageMagick", BM_ImageMagick)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ImageMagickStartup", BM_ImageMagickStartup)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("JpegToPanel", BM_JpegToPanel, PictureSize{})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("JpegToPanel/100x75", BM_JpegToPanel,
                                 PictureSize{SizeKind::Pixels, 100, 75, 100})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("JpegWholeDecode", BM_JpegWholeDecode)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PreviewUpdate", BM_PreviewUpdate)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PreviewFitChange", BM_PreviewFitChange)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PreviewOriginal", BM_PreviewOriginal)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QTemporaryDir dir;
    g_dir = &dir;
    g_photoPath = dir.filePath("photo.jpg").toStdString();
    QImageWriter writer(QString::fromStdString(g_photoPath), "jpeg");
    writer.setQuality(90);
    if (!writer.write(SyntheticPhoto(4000, 3000))) return 1;
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
