#pragma once
// Joins two terminal ends with a thread that copies bytes both ways as they come: the
// pseudo-terminal umockdev makes for an emulated ttyUSB node, and a served simulated board's
// own terminal (which keeps the wire time). The relay adds no time of its own.
#include <atomic>
#include <thread>

class TerminalRelay
{
public:
    TerminalRelay(int a, int b);
    ~TerminalRelay();
    TerminalRelay(const TerminalRelay&) = delete;
    TerminalRelay& operator=(const TerminalRelay&) = delete;

private:
    int m_a;
    int m_b;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
