#include "cli/GuiForPictures.h"

#include "cli/ImagePlugins.h"
#include "platform/files/FileNames.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

bool MayBeSvg(std::span<const std::uint8_t> head, const std::string& name)
{
    if (EndsWithIgnoringCase(name, ".svg") || EndsWithIgnoringCase(name, ".svgz")) return true;
    // The readers tell the format by content too: an SVG by any other name.
    const std::size_t got = std::min<std::size_t>(head.size(), 64);
    if (got >= 2 && head[0] == 0x1F && head[1] == 0x8B) return true;
    for (std::size_t i = 0; i < got; ++i) {
        if (std::isspace(head[i])) continue;
        return head[i] == '<';
    }
    return false;
}

} // namespace

void PrepareForPictureFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::uint8_t head[64] = {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    PrepareForPicture(std::span<const std::uint8_t>(head, static_cast<std::size_t>(file.gcount())),
                      path);
}

void PrepareForPicture(std::span<const std::uint8_t> head, const std::string& fileName)
{
    if (QCoreApplication::instance() || !MayBeSvg(head, fileName)) return;
    PrepareForFonts();
}

void PrepareForFonts()
{
    if (QCoreApplication::instance()) return;
    // The offscreen platform is a plugin too: Qt must find its plugins again.
    ShowImagePlugins();
    static int argc = 1;
    static char name[] = "quillon-cli";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept until the program ends, and never destroyed among the static objects at exit.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
