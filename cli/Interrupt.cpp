#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// The first signal that came; 0 for none.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void OnSignal(int signal)
{
    // Told once: a second signal does not cut the exchange under way short either.
    int none = 0;
    if (!g_signal.compare_exchange_strong(none, signal)) return;
    static const char kNote[] =
        "\nquillon-cli: interrupted; finishing the exchange under way, then stopping\n";
    // write() is safe in a handler; nothing can be done about a failure here (after a
    // hang-up the terminal may be gone).
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
}

} // namespace

void InstallInterruptHandler()
{
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: a wait on the link must not end early.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Interrupted()
{
    return g_signal.load() != 0;
}

int InterruptedExitCode()
{
    const int signal = g_signal.load();
    return 128 + (signal != 0 ? signal : SIGINT);
}

const char* InterruptedWord()
{
    switch (g_signal.load()) {
    case SIGTERM:
        return "terminated";
    case SIGHUP:
        return "hung up";
    default:
        return "interrupted";
    }
}

void SetInterrupted(bool interrupted, int signal)
{
    g_signal.store(interrupted ? (signal != 0 ? signal : SIGINT) : 0);
}
