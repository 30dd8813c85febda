#pragma once
// A board command's way to the board: the link chosen for the board, the refusal to pick one
// of several boards, the board held for the whole command, and the exit code an exchange's
// outcome gives. A run talks to one board through the run's link object; send --csv to
// several, each with a BoardAccess and a link object of its own.
#include "board/BoardExchanges.h"
#include "cli/CliBoardEvents.h"
#include "cli/CommandRun.h"
#include "cli/LinkSetup.h"
#include "platform/link/DeviceLock.h"

#include <memory>
#include <string>

class BoardAccess
{
public:
    // The board of the run's --link and --serial, on the run's link object.
    explicit BoardAccess(CommandRun& run);
    // One of several boards: its own link object, --link text and serial number.
    BoardAccess(CommandRun& run, LinkContext& link, std::optional<std::string> choice,
                std::string serial);
    ~BoardAccess();

    // The link object the exchanges of this board go through (for their events).
    LinkContext& Link() { return m_link; }
    // The link as chosen ("auto", "tty:/dev/ttyUSB0", ...), once prepared.
    std::string LinkText() const { return m_session ? m_session->Source().text : std::string(); }
    // Where Judge and StopAfterInterrupt write (the run's report until told otherwise), so
    // that each row of a batch has a report of its own.
    void ReportTo(CliReport& report) { m_report = &report; }

    // Chooses the link and makes sure it names one board (--serial only where it can choose
    // one). kExitOk, or the exit code (the report says why); nothing has been sent either
    // way. From here until the command ends the board is held: the first exchange takes its
    // lock, waiting --wait seconds for another program to let it go.
    int Prepare();

    // The exit code of an exchange: the signal's (InterruptedExitCode) after Ctrl+C,
    // SIGTERM or SIGHUP; kExitBoardFailed with "board busy" when another program held the
    // board; kExitNoBoard when the link could not be opened; kExitBoardFailed (with the
    // status text, or failure when there is none) when the board refused or did not answer;
    // else kExitOk. The board's other messages go into the report.
    int Judge(const BoardResult& result, const CliBoardEvents& events,
              const std::string& failure = "the board did not answer");

    // True, with the report ended, when a signal came: the next exchange is not started.
    bool StopAfterInterrupt(const std::string& whatWasDone);

private:
    int NoBoard();
    int Busy();

    CommandRun& m_run;
    LinkContext& m_link;
    std::optional<std::string> m_choice;
    std::string m_serial;
    CliReport* m_report;
    std::unique_ptr<LinkSession> m_session;
    std::unique_ptr<DeviceLockScope> m_hold;
};

// A board as `boards` lists it: driver, description, serial number ("-" for none) and
// device, separated by tabs; and as a JSON object.
std::string AttachedBoardLine(const AttachedBoard& board);
std::string AttachedBoardJson(const AttachedBoard& board);

// A status text as a message: blanks around it taken away (the window pads some texts).
std::string StatusMessage(const std::string& text);
