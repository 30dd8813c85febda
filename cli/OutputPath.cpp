#include "cli/OutputPath.h"

#include <unistd.h>

namespace {

const char* ExtensionOf(ScreenOutput kind)
{
    switch (kind) {
    case ScreenOutput::Document:
        return ".zel";
    case ScreenOutput::RawPanel:
        return ".bin";
    case ScreenOutput::Png:
        return ".png";
    case ScreenOutput::Pbm:
        return ".pbm";
    }
    return "";
}

} // namespace

bool CheckOutputPath(const std::string& path, std::initializer_list<ScreenOutput> accepted,
                     ScreenOutput& kind, std::string& error)
{
    const std::optional<ScreenOutput> found = OutputKindOf(path);
    bool allowed = false;
    for (const ScreenOutput a : accepted) allowed = allowed || (found && *found == a);
    if (!allowed) {
        std::string names;
        for (const ScreenOutput a : accepted)
            names += std::string(names.empty() ? "" : ", ") + ExtensionOf(a);
        error = path + ": the file name must end in one of " + names;
        return false;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = path + ": cannot write into " + folder;
        return false;
    }
    kind = *found;
    return true;
}
