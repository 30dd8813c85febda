#include "platform/link/Ftd2xx.h"
#include "platform/link/LinkSelect.h"

#include <gtest/gtest.h>

namespace {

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
        purged += receive;
        return true;
    }
    bool Write(const std::uint8_t*, std::size_t count, std::size_t& written) override
    {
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
        for (read = 0; read < count && read < 3; ++read) data[read] = 0x42;
        return false;
    }
    static inline std::uint32_t baud = 0;
    static inline int purged = 0;
};

} // namespace

TEST(Ftd2xx, CallsReachTheOpenDevice)
{
    SetLinkOverride([](const std::string&) { return std::make_unique<CountingDevice>(); });
    FT_HANDLE handle = nullptr;
    ASSERT_EQ(FT_OpenEx("VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    EXPECT_EQ(FT_OpenHandleCount(), 1);
    EXPECT_EQ(FT_SetBaudRate(handle, 115200), FT_OK);
    EXPECT_EQ(CountingDevice::baud, 115200u);
    EXPECT_EQ(FT_Purge(handle, FT_PURGE_RX), FT_OK);
    EXPECT_EQ(CountingDevice::purged, 1);
    DWORD count = 0;
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(FT_Write(handle, buffer, 8, &count), FT_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(FT_GetQueueStatus(handle, &count), FT_OK);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(FT_Read(handle, buffer, 8, &count), FT_IO_ERROR);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(FT_Close(handle), FT_OK);
    EXPECT_EQ(FT_OpenHandleCount(), 0);
    SetLinkOverride(nullptr);
}

TEST(Ftd2xx, StaleAndBadHandlesAreRefused)
{
    SetLinkOverride([](const std::string&) { return std::make_unique<CountingDevice>(); });
    FT_HANDLE handle = nullptr;
    ASSERT_EQ(FT_OpenEx("VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    ASSERT_EQ(FT_Close(handle), FT_OK);
    DWORD count = 99;
    EXPECT_EQ(FT_Close(handle), FT_INVALID_HANDLE);
    EXPECT_EQ(FT_GetQueueStatus(handle, &count), FT_INVALID_HANDLE);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(FT_Write(nullptr, &count, 1, &count), FT_INVALID_HANDLE);
    EXPECT_EQ(FT_OpenEx("VOLKRIN", FT_OPEN_BY_SERIAL_NUMBER, &handle), FT_INVALID_PARAMETER);
    EXPECT_EQ(handle, nullptr);

    SetLinkOverride([](const std::string&) { return std::unique_ptr<LinkDevice>(); });
    handle = &count;
    EXPECT_EQ(FT_OpenEx("VOLKRIN", FT_OPEN_BY_DESCRIPTION, &handle), FT_DEVICE_NOT_FOUND);
    EXPECT_EQ(handle, nullptr);
    SetLinkOverride(nullptr);
}
