/*
 * Works out which link the run uses and sets up the board's LinkContext with it. The LinkSession
 * constructor takes the choice text from the first source that gives one: --link, then
 * QUILLON_LINK, then the Link/Device setting. It parses that text and passes it to the context
 * along with the serial number. BoardsToChooseFrom filters attached boards by the parsed choice,
 * and RefuseFurtherLinks later swaps in a refusal rule that always answers true.
 */
#include "cli/LinkSetup.h"

#include "boardsim/SimLink.h"

#include <cstdlib>

namespace {

constexpr const char* kEnvName = "QUILLON_LINK";

} // namespace

LinkSession::LinkSession(LinkContext& link, const std::optional<std::string>& choice,
                         const std::string& serial, std::function<std::string()> linkSetting)
{
    // A QUILLON_LINK that is set but empty falls through to the setting, just as if it were unset.
    const char* env = std::getenv(kEnvName);
    if (choice) {
        m_source = {*choice, "--link"};
    } else if (env && *env) {
        m_source = {env, kEnvName};
    } else {
        m_source = {LinkChoiceText({}, linkSetting), "the setting Link/Device"};
        if (m_source.text == "auto") m_source.origin = "the default";
    }
    m_choice = ParseLinkChoice(m_source.text);
    // Decided once for the run: a board served on a thread of its own reads no setting.
    link.SetChoice(m_source.text);
    // Each process has one simulated board of its own.
    if (m_choice && m_choice->kind == LinkKind::Sim)
        link.SetSimulatedOpener(SimLinkOpener(RegisterSimulatedBoard()));
    link.SetSerial(serial);
    link.SetRefuseOpen({});
}

std::vector<AttachedBoard> BoardsToChooseFrom(const LinkChoice& choice,
                                              const std::vector<AttachedBoard>& attached)
{
    std::vector<AttachedBoard> boards;
    // Named devices and the simulation get an empty list; auto keeps every attached board, ftdi
    // only those whose driver is "ftdi".
    if (choice.kind != LinkKind::Auto && choice.kind != LinkKind::Ftdi) return boards;
    for (const AttachedBoard& board : attached)
        if (choice.kind == LinkKind::Auto || board.driver == "ftdi") boards.push_back(board);
    return boards;
}

void RefuseFurtherLinks(LinkContext& link)
{
    link.SetRefuseOpen([] { return true; });
}
