#include "cli/GuiForPictures.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

bool MayBeSvg(const std::string& path)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto endsWith = [&lower](const std::string& ending) {
        return lower.size() >= ending.size() &&
               lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
    };
    if (endsWith(".svg") || endsWith(".svgz")) return true;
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
    static int argc = 1;
    static char name[] = "quillon-cli";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept until the program ends, and never destroyed among the static objects at exit.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
