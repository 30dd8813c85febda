#pragma once
// One board's link as the program holds it: what to open (the link choice, the serial number,
// the simulated board or a device put in its place), the handles open on it, the one watcher
// of its traffic (LinkTap.h), the board locks it holds (DeviceLock.h), and what it opened
// last. A front end makes one for each board it talks to and hands it down to every exchange;
// nothing of a link lives beside it in the process, so that boards served on threads of their
// own share nothing. One thread at a time uses a link object.
#include "platform/link/DeviceLock.h"
#include "platform/link/LinkDevice.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

class LinkTap;

class LinkContext
{
public:
    LinkContext();
    // Closes what is still open.
    ~LinkContext();
    LinkContext(const LinkContext&) = delete;
    LinkContext& operator=(const LinkContext&) = delete;

    // ---- What to open (LinkSelect.h) ----

    // The link's own choice ("tty:/dev/ttyUSB0", ...): when not empty it decides, before
    // QUILLON_LINK and the setting.
    void SetChoice(std::string text) { m_choice = std::move(text); }
    // Gives the value of the program's link setting (empty when unset).
    void SetSettingHook(std::function<std::string()> hook) { m_setting = std::move(hook); }
    // The text that decides now ("auto" when nothing chooses).
    std::string ChoiceText() const;
    // The board to open by its USB serial number; empty: the first one found. It applies to
    // auto and ftdi; tty:PATH names its device and sim has one board.
    void SetSerial(std::string serial) { m_serial = std::move(serial); }
    const std::string& Serial() const { return m_serial; }
    // What "sim" opens; without one "sim" opens nothing.
    void SetSimulatedOpener(LinkOpener opener) { m_simulated = std::move(opener); }
    // Replaces every choice while set (tests put a simulated or scripted device here).
    void SetOverride(LinkOpener opener) { m_override = std::move(opener); }
    // Asked before every open: while it says so, nothing is opened (after Ctrl+C, the next
    // exchange finds no board).
    void SetRefuseOpen(std::function<bool()> refuse) { m_refuse = std::move(refuse); }

    // Opens the device the choice names; null when it cannot be opened (Locks().Busy() says
    // whether another program holds it).
    std::unique_ptr<LinkDevice> OpenDevice(const std::string& description);

    // ---- Its traffic, its locks, its handles ----

    // Installs a tap (null: none) and returns the one it replaces.
    LinkTap* SetTap(LinkTap* tap);
    LinkTap* Tap() const { return m_tap; }

    DeviceLocks& Locks() { return m_locks; }

    // What the link opened last was (LinkDevice::Name), kept after it closed; empty before
    // the first open.
    const std::string& LastOpenedName() const { return m_lastName; }
    // How many handles are open now (a closed link shows as 0).
    int OpenHandleCount() const { return static_cast<int>(m_handles.size()); }

    // For the D2XX calls (Ftd2xx.cpp): a device becomes a handle, a handle its device (null for
    // one this link did not give or already closed), and a handle is closed.
    void* Adopt(std::unique_ptr<LinkDevice> device);
    LinkDevice* DeviceOf(void* handle) const;
    bool Release(void* handle);

private:
    struct Handle
    {
        std::unique_ptr<LinkDevice> device;
    };

    std::string m_choice;
    std::function<std::string()> m_setting;
    std::string m_serial;
    LinkOpener m_simulated;
    LinkOpener m_override;
    std::function<bool()> m_refuse;
    LinkTap* m_tap = nullptr;
    DeviceLocks m_locks;
    std::string m_lastName;
    std::set<Handle*> m_handles;
};
