#pragma once
// A watcher of a link's traffic: what the program opened, wrote and read on one link object
// (LinkContext::SetTap), at the link clock's time, as the D2XX calls of Ftd2xx.h see it. At
// most one tap listens to a link; none does by default, and then the calls cost one pointer
// test. A tap is called on the thread of the
// link call and must not call the link itself.
#include "platform/clock/Clock.h"

#include <cstddef>
#include <cstdint>
#include <string>

class LinkTap
{
public:
    virtual ~LinkTap() = default;

    // An open by description; name is the link's own name (LinkDevice::Name), empty when
    // nothing answered.
    virtual void Opened(bool ok, const std::string& name, ClockMicros at) = 0;
    // Bytes that went out in one write.
    virtual void Wrote(const std::uint8_t* bytes, std::size_t count, ClockMicros at) = 0;
    // Bytes one read returned; count may be zero (nothing had arrived).
    virtual void Received(const std::uint8_t* bytes, std::size_t count, ClockMicros at) = 0;
    virtual void Closed(ClockMicros at) = 0;
};
