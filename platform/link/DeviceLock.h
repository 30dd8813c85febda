#pragma once
// One program at a board at a time. Two programs that talk to one board at once interleave
// their packets and both fail; a program that opens the bridge through libftdi while another
// has its ttyUSB open even takes the serial driver away from it. So before a driver opens a
// board it takes an exclusive lock (flock) on the one file that stands for that board,
// whichever driver reaches it:
//   - libftdi: the bridge's USB device node, /dev/bus/usb/BBB/DDD;
//   - the serial driver on a ttyUSB device: the USB device node of its USB parent, found
//     through sysfs (the same file libftdi locks);
//   - any other terminal (a pseudo-terminal, a serial port without USB): the terminal
//     itself (a symbolic link to it locks the same file: a flock belongs to the file).
// The simulated board inside the program has no lock.
//
// The locks are a link object's own (DeviceLocks, one in each LinkContext): two link objects
// of one program at one board are two programs as far as the lock goes, so that boards served
// on threads of their own share nothing.
//
// A lock lasts while the link is open. A DeviceLockScope keeps every lock taken through its
// link object while it lives until it ends, so that a command that opens the link many times (a
// font download opens it once a glyph) or runs several exchanges (a send and its CRC check) keeps
// the board to itself throughout. A lock another program holds is waited for as long as the
// innermost scope allows (without a scope, not at all); after that the open fails as busy. A file
// that cannot be opened for the lock (no right to read it) gives no lock, and the open goes on
// without one, as it would have before.
//
// The lock is an ordinary flock: a script can hold a board with flock(1) on the same file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DeviceLockScope;

// A lock this link object holds; released when the last holder lets it go.
class DeviceLock
{
public:
    DeviceLock(std::string node, int fd) : m_node(std::move(node)), m_fd(fd) {}
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // The file's path as it was first locked.
    const std::string& Node() const { return m_node; }

private:
    std::string m_node;
    int m_fd;
};

// How taking a lock ended.
struct DeviceLockTaken
{
    std::shared_ptr<DeviceLock> lock; // null when busy or when the file cannot be locked
    bool busy = false;                // another program holds it (and kept it past the wait)
};

// The locks one link object holds, its scopes, and whether its last open found the board busy.
class DeviceLocks
{
public:
    DeviceLocks() = default;
    DeviceLocks(const DeviceLocks&) = delete;
    DeviceLocks& operator=(const DeviceLocks&) = delete;

    // Takes the lock on the file at node for the device about to be opened; a lock these
    // locks hold already is shared. A busy lock is noted for Busy.
    DeviceLockTaken Lock(const std::string& node);

    // Whether the last open of the link failed because another program holds the board, and
    // the file it holds. The link forgets it at every open.
    bool Busy() const { return m_busy; }
    const std::string& BusyNode() const { return m_busyNode; }
    void ForgetBusy();

private:
    friend class DeviceLockScope;

    // A file as the kernel knows it: a symbolic link and the file it names are one board.
    using FileId = std::pair<unsigned long long, unsigned long long>;

    std::map<FileId, std::weak_ptr<DeviceLock>> m_held;
    DeviceLockScope* m_innermost = nullptr;
    bool m_busy = false;
    std::string m_busyNode;
};

// Keeps the locks taken through locks while it lives (see above), and says how long a busy
// one is waited for: waitMs on the current clock, or until stopWaiting says so.
class DeviceLockScope
{
public:
    explicit DeviceLockScope(DeviceLocks& locks, std::uint32_t waitMs = 0,
                             std::function<bool()> stopWaiting = {});
    ~DeviceLockScope();
    DeviceLockScope(const DeviceLockScope&) = delete;
    DeviceLockScope& operator=(const DeviceLockScope&) = delete;

    // The files locked so far.
    std::vector<std::string> Nodes() const;

private:
    friend class DeviceLocks;

    DeviceLocks& m_locks;
    std::uint32_t m_waitMs;
    std::function<bool()> m_stopWaiting;
    std::vector<std::shared_ptr<DeviceLock>> m_held;
    DeviceLockScope* m_outer;
};
