/*
 * Keeps the handles a link gave out as a set of heap-allocated Handle records, each owning its
 * device. A pointer counts as a handle only while it is in that set, so stale or foreign pointers
 * are refused by lookup rather than dereferenced. OpenDevice works out which driver to use afresh
 * on each call.
 */
#include "platform/link/LinkContext.h"

#include "platform/link/LinkSelect.h"

LinkContext::LinkContext() = default;

LinkContext::~LinkContext()
{
    for (Handle* handle : m_handles) delete handle;
}

std::string LinkContext::ChoiceText() const
{
    return LinkChoiceText(m_choice, m_setting);
}

std::unique_ptr<LinkDevice> LinkContext::OpenDevice(const std::string& description)
{
    // Clearing the busy state first means Locks().Busy() after a failed open describes this
    // attempt only.
    m_locks.ForgetBusy();
    if (m_refuse && m_refuse()) return nullptr;
    // An override skips the choice text and the serial number.
    if (m_override) return m_override(description);
    const std::optional<LinkChoice> choice = ParseLinkChoice(ChoiceText());
    // An unrecognised choice text opens nothing, just as a missing device does.
    if (!choice) return nullptr;
    return OpenChosenDevice(*choice, description, m_serial, m_simulated, m_locks);
}

LinkTap* LinkContext::SetTap(LinkTap* tap)
{
    LinkTap* previous = m_tap;
    m_tap = tap;
    return previous;
}

void* LinkContext::Adopt(std::unique_ptr<LinkDevice> device)
{
    m_lastName = device->Name();
    auto* handle = new Handle{std::move(device)};
    m_handles.insert(handle);
    return handle;
}

LinkDevice* LinkContext::DeviceOf(void* handle) const
{
    auto* h = static_cast<Handle*>(handle);
    if (!h || !m_handles.count(h)) return nullptr;
    return h->device.get();
}

bool LinkContext::Release(void* handle)
{
    auto* h = static_cast<Handle*>(handle);
    if (!h || !m_handles.erase(h)) return false;
    delete h;
    return true;
}
