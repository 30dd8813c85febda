#include "cli/GuiForPictures.h"

#include "platform/files/FileNames.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cctype>
#include <fstream>

namespace {

bool MayBeSvg(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".svg") || EndsWithIgnoringCase(path, ".svgz")) return true;
    // The readers tell the format by content too: an SVG by any other name.
    std::ifstream file(path, std::ios::binary);
    char head[64] = {};
    file.read(head, sizeof head);
    const std::streamsize got = file.gcount();
    if (got >= 2 && static_cast<unsigned char>(head[0]) == 0x1F &&
        static_cast<unsigned char>(head[1]) == 0x8B)
        return true;
    for (std::streamsize i = 0; i < got; ++i) {
        if (std::isspace(static_cast<unsigned char>(head[i]))) continue;
        return head[i] == '<';
    }
    return false;
}

} // namespace

void PrepareForPictureFile(const std::string& path)
{
    if (QCoreApplication::instance() || !MayBeSvg(path)) return;
    PrepareForFonts();
}

void PrepareForFonts()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quillon-cli";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept until the program ends, and never destroyed among the static objects at exit.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
