#pragma once
// The link as the command line chooses it: --link, else QUILLON_LINK, else the window's
// setting Link/Device, else auto; --serial picks a board by its USB serial number. The choice
// goes into the link object of the board (LinkContext), one for each board the run talks to.
#include "platform/link/AttachedBoards.h"
#include "platform/link/LinkContext.h"
#include "platform/link/LinkSelect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The USB description every board answers to.
constexpr const char* kBoardDescription = "VOLKRIN";

// Where the choice came from, for messages.
struct LinkChoiceSource
{
    std::string text;   // "auto", "tty:/dev/ttyUSB0", ...
    std::string origin; // "--link", "QUILLON_LINK", "the setting Link/Device" or "the default"
};

class LinkSession
{
public:
    // Sets link up: the choice (choice when given; linkSetting gives the value of Link/Device,
    // read only when nothing else chooses), the serial number, and the simulated board of the
    // process when the choice is "sim".
    LinkSession(LinkContext& link, const std::optional<std::string>& choice,
                const std::string& serial, std::function<std::string()> linkSetting);

    const LinkChoiceSource& Source() const { return m_source; }
    // Nothing when the text names no link.
    const std::optional<LinkChoice>& Choice() const { return m_choice; }

private:
    LinkChoiceSource m_source;
    std::optional<LinkChoice> m_choice;
};

// The boards a choice could open when no serial number picks one: all that auto finds,
// libftdi's for ftdi, none for a named device or the simulation.
std::vector<AttachedBoard> BoardsToChooseFrom(const LinkChoice& choice,
                                              const std::vector<AttachedBoard>& attached);

// From now on the link opens nothing: the exchange under way finishes, the next one finds no
// board. Used after Ctrl+C.
void RefuseFurtherLinks(LinkContext& link);
