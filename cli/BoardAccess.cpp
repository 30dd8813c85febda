/*
 * Takes a board command from the link choice to an exit code. Prepare must run first: it creates
 * m_session, which NoBoard and LinkText read, and m_hold, which keeps the device lock scope for
 * the command. Judge then turns each exchange's result and events into an exit code and report
 * lines. Free helpers print attached boards as tab-separated lines or JSON and trim status texts.
 */
#include "cli/BoardAccess.h"

#include "cli/Interrupt.h"

#include <cstdio>

namespace {

// A --wait as the user gave it: "5 s", "0.5 s".
std::string WaitText(std::uint32_t ms)
{
    char text[32];
    // %g drops trailing zeros: 5000 ms gives "5 s", and 500 gives "0.5 s".
    std::snprintf(text, sizeof text, "%g s", ms / 1000.0);
    return text;
}

} // namespace

std::string AttachedBoardLine(const AttachedBoard& board)
{
    // An empty serial prints "-", so the line always has four tab-separated fields. The JSON keeps
    // the empty string.
    return board.driver + '\t' + board.description + '\t' +
           (board.serial.empty() ? std::string("-") : board.serial) + '\t' + board.device;
}

std::string AttachedBoardJson(const AttachedBoard& board)
{
    return JsonObject()
        .Add("driver", board.driver)
        .Add("description", board.description)
        .Add("serial", board.serial)
        .Add("device", board.device)
        .Text();
}

std::string StatusMessage(const std::string& text)
{
    // Only spaces are trimmed, not tabs or newlines. An empty or all-space text gives "", and "
    // Ready " gives "Ready".
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

BoardAccess::BoardAccess(CommandRun& run)
    : BoardAccess(run, run.link, run.options.link, run.options.serial)
{
}

BoardAccess::BoardAccess(CommandRun& run, LinkContext& link, std::optional<std::string> choice,
                         std::string serial)
    : m_run(run), m_link(link), m_choice(std::move(choice)), m_serial(std::move(serial)),
      m_report(&run.report)
{
}

BoardAccess::~BoardAccess() = default;

int BoardAccess::Prepare()
{
    CommandRun& run = m_run;
    // --help or --version among the words: nothing is done.
    if (run.options.Stopping()) return run.report.Fail(kExitUsage, {});
    if (Interrupted())
        return run.report.Fail(InterruptedExitCode(),
                               std::string(InterruptedWord()) + " before the board was reached");
    // The stored device setting is passed as a callback, so it is read from the run's settings
    // only when the session calls it.
    m_session = std::make_unique<LinkSession>(m_link, m_choice, m_serial, [&run] {
        return run.Settings().GetProfileString("Link", "Device");
    });
    const LinkChoiceSource& source = m_session->Source();
    // No choice means the text named no known link kind.
    if (!m_session->Choice())
        return run.report.Usage("unknown link '" + source.text + "' (from " + source.origin +
                                "): use auto, ftdi, tty:PATH or sim");
    const LinkChoice& choice = *m_session->Choice();
    const bool choosesBoards = choice.kind == LinkKind::Auto || choice.kind == LinkKind::Ftdi;
    // A serial number that cannot pick the board would let a production line write the
    // wrong one without a word.
    if (!m_serial.empty() && !choosesBoards)
        return run.report.Usage("--serial chooses among the boards of the links auto and "
                                "ftdi; the link " +
                                source.text + " (from " + source.origin +
                                ") names one board itself");
    // The hold exists before any board is listed. Its wait is bounded by --wait, and a signal ends
    // it early.
    m_hold = std::make_unique<DeviceLockScope>(m_link.Locks(), run.options.waitMs,
                                               [] { return Interrupted(); });
    // A serial, or a link that names one board, leaves nothing to choose.
    if (!m_serial.empty() || !choosesBoards) return kExitOk;

    const std::vector<AttachedBoard> attached =
        run.context.listBoards ? run.context.listBoards() : ListAttachedBoards(kBoardDescription);
    const std::vector<AttachedBoard> boards = BoardsToChooseFrom(choice, attached);
    // With zero or one board there is nothing to refuse, so the result is kExitOk.
    if (boards.size() < 2) return kExitOk;
    // Never one of them at random: a production line must know which board it wrote.
    run.report.Error(std::to_string(boards.size()) +
                     " boards are attached; choose one with --serial SERIAL:");
    std::vector<std::string> listed;
    for (const AttachedBoard& board : boards) {
        run.report.Error("  " + AttachedBoardLine(board));
        listed.push_back(AttachedBoardJson(board));
    }
    // The boards go into the report data as a JSON array, as well as into the text lines above.
    run.report.Data().AddRaw("boards", JsonArray(listed));
    return run.report.Fail(kExitUsage, {});
}

int BoardAccess::Judge(const BoardResult& result, const CliBoardEvents& events,
                       const std::string& failure)
{
    const std::string status = StatusMessage(result.text);
    // A signal is checked before anything else. The message says whether the exchange finished,
    // whether the board was busy, or else gives the status or failure text.
    if (Interrupted())
        return m_report->Fail(
            InterruptedExitCode(),
            std::string(InterruptedWord()) + "; " +
                (result.passed    ? std::string("the exchange under way was finished")
                 : events.Busy()  ? std::string("the board was busy; nothing was sent")
                 : status.empty() ? failure
                                  : status));
    if (events.Busy()) return Busy();
    if (events.OpenFailed()) return NoBoard();
    // The board's messages are reported only once busy and open failures are ruled out.
    for (const std::string& message : events.Messages()) m_report->Error(message);
    // Refused before anything was sent (the command line checks its inputs first).
    if (!result.opened)
        return m_report->Fail(kExitUsage, m_report->Command() + ": " +
                                              (status.empty() ? "the input was refused" : status));
    // The board's messages stay in the report even on success.
    if (result.passed) return kExitOk;
    return m_report->Fail(kExitBoardFailed,
                          m_report->Command() + ": " + (status.empty() ? failure : status));
}

bool BoardAccess::StopAfterInterrupt(const std::string& whatWasDone)
{
    if (!Interrupted()) return false;
    m_report->Fail(InterruptedExitCode(), std::string(InterruptedWord()) + ": " + whatWasDone);
    return true;
}

int BoardAccess::Busy()
{
    m_report->Status(kBoardBusyText);
    std::string why = "board busy: another program is using it (" + m_link.Locks().BusyNode() + ")";
    // waitMs 2500 adds "; waited 2.5 s for it", and 0 suggests --wait instead.
    why += m_run.options.waitMs > 0 ? "; waited " + WaitText(m_run.options.waitMs) + " for it"
                                    : "; --wait SECONDS waits for it";
    m_report->Data().Add("busy", true);
    return m_report->Fail(kExitBoardFailed, why);
}

int BoardAccess::NoBoard()
{
    const LinkChoiceSource& source = m_session->Source();
    std::string where = "link " + source.text + " from " + source.origin;
    // The serial is named only when one was given.
    if (!m_serial.empty()) where += ", serial number " + m_serial;
    return m_report->Fail(kExitNoBoard, "the board cannot be found or opened (" + where + ")");
}
