// The window's way of showing the read-back check, for every verdict.
#include "window/board/ReadBackShown.h"
#include "board/BoardTestSupport.h"
#include "board/ReadBackCheck.h"

TEST(ReadBackShown, MessagesAndStatusForEachVerdict)
{
    // CRC-8 of 19200 bytes of 0x0D is 0x06: a value that needs its leading zero.
    WireImage image;
    image.fill(0x0D);
    ASSERT_EQ(Crc8Of(image), 0x06);
    RamCrcResult answered;
    answered.opened = answered.passed = true;
    answered.crc = 0x07;
    answered.text = "0x7";
    RamCrcResult unanswered;
    unanswered.opened = true;
    unanswered.text = "RAM CRC request failed";
    struct Case
    {
        std::optional<std::uint8_t> lastSent;
        RamCrcResult ramCrc;
        std::vector<std::string> messages;
        std::vector<std::string> status;
    };
    // The message names the two CRCs compared: the image last sent, then the image read back
    // (the board's own CRC takes no part in it).
    const Case cases[] = {
        {std::nullopt, answered, {}, {}}, // nothing sent since start: no comparison
        {0x06, answered, {}, {}},
        {0x07, answered, {"GUI = 07, Target = 06"}, {}},
        {0x07, unanswered, {"GUI = 07, Target = 06"}, {"RAM CRC request failed"}},
        {std::nullopt, unanswered, {}, {"RAM CRC request failed"}},
    };
    for (const Case& c : cases) {
        LinkContext unopened;
        RecordingEvents events{unopened};
        ShowReadBack(JudgeReadBack(c.lastSent, image, c.ramCrc), events);
        EXPECT_EQ(events.Messages(), c.messages) << c.ramCrc.text;
        EXPECT_EQ(events.Texts(BoardText::Status), c.status) << c.ramCrc.text;
    }
}
