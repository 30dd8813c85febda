#include "cli/PicturesModule.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>

// Programs that link the module's code themselves (the tests) have the table at hand; the
// program itself does not, and opens the module.
extern "C" const CliPictures* QuillonCliPictures() __attribute__((weak));

namespace {

constexpr const char* kModuleFile = "libquillon-cli-pictures.so";

struct Opened
{
    const CliPictures* table = nullptr;
    std::string error;
};

Opened Open()
{
    Opened opened;
    if (QuillonCliPictures) {
        opened.table = QuillonCliPictures();
        return opened;
    }
    const std::string path = PicturesModulePath();
    if (path.empty()) {
        opened.error = "the picture module cannot be found: the program's own folder is unknown";
        return opened;
    }
    // Every symbol now, so that a module that does not fit fails here and not in a command.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        opened.error = "the picture module cannot be opened: " + std::string(why ? why : path);
        return opened;
    }
    using TableFunction = const CliPictures* (*)();
    const auto get = reinterpret_cast<TableFunction>(::dlsym(handle, "QuillonCliPictures"));
    const CliPictures* table = get ? get() : nullptr;
    if (!table || table->interface != kCliPicturesInterface ||
        std::strcmp(table->programVersion, QUILLON_VERSION) != 0) {
        opened.error = path + ": not the picture module of quillon-cli " QUILLON_VERSION;
        ::dlclose(handle);
        return opened;
    }
    table->start();
    opened.table = table;
    return opened;
}

} // namespace

std::string PicturesModulePath()
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || !program.is_absolute()) return {};
    return (program.parent_path() / QUILLON_CLI_MODULE_DIR / kModuleFile)
        .lexically_normal()
        .string();
}

int RunPicturesCommand(CommandRun& run, int (*CliPictures::*command)(CommandRun&))
{
    // Opened once; the program keeps it until it ends.
    static const Opened opened = Open();
    if (!opened.table) return run.report.Fail(kExitBoardFailed, opened.error);
    return (opened.table->*command)(run);
}
