#include "cli/LinkSetup.h"

#include "boardsim/SimLink.h"

#include <cstdlib>

namespace {

constexpr const char* kEnvName = "QUILLON_LINK";

// Each process has one simulated board of its own, made when "sim" is first chosen.
void EnsureSimulatedBoard()
{
    static const bool registered = [] {
        RegisterSimulatedBoard();
        return true;
    }();
    (void)registered;
}

} // namespace

LinkSession::LinkSession(const std::optional<std::string>& link, const std::string& serial,
                         std::function<std::string()> linkSetting)
{
    SetLinkSettingHook(std::move(linkSetting));
    const char* env = std::getenv(kEnvName);
    if (link) {
        // The link layer takes its choice from the environment first; --link goes there for
        // this run.
        if (env) m_previousEnv = env;
        setenv(kEnvName, link->c_str(), 1);
        m_envSet = true;
        m_source = {*link, "--link"};
    } else if (env && *env) {
        m_source = {env, kEnvName};
    } else {
        m_source = {LinkChoiceText(), "the setting Link/Device"};
        if (m_source.text == "auto") m_source.origin = "the default";
    }
    m_choice = ParseLinkChoice(m_source.text);
    if (m_choice && m_choice->kind == LinkKind::Sim) EnsureSimulatedBoard();
    m_previousSerial = LinkSerial();
    SetLinkSerial(serial);
}

LinkSession::~LinkSession()
{
    SetLinkSerial(m_previousSerial);
    if (m_envSet) {
        if (m_previousEnv)
            setenv(kEnvName, m_previousEnv->c_str(), 1);
        else
            unsetenv(kEnvName);
    }
    SetLinkSettingHook({});
}

std::vector<AttachedBoard> BoardsToChooseFrom(const LinkChoice& choice,
                                              const std::vector<AttachedBoard>& attached)
{
    std::vector<AttachedBoard> boards;
    if (choice.kind != LinkKind::Auto && choice.kind != LinkKind::Ftdi) return boards;
    for (const AttachedBoard& board : attached)
        if (choice.kind == LinkKind::Auto || board.driver == "ftdi") boards.push_back(board);
    return boards;
}

void RefuseFurtherLinks()
{
    SetLinkOverride([](const std::string&) { return std::unique_ptr<LinkDevice>(); });
}
