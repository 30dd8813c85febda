/*
 * Reads the row table, decides which board each row goes to, prepares one link object per board,
 * then sends every row and reports a summary. BoardsOfOptions turns the options into BoardSpecs.
 * SendRows maps each row to a spec index and builds a ServedBoard for each spec. The serve lambda
 * fills, composes and sends that board's rows, on the calling thread when there is one board and
 * on a thread per board otherwise. Each refusal (table, board list, board column, Prepare) returns
 * before the first row is sent; tellLock guards the shared counts and both output streams.
 */
#include "cli/SendRows.h"

#include "board/BoardLog.h"
#include "cli/BoardAccess.h"
#include "cli/Interrupt.h"
#include "cli/ScreenSend.h"
#include "screen/Variables.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A header with this exact name picks each row's board; its field must equal a BoardSpec name
// exactly.
constexpr const char* kBoardColumn = "board";

// A board of the run, as the options name it.
struct BoardSpec
{
    std::string name; // as the board column and the messages call it
    std::optional<std::string> link;
    // Empty when the board is chosen by its link alone.
    std::string serial;
};

// The boards the options name; false (the report says why) when they cannot be told apart.
bool BoardsOfOptions(CommandRun& run, std::vector<BoardSpec>& boards)
{
    const GlobalOptions& options = run.options;
    // Several --link together with any --serial is refused, because nothing would say which serial
    // goes with which link.
    if (options.links.size() > 1 && !options.serials.empty()) {
        run.report.Usage("send --csv serves the boards named by several --link or by several "
                         "--serial (with one --link), not both");
        return false;
    }
    // Every serial shares the single options.link, and each board is named by its serial.
    if (options.serials.size() > 1) {
        for (const std::string& serial : options.serials)
            boards.push_back({serial, options.link, serial});
    } else if (options.links.size() > 1) {
        for (const std::string& link : options.links) boards.push_back({link, link, {}});
    } else {
        // One board; without --serial or --link it is named once its link is chosen.
        boards.push_back({!options.serial.empty() ? options.serial : options.link.value_or(""),
                          options.link, options.serial});
        // A single board cannot clash with itself, so the duplicate check is skipped. Its name may
        // still be empty here; it is filled from LinkText once the link is chosen.
        return true;
    }
    // Pairwise check, so --serial A --serial B --serial A fails when i=0 and j=2.
    for (std::size_t i = 0; i < boards.size(); ++i)
        for (std::size_t j = i + 1; j < boards.size(); ++j)
            if (boards[i].name == boards[j].name) {
                run.report.Usage("the board " + boards[i].name + " is named twice");
                return false;
            }
    return true;
}

// One board being served: its link object, its log and its rows in their order.
struct ServedBoard
{
    BoardSpec spec;
    // Points either at run.link (one board) or at ownLink, and owns nothing itself.
    LinkContext* link = nullptr;
    std::unique_ptr<LinkContext> ownLink;
    std::unique_ptr<BoardLog> log;
    // Members are destroyed in reverse order, so tap goes before log and ownLink, which it refers
    // to.
    std::unique_ptr<ScopedBoardLog> tap;
    std::unique_ptr<BoardAccess> access;
    // Indexes into the table, in ascending order.
    std::vector<std::size_t> rows;
};

} // namespace

int SendRows(CommandRun& run, const NamedScreen& design, const SendRowsRequest& request)
{
    // The name used in messages: "standard input" when the rows come from "-".
    const std::string rowsShown = StandardFiles::Shown(request.rows, false);
    CsvRows table;
    if (!ReadDesignRows(run, design.screen, request.rows, request.sets, table))
        return run.report.Exit();

    std::vector<BoardSpec> specs;
    if (!BoardsOfOptions(run, specs)) return run.report.Exit();
    // A board column is accepted only when some option names the boards to match it against.
    const bool namedBoards = run.options.links.size() > 1 || run.options.serials.size() > 1 ||
                             run.options.link || !run.options.serial.empty();

    // Each row's board, known before anything is sent.
    std::vector<std::size_t> boardOfRow(table.Rows());
    const auto column = std::find(table.header.begin(), table.header.end(), kBoardColumn);
    if (column != table.header.end()) {
        if (!namedBoards)
            return run.report.Usage(rowsShown +
                                    ": the column board names boards: list them with --serial "
                                    "or --link");
        const std::size_t c = static_cast<std::size_t>(column - table.header.begin());
        for (std::size_t r = 0; r < table.Rows(); ++r) {
            const std::string_view named = table.Field(r, c);
            const auto spec = std::find_if(specs.begin(), specs.end(),
                                           [&](const BoardSpec& s) { return s.name == named; });
            if (spec == specs.end())
                return run.report.Fail(kExitUsage,
                                       rowsShown + ", " + RowName(r, table.Line(r)) +
                                           ": the board '" + std::string(named) +
                                           "' is not among those given with --serial or --link");
            // Stores the index into specs, which is also the index into boards below.
            boardOfRow[r] = static_cast<std::size_t>(spec - specs.begin());
        }
    } else {
        // Round robin: with 3 boards, rows 0, 1, 2, 3 go to boards 0, 1, 2, 0. specs is never
        // empty, because every branch of BoardsOfOptions that returns true pushes at least one
        // spec.
        for (std::size_t r = 0; r < table.Rows(); ++r) boardOfRow[r] = r % specs.size();
    }

    // Each board's link object and lock, chosen before any row is sent: a board that cannot be
    // chosen (several attached and no serial number) stops the run here. One board uses the
    // run's own link object, so that --log shows its exchanges as for any command.
    std::vector<ServedBoard> boards(specs.size());
    for (std::size_t b = 0; b < specs.size(); ++b) {
        ServedBoard& board = boards[b];
        board.spec = specs[b];
        if (specs.size() == 1) {
            board.link = &run.link;
        } else {
            board.ownLink = std::make_unique<LinkContext>();
            board.link = board.ownLink.get();
            // A second board's exchanges are captured in memory and printed only after every
            // thread has finished.
            if (run.options.log) {
                board.log = std::make_unique<BoardLog>();
                board.tap = std::make_unique<ScopedBoardLog>(*board.link, *board.log);
            }
        }
        board.access =
            std::make_unique<BoardAccess>(run, *board.link, board.spec.link, board.spec.serial);
        // A board that fails to prepare ends the run with its code, even when earlier boards are
        // already prepared.
        if (const int code = board.access->Prepare()) return code;
        // An unnamed single board takes the text of the link that Prepare chose.
        if (board.spec.name.empty()) board.spec.name = board.access->LinkText();
    }
    // Rows are appended in increasing r, so each board sends its rows in table order.
    for (std::size_t r = 0; r < table.Rows(); ++r) boards[boardOfRow[r]].rows.push_back(r);

    std::mutex tellLock; // the output, and the counts
    std::atomic<bool> stop{false};
    std::size_t sent = 0, failed = 0, begun = 0;
    const auto serve = [&](ServedBoard& board) {
        for (const std::size_t r : board.rows) {
            // Checked only between rows, so a row already under way always runs to its end.
            if (stop || Interrupted()) return;
            {
                const std::lock_guard lock(tellLock);
                // begun counts rows started, not rows finished; the interrupt and failure messages
                // use it.
                ++begun;
            }
            // A report of its own for each row, so each row's notes and errors are told only with
            // that row.
            CliReport report;
            report.SetCommand("send");
            int code = kExitOk;
            const NamedScreen filled{
                FillTemplates(design.screen, RowValues(table, r, request.sets)).screen,
                design.names, design.kinds};
            ScreenRender render;
            std::vector<ReportedLayer> reported;
            const Composed composed =
                ComposeNamed(filled, request.strict, report, render, reported);
            // Composition failures fail the row without reaching the board.
            if (composed == Composed::NotDrawn)
                code = report.Fail(kExitUsage, "");
            else if (composed == Composed::Cut)
                code = report.Fail(kExitUsage, "--strict: nothing was sent");
            else
                code = SendScreen(*board.access, report, render.pixels, request.update,
                                  request.design, nullptr);
            // A row counts as failed if it has errors, even when its code is kExitOk.
            const bool ok = code == kExitOk && report.Errors().empty();
            // Other threads see the flag before their next row.
            if (!ok && request.stopOnError) stop = true;

            // Held to the end of the iteration, so one row's lines are never interleaved with
            // another's.
            const std::lock_guard lock(tellLock);
            (ok ? sent : failed) += 1;
            const std::string row = RowName(r, table.Line(r)) + ", board " + board.spec.name;
            std::ostream& out = run.context.out;
            if (run.options.json) {
                JsonObject line;
                line.Add("row", static_cast<long long>(r + 1))
                    .Add("line", static_cast<long long>(table.Line(r)))
                    .Add("board", board.spec.name)
                    .Add("ok", ok)
                    .Add("exitCode", ok                ? kExitOk
                                     : code == kExitOk ? kExitBoardFailed
                                                       : code);
                if (report.StatusText()) line.Add("status", *report.StatusText());
                std::string text = line.Text();
                // Merges the report's data into the same object. The last character of text (the
                // closing brace) is dropped and Data's text is added without its first character
                // (the opening brace). For example, {"row":1} and {"x":2} give {"row":1,"x":2}.
                if (!report.Data().Empty()) {
                    text.pop_back();
                    text += ',' + report.Data().Text().substr(1);
                }
                if (!ok) {
                    std::vector<std::string> errors;
                    for (const std::string& e : report.Errors()) errors.push_back(JsonString(e));
                    // The same splice adds an errors array before a new closing brace.
                    text.pop_back();
                    text += ",\"errors\":" + JsonArray(errors) + '}';
                }
                out << text << '\n';
            } else {
                if (!run.options.quiet)
                    for (const std::string& note : report.Notes())
                        run.context.err << "quillon-cli: " << row << ": " << note << '\n';
                for (const std::string& e : report.Errors())
                    run.context.err << "quillon-cli: " << row << ": " << e << '\n';
                if (ok && !run.options.quiet) {
                    std::string said;
                    // Joins the result lines with "; ".
                    for (const std::string& l : report.Lines())
                        said += (said.empty() ? "" : "; ") + l;
                    out << row << ": " << said << '\n';
                }
            }
            // Flushed after every row, so a reader sees each row as it ends.
            out.flush();
        }
    };
    if (boards.size() == 1) {
        serve(boards[0]);
    } else {
        std::vector<std::thread> threads;
        // std::ref passes the board itself; without it, std::thread would serve a copy.
        for (ServedBoard& board : boards) threads.emplace_back(serve, std::ref(board));
        for (std::thread& thread : threads) thread.join();
    }
    // A single board has no log here, because its exchanges went through run.link as for any
    // command.
    if (run.options.log)
        for (const ServedBoard& board : boards) {
            if (!board.log) continue;
            for (std::size_t i = 0; i < board.log->Size(); ++i)
                run.context.err << board.spec.name << '\t' << board.log->Line(i).Joined() << '\n';
        }

    std::vector<std::string> names;
    for (const ServedBoard& board : boards) names.push_back(JsonString(board.spec.name));
    run.report.Data()
        .Add("rows", static_cast<long long>(table.Rows()))
        .Add("sent", static_cast<long long>(sent))
        .Add("failed", static_cast<long long>(failed))
        .AddRaw("boards", JsonArray(names));
    // An interruption takes precedence over row failures for the exit code.
    if (Interrupted()) {
        run.report.Error(std::string(InterruptedWord()) + " after " + std::to_string(begun) +
                         " of " + std::to_string(table.Rows()) + " rows were begun");
        return run.report.Fail(InterruptedExitCode(), "");
    }
    // For example, with 10 rows, 4 begun and 1 failed under --stop-on-error, this reads "1 of 4
    // rows failed; 6 not begun after it".
    if (failed > 0)
        return run.report.Fail(
            kExitBoardFailed,
            std::to_string(failed) + " of " + std::to_string(begun) +
                (begun == 1 ? " row" : " rows") + " failed" +
                (begun < table.Rows()
                     ? "; " + std::to_string(table.Rows() - begun) + " not begun after it"
                     : std::string()));
    run.report.Line("sent " + std::to_string(sent) + (sent == 1 ? " row" : " rows") + " to " +
                    std::to_string(boards.size()) + (boards.size() == 1 ? " board" : " boards"));
    return kExitOk;
}
