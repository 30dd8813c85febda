/*
 * Judges an image read back from display RAM by its CRC-8, against the CRC announced with the last
 * image sent and against the board's own RAM CRC; each comparison gives Nothing when there is no
 * value to compare with.
 */
#include "board/ReadBackCheck.h"

#include "board/Crc8.h"

namespace {

ReadBackVerdict::Against Compare(std::optional<std::uint8_t> other, std::uint8_t read)
{
    if (!other) return ReadBackVerdict::Against::Nothing;
    return *other == read ? ReadBackVerdict::Against::Same : ReadBackVerdict::Against::Differs;
}

} // namespace

ReadBackVerdict JudgeReadBack(std::optional<std::uint8_t> lastSentCrc, const WireImage& image,
                              const RamCrcResult& ramCrc)
{
    ReadBackVerdict verdict;
    verdict.readCrc = Crc8Of(image);
    verdict.lastSentCrc = lastSentCrc;
    // A request that failed carries no CRC, whatever its text says.
    if (ramCrc.passed) verdict.ramCrc = ramCrc.crc;
    verdict.sent = Compare(verdict.lastSentCrc, verdict.readCrc);
    verdict.ram = Compare(verdict.ramCrc, verdict.readCrc);
    return verdict;
}
