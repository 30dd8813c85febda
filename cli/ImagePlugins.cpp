/*
 * Keeps Qt's library paths out of reach until a picture needs a plugin, and tells from a file's
 * first bytes whether one is needed. The saved paths live in one function-local static, which is
 * the only state the two hide/show calls share.
 */
#include "cli/ImagePlugins.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <fstream>
#include <optional>

namespace {

// The paths Qt had before they were hidden.
std::optional<QStringList>& HiddenPaths()
{
    static std::optional<QStringList> paths;
    return paths;
}

} // namespace

void HideImagePlugins()
{
    // A second hide keeps the first saved paths; without this check they would be overwritten with
    // the empty list.
    if (HiddenPaths()) return;
    HiddenPaths() = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
}

void ShowImagePlugins()
{
    if (!HiddenPaths()) return;
    QCoreApplication::setLibraryPaths(*HiddenPaths());
    // The saved paths are cleared, so a later hide saves the current paths afresh.
    HiddenPaths().reset();
}

bool IsBuiltInPictureFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Eight bytes cover PNG's signature, the longest one checked. A missing or short file yields
    // fewer bytes, and the checks that need more bytes fail.
    std::uint8_t head[8] = {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    return IsBuiltInPicture(
        std::span<const std::uint8_t>(head, static_cast<std::size_t>(file.gcount())));
}

bool IsBuiltInPicture(std::span<const std::uint8_t> head)
{
    const std::size_t got = head.size();
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 8 && std::equal(kPng, kPng + 8, head.begin())) return true;
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') return true;
    // Netpbm: "P1" to "P6" and a blank.
    return got >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
           (head[2] == ' ' || head[2] == '\n' || head[2] == '\r' || head[2] == '\t');
}
