// The emulated USB tests run under umockdev's preload library, which redirects /sys, /dev
// and the ioctls on emulated nodes into the testbed. The program puts itself under it (as
// umockdev-wrapper would), so that ctest and a developer can start it as it is.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_ASAN 1
#endif
#endif

extern "C" void __asan_init() __attribute__((weak));

namespace {

// The preload list: AddressSanitizer's runtime must come before any other preloaded library.
std::string PreloadList()
{
    std::string list;
#ifdef QUILLON_ASAN
    Dl_info info{};
    // A shared runtime only (gcc's); a runtime linked into the program comes first anyway.
    if (&__asan_init && dladdr(reinterpret_cast<void*>(&__asan_init), &info) && info.dli_fname &&
        std::strstr(info.dli_fname, "asan") && std::strstr(info.dli_fname, ".so"))
        list = std::string(info.dli_fname) + ":";
#endif
    list += "libumockdev-preload.so.0";
    if (const char* old = std::getenv("LD_PRELOAD"); old && *old) list += std::string(":") + old;
    return list;
}

// Loaded before the program started, as LD_PRELOAD does it.
bool PreloadLoaded()
{
    return dlopen("libumockdev-preload.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (!PreloadLoaded()) {
        if (std::getenv("QUILLON_UMOCKDEV_REEXEC")) {
            std::fprintf(stderr, "umockdev's preload library could not be loaded\n");
            return 1;
        }
        setenv("QUILLON_UMOCKDEV_REEXEC", "1", 1);
        setenv("LD_PRELOAD", PreloadList().c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
