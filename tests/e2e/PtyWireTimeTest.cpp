// Runs in real time (about two seconds). Whatever writes to the terminal, and however fast,
// the board counts from when each byte would have come off a 115200-baud wire.
#include "board/Crc8.h"
#include "boardsim/ServedSimBoard.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

TEST(PtyWireTime, AnImageWrittenAtOnceIsTakenAtWireSpeed)
{
    ServedSimBoard served;
    ASSERT_TRUE(served.Ok());
    const int fd = open(served.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    // The load announcement and the whole image in one go, as no bridge could send them.
    const std::vector<std::uint8_t> image(19200, 0xAA);
    const std::uint8_t crc = Crc8Of(image.data(), image.size());
    std::vector<std::uint8_t> bytes(5 + image.size());
    const std::uint8_t head[] = {0xF5, 0x05, 0x52, crc,
                                 static_cast<std::uint8_t>(0x55 ^ 0xF5 ^ 0x05 ^ 0x52 ^ crc)};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    std::copy(image.begin(), image.end(), bytes.begin() + 5);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        ASSERT_GT(n, 0);
        done += static_cast<std::size_t>(n);
    }

    // The 4-byte reply, then the completion byte.
    std::vector<std::uint8_t> got;
    while (got.size() < 5) {
        pollfd p{fd, POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 5000), 0) << "only " << got.size() << " bytes came back";
        std::uint8_t buffer[16];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        got.insert(got.end(), buffer, buffer + n);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(got[2], 0x53);
    EXPECT_NE(got[4], 0x99);
    EXPECT_EQ(served.Board().LoadedBytes(), 19200);
    // Never before the bytes' wire time and the board's 50 ms check of the image.
    EXPECT_GE(seconds, bytes.size() * 10.0 / 115200 + 0.050);

    close(fd);
}
