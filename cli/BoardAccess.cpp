#include "cli/BoardAccess.h"

#include "cli/Interrupt.h"

std::string AttachedBoardLine(const AttachedBoard& board)
{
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
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

BoardAccess::BoardAccess(CommandRun& run) : m_run(run) {}

BoardAccess::~BoardAccess() = default;

int BoardAccess::Prepare()
{
    CommandRun& run = m_run;
    if (Interrupted())
        return run.report.Fail(kExitInterrupted, "interrupted before the board was reached");
    m_session = std::make_unique<LinkSession>(run.options.link, run.options.serial, [&run] {
        return run.Settings().GetProfileString("Link", "Device");
    });
    const LinkChoiceSource& source = m_session->Source();
    if (!m_session->Choice())
        return run.report.Usage("unknown link '" + source.text + "' (from " + source.origin +
                                "): use auto, ftdi, tty:PATH or sim");
    if (!run.options.serial.empty()) return kExitOk;

    const LinkChoice& choice = *m_session->Choice();
    if (choice.kind != LinkKind::Auto && choice.kind != LinkKind::Ftdi) return kExitOk;
    const std::vector<AttachedBoard> attached =
        run.context.listBoards ? run.context.listBoards() : ListAttachedBoards(kBoardDescription);
    const std::vector<AttachedBoard> boards = BoardsToChooseFrom(choice, attached);
    if (boards.size() < 2) return kExitOk;
    // Never one of them at random: a production line must know which board it wrote.
    run.report.Error(std::to_string(boards.size()) +
                     " boards are attached; choose one with --serial SERIAL:");
    std::vector<std::string> listed;
    for (const AttachedBoard& board : boards) {
        run.report.Error("  " + AttachedBoardLine(board));
        listed.push_back(AttachedBoardJson(board));
    }
    run.report.Data().AddRaw("boards", JsonArray(listed));
    return run.report.Fail(kExitUsage, {});
}

int BoardAccess::Judge(const BoardResult& result, const CliBoardEvents& events,
                       const std::string& failure)
{
    const std::string status = StatusMessage(result.text);
    if (Interrupted())
        return m_run.report.Fail(
            kExitInterrupted,
            "interrupted; " + (result.passed    ? std::string("the exchange under way was finished")
                               : status.empty() ? failure
                                                : status));
    if (events.OpenFailed()) return NoBoard();
    for (const std::string& message : events.Messages()) m_run.report.Error(message);
    // Refused before anything was sent (the command line checks its inputs first).
    if (!result.opened)
        return m_run.report.Fail(kExitUsage,
                                 m_run.report.Command() + ": " +
                                     (status.empty() ? "the input was refused" : status));
    if (result.passed) return kExitOk;
    return m_run.report.Fail(kExitBoardFailed,
                             m_run.report.Command() + ": " + (status.empty() ? failure : status));
}

bool BoardAccess::StopAfterInterrupt(const std::string& whatWasDone)
{
    if (!Interrupted()) return false;
    m_run.report.Fail(kExitInterrupted, "interrupted: " + whatWasDone);
    return true;
}

int BoardAccess::NoBoard()
{
    const LinkChoiceSource& source = m_session->Source();
    std::string where = "link " + source.text + " from " + source.origin;
    if (!m_run.options.serial.empty()) where += ", serial number " + m_run.options.serial;
    return m_run.report.Fail(kExitNoBoard, "the board cannot be found or opened (" + where + ")");
}
