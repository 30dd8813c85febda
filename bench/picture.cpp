// Pictures onto the panel:
//   OneBit/<rule>        tone and dithering of a fitted 320 x 240 photograph, each rule;
//   JpegToPanel          a 4000 x 3000 JPEG file to the dithered panel picture, end to end
//                        (read, decode, fit, tone, Floyd-Steinberg), as the import does it;
//   ImageMagick          the same file through ImageMagick's
//                        `convert IN.jpg -resize 320x240 -dither FloydSteinberg -monochrome
//                        OUT.pbm`, a process each time, in the same run;
//   ImageMagickStartup   `convert -size 1x1 xc:white OUT.pbm`: what starting convert costs;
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

#include "picture/Dither.h"
#include "picture/PictureImport.h"
#include "tools/SyntheticPhoto.h"
#include "window/picture/ImportPictureDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QImageWriter>
#include <QSlider>
#include <QTemporaryDir>

#include <memory>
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

void BM_OneBit(benchmark::State& state, DitherMode mode)
{
    const GrayPicture& fitted = FittedPhoto();
    PictureOptions options;
    options.dither = mode;
    options.brightness = 10;
    options.contrast = 20;
    for (auto _ : state) {
        MonoPicture out = ConvertToOneBit(fitted, options);
        benchmark::DoNotOptimize(out.rows.data());
    }
    state.counters["pixels"] = fitted.width * fitted.height;
}

void BM_JpegToPanel(benchmark::State& state)
{
    std::size_t white = 0;
    for (auto _ : state) {
        PictureImport photo = PictureImport::Open(g_photoPath);
        const MonoPicture out = photo.Convert(PictureOptions{});
        if (out.width != 320 || out.height != 240) state.SkipWithError("wrong size");
        white = out.rows.size();
        benchmark::DoNotOptimize(out.rows.data());
    }
    benchmark::DoNotOptimize(white);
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
    for (auto _ : state)
        if (!Run(args)) state.SkipWithError("convert failed");
    state.counters["child_cpu_ms"] =
        (ChildCpuMs() - before) / static_cast<double>(state.iterations());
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
    benchmark::RegisterBenchmark("OneBit/threshold", BM_OneBit, DitherMode::Threshold)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OneBit/bayer", BM_OneBit, DitherMode::Bayer)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OneBit/floyd-steinberg", BM_OneBit, DitherMode::FloydSteinberg)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OneBit/atkinson", BM_OneBit, DitherMode::Atkinson)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("JpegToPanel", BM_JpegToPanel)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ImageMagick", BM_ImageMagick)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ImageMagickStartup", BM_ImageMagickStartup)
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
