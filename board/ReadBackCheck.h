#pragma once
// The read-back check, for both front ends: what the image read from the board's display RAM
// says against the image last sent and against the board's own CRC of its RAM. It judges and
// shows nothing: the window shows a difference from the image last sent as a message box,
// quillon-cli refuses a read whose image differs from the board's RAM CRC.
#include "board/BoardExchanges.h"
#include "panel/PanelFormats.h"

#include <cstdint>
#include <optional>

struct ReadBackVerdict
{
    enum class Against
    {
        Nothing, // no value to compare with: nothing sent yet, or the board did not answer
        Same,
        Differs,
    };

    std::uint8_t readCrc = 0;                // CRC-8 of the image read
    std::optional<std::uint8_t> lastSentCrc; // the image last sent, when one was
    std::optional<std::uint8_t> ramCrc;      // the board's RAM CRC, when it answered
    Against sent = Against::Nothing;         // the image read against the image last sent
    Against ram = Against::Nothing;          // the image read against the board's RAM CRC
};

// lastSentCrc: the CRC announced with the last image sent, if any; image: the display RAM as
// read; ramCrc: the RAM CRC request that followed the read.
ReadBackVerdict JudgeReadBack(std::optional<std::uint8_t> lastSentCrc, const WireImage& image,
                              const RamCrcResult& ramCrc);
