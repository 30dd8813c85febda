#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnInterrupt(int)
{
    // Told once: pressing again does not cut the exchange under way short either.
    if (g_interrupted.exchange(true)) return;
    static const char kNote[] =
        "\nquillon-cli: interrupted; finishing the exchange under way, then stopping\n";
    // write() is safe in a handler; nothing can be done about a failure here.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
}

} // namespace

void InstallInterruptHandler()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: a wait on the link must not end early.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted()
{
    return g_interrupted.load();
}

void SetInterrupted(bool interrupted)
{
    g_interrupted.store(interrupted);
}
