/*
 * Checks that the FT_* calls reach the device a LinkContext opened. FT_OpenEx asks the context for
 * a device, here built by an override factory, and returns an FT_HANDLE that the context counts
 * until FT_Close. Later calls on that handle go to the device, and each device result comes back
 * as an FT status code and output count. The second test covers closed, null and foreign handles,
 * an open mode that is not supported, and a factory that yields no device.
 */
#include "platform/link/Ftd2xx.h"
#include "platform/link/LinkSelect.h"

#include <gtest/gtest.h>

namespace {

// Each method returns a fixed result the test can recognise, so it can tell the call passed
// through. The fields are static because the device is built inside the factory and the test holds
// no pointer to it, and their values persist for the whole process.
class CountingDevice : public LinkDevice
{
public:
    bool SetBaudRate(std::uint32_t baud) override
    {
        this->baud = baud;
        return true;
    }
    bool SetTimeouts(std::uint32_t, std::uint32_t) override { return true; }
    bool Purge(bool receive, bool) override
    {
        // A bool adds 0 or 1, so only receive-side purges are counted; FT_PURGE_RX gives 1 at the
        // check below.
        purged += receive;
        return true;
    }
    bool Write(const std::uint8_t*, std::size_t count, std::size_t& written) override
    {
        // Reports half the bytes, so a write of 8 returns a count of 4.
        written = count / 2;
        return true;
    }
    bool QueueStatus(std::size_t& waiting) override
    {
        waiting = 7;
        return true;
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& read) override
    {
        // Fills at most 3 bytes and then reports failure, so FT_Read must give FT_IO_ERROR and
        // still pass the partial count of 3.
        for (read = 0; read < count && read < 3; ++read) data[read] = 0x42;
        return false;
    }
    static inline std::uint32_t baud = 0;
    static inline int purged = 0;
};

} // namespace

TEST(Ftd2xx, CallsReachTheOpenDevice)
{
    LinkContext link;
    link.SetOverride([](const std::string&) { return std::make_unique<CountingDevice>(); });
    FT_HANDLE handle = nullptr;
    ASSERT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    EXPECT_EQ(link.OpenHandleCount(), 1);
    EXPECT_EQ(FT_SetBaudRate(link, handle, 115200), FT_OK);
    EXPECT_EQ(CountingDevice::baud, 115200u);
    EXPECT_EQ(FT_Purge(link, handle, FT_PURGE_RX), FT_OK);
    EXPECT_EQ(CountingDevice::purged, 1);
    DWORD count = 0;
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(FT_Write(link, handle, buffer, 8, &count), FT_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(FT_GetQueueStatus(link, handle, &count), FT_OK);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(FT_Read(link, handle, buffer, 8, &count), FT_IO_ERROR);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(FT_Close(link, handle), FT_OK);
    EXPECT_EQ(link.OpenHandleCount(), 0);
}

TEST(Ftd2xx, StaleAndBadHandlesAreRefused)
{
    LinkContext link;
    link.SetOverride([](const std::string&) { return std::make_unique<CountingDevice>(); });
    FT_HANDLE handle = nullptr;
    ASSERT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    ASSERT_EQ(FT_Close(link, handle), FT_OK);
    DWORD count = 99;
    EXPECT_EQ(FT_Close(link, handle), FT_INVALID_HANDLE);
    EXPECT_EQ(FT_GetQueueStatus(link, handle, &count), FT_INVALID_HANDLE);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(FT_Write(link, nullptr, &count, 1, &count), FT_INVALID_HANDLE);
    EXPECT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_SERIAL_NUMBER, &handle), FT_INVALID_PARAMETER);
    // A handle another link object gave is no handle of this one.
    LinkContext other;
    other.SetOverride([](const std::string&) { return std::make_unique<CountingDevice>(); });
    FT_HANDLE foreign = nullptr;
    ASSERT_EQ(FT_OpenEx(other, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &foreign), FT_OK);
    // The handle is open in the other context, yet this context refuses it and the other one
    // closes it.
    EXPECT_EQ(FT_Close(link, foreign), FT_INVALID_HANDLE);
    EXPECT_EQ(FT_Close(other, foreign), FT_OK);
    // FT_Close takes the handle by value, so the null here comes from the refused serial-number
    // open above, which cleared its output.
    EXPECT_EQ(handle, nullptr);

    // A factory returning an empty pointer means no device, which FT_OpenEx reports as not found
    // while writing null over the stale handle.
    link.SetOverride([](const std::string&) { return std::unique_ptr<LinkDevice>(); });
    handle = &count;
    EXPECT_EQ(FT_OpenEx(link, "VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_DEVICE_NOT_FOUND);
    EXPECT_EQ(handle, nullptr);
}
