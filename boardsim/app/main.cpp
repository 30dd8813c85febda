// quillon-board-sim: the simulated controller board on a pseudo-terminal, so that Quillon can
// be tried end to end without hardware.
#include "boardsim/SimBoard.h"
#include "boardsim/SimLinkName.h"
#include "boardsim/SimPtyServer.h"
#include "boardsim/SimStateFile.h"
#include "boardsim/view/PanelImage.h"
#include "boardsim/view/PanelWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Set by the signal handler and polled by the serve timer, which quits the event loop;
// sig_atomic_t keeps the handler's write well defined.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

void PrintHelp()
{
    std::printf("Usage: quillon-board-sim [--window] [--panel FILE] [--state FILE]\n"
                "                         [--link PATH] [--replug-after SECONDS] [--log FILE]\n"
                "                         [--fault OPCODE=FAULT]...\n"
                "\n"
                "Serves a simulated e-paper controller board on a pseudo-terminal and prints the\n"
                "line that points Quillon at it, for example QUILLON_LINK=tty:/dev/pts/3.\n"
                "\n"
                "  --window              show the panel as the e-paper shows it, with a button\n"
                "                        that unplugs the board and plugs it back (Alt+U, Alt+P)\n"
                "  --panel FILE          write the panel, as the e-paper shows it, to FILE as a\n"
                "                        320 x 240 PNG after every change (replaced atomically)\n"
                "  --state FILE          keep EEPROM pages, font and icons in FILE across runs\n"
                "  --link PATH           keep a symbolic link at PATH to the terminal, also after\n"
                "                        the board is plugged back; the line printed names PATH\n"
                "  --replug-after SECONDS  plug the board back that long after it went away\n"
                "  --log FILE            write what the board takes to FILE as it comes, one a\n"
                "                        line: every packet in hexadecimal (request F5 04 50 F4),\n"
                "                        every image load that ended (image 19200 bytes) and\n"
                "                        every completion byte sent (completion 00)\n"
                "  --fault OPCODE=FAULT  misbehave on a request, OPCODE in hexadecimal (0x52);\n"
                "                        FAULT is one of no-reply, wrong-echo, short-reply,\n"
                "                        split-reply, late-reply, garbled-reply, completion-fail,\n"
                "                        no-completion, stream-stops, link-gone (the terminal\n"
                "                        hangs up, as a USB serial device does when pulled out)\n"
                "  --help                show this text\n");
}

// A positive number of seconds, at most a day.
std::optional<int> ParseSecondsAsMs(const std::string& text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The whole text must be a number. So 1.5 is accepted and gives 1500 ms, while 1.5s or an
    // empty text is refused.
    if (text.empty() || *end != '\0' || !(seconds > 0 && seconds <= 86400)) return std::nullopt;
    return static_cast<int>(seconds * 1000 + 0.5);
}

std::optional<SimFault> FaultByName(const std::string& name)
{
    // Every fault except None is looked up, so None cannot be set by name.
    for (SimFault f :
         {SimFault::NoReply, SimFault::WrongEcho, SimFault::ShortReply, SimFault::SplitReply,
          SimFault::LateReply, SimFault::GarbledReply, SimFault::CompletionFail,
          SimFault::NoCompletion, SimFault::StreamStops, SimFault::LinkGone}) {
        if (name == SimFaultName(f)) return f;
    }
    return std::nullopt;
}

bool ParseFault(const std::string& text, SimBoard& board)
{
    const auto eq = text.find('=');
    if (eq == std::string::npos) return false;
    const std::string code = text.substr(0, eq);
    char* end = nullptr;
    // Base 16 also accepts a 0x prefix, so 52=late-reply and 0x52=late-reply name the same opcode.
    const unsigned long opcode = std::strtoul(code.c_str(), &end, 16);
    // Rejects a missing code, trailing characters and anything larger than one byte.
    if (code.empty() || *end != '\0' || opcode > 0xFF) return false;
    const std::optional<SimFault> fault = FaultByName(text.substr(eq + 1));
    if (!fault) return false;
    board.SetFault(static_cast<std::uint8_t>(opcode), *fault);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool window = false;
    std::string statePath;
    std::string panelPath;
    std::string linkPath;
    std::string logPath;
    std::optional<int> replugAfterMs;
    SimBoard board;
    // An option whose value is missing falls through to the unknown-argument error, since each
    // value branch needs another argument.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--window") {
            window = true;
        } else if (arg == "--panel" && i + 1 < argc) {
            panelPath = argv[++i];
        } else if (arg == "--state" && i + 1 < argc) {
            statePath = argv[++i];
        } else if (arg == "--link" && i + 1 < argc) {
            linkPath = argv[++i];
        } else if (arg == "--log" && i + 1 < argc) {
            logPath = argv[++i];
        } else if (arg == "--replug-after" && i + 1 < argc) {
            replugAfterMs = ParseSecondsAsMs(argv[++i]);
            if (!replugAfterMs) {
                std::fprintf(stderr, "quillon-board-sim: bad time '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--fault" && i + 1 < argc) {
            if (!ParseFault(argv[++i], board)) {
                std::fprintf(stderr, "quillon-board-sim: bad fault '%s'\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "quillon-board-sim: unknown argument '%s' (try --help)\n",
                         arg.c_str());
            return 2;
        }
    }

    // The state is loaded before anything is served. A missing file is accepted and gets written
    // at the first save after a storage change.
    if (!statePath.empty() && std::filesystem::exists(statePath) &&
        !LoadSimState(board.Memory(), statePath)) {
        // Never overwrite a file that is not ours.
        std::fprintf(stderr, "quillon-board-sim: %s is not a board state file\n",
                     statePath.c_str());
        return 1;
    }

    std::optional<SimLinkName> link;
    if (!linkPath.empty()) {
        link.emplace(linkPath);
        // Never put a link in place of a file that is not one.
        if (!link->Usable()) {
            std::fprintf(stderr, "quillon-board-sim: %s is there and is not a link\n",
                         linkPath.c_str());
            return 1;
        }
    }

    // The board's log, written line by line as the board takes each request.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, std::fclose);
    if (!logPath.empty()) {
        // Mode w truncates an existing log at every start.
        log.reset(std::fopen(logPath.c_str(), "w"));
        if (!log) {
            std::fprintf(stderr, "quillon-board-sim: could not write %s\n", logPath.c_str());
            return 1;
        }
        board.KeepLog(true);
    }
    // Drains the lines the board collected since the last call and flushes them, so the file stays
    // current while the simulator runs.
    auto writeLog = [&] {
        if (!log) return;
        for (const std::string& line : board.TakeLog())
            std::fprintf(log.get(), "%s\n", line.c_str());
        std::fflush(log.get());
    };

    // The terminal is made before the Qt application exists, so failing to get one exits without
    // starting Qt.
    SimPtyServer server(board);
    if (!server.Ok()) {
        std::fprintf(stderr, "quillon-board-sim: could not make a pseudo-terminal\n");
        return 1;
    }

    std::unique_ptr<QCoreApplication> app;
    // The GUI application class is made only with --window, so without it the simulator runs
    // without a display.
    if (window)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    // The handlers only set the flag; the serve timer turns it into a quit of the event loop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::unique_ptr<PanelWindow> panel;
    if (window) panel = std::make_unique<PanelWindow>(board);

    // Every time the board is plugged in: the link to use, where a user sees it.
    auto pluggedIn = [&]() -> bool {
        // When the link cannot be pointed at the new terminal, nothing is printed. At start this
        // exits with 1; after a replug the result is ignored.
        if (link && !link->Point(server.Path())) {
            std::fprintf(stderr, "quillon-board-sim: could not point %s at %s\n",
                         link->Path().c_str(), server.Path().c_str());
            return false;
        }
        const std::string& shown = link ? link->Path() : server.Path();
        std::printf("QUILLON_LINK=tty:%s\n", shown.c_str());
        std::fflush(stdout);
        if (panel)
            panel->setWindowTitle(QStringLiteral("Quillon board simulator - %1")
                                      .arg(QString::fromStdString(server.Path())));
        return true;
    };
    // After an unplug: plugged back by the window's button or after --replug-after.
    QTimer replug;
    replug.setSingleShot(true);
    auto plugBack = [&] {
        // Stopping the timer first means a button press cancels a pending automatic replug, and a
        // manual replug is not repeated by a later timeout.
        replug.stop();
        if (server.Ok()) return;
        if (!server.Replug()) {
            std::fprintf(stderr, "quillon-board-sim: could not make a pseudo-terminal\n");
            return;
        }
        pluggedIn();
    };
    QObject::connect(&replug, &QTimer::timeout, plugBack);
    bool plugged = true;
    // Acts only when the plugged state changes. The return to plugged was already announced by
    // plugBack, so only an unplug is handled here.
    auto followPlug = [&] {
        if (plugged == server.Ok()) return;
        plugged = server.Ok();
        if (plugged) return;
        // The terminal is gone; the link to it goes too, as a device node does.
        if (link) link->Remove();
        std::fprintf(stderr, "quillon-board-sim: unplugged\n");
        // An automatic replug is scheduled only with --replug-after.
        if (replugAfterMs) replug.start(*replugAfterMs);
    };
    if (panel) {
        panel->OnPlugButton([&] {
            if (server.Ok())
                server.Unplug();
            else
                plugBack();
            // Checked at once, so the link is removed and the message printed without waiting for
            // the next serve tick.
            followPlug();
            panel->Follow();
        });
        panel->show();
    }

    // The panel file shows the panel from the start, and is there before the link is.
    unsigned long writtenPanel = board.PanelChanges();
    auto writePanel = [&] {
        if (panelPath.empty()) return;
        if (!WritePanelPng(board.Memory(), QString::fromStdString(panelPath)))
            std::fprintf(stderr, "quillon-board-sim: could not write %s\n", panelPath.c_str());
        // The count is taken even when the write failed, so a failed write is retried only after
        // the next panel change.
        writtenPanel = board.PanelChanges();
    };
    writePanel();

    if (!pluggedIn()) return 1;

    unsigned long savedStorage = board.StorageChanges();
    auto saveState = [&] {
        if (statePath.empty() || board.StorageChanges() == savedStorage) return;
        if (!SaveSimState(board.Memory(), statePath))
            std::fprintf(stderr, "quillon-board-sim: could not write %s\n", statePath.c_str());
        // This is also updated after a failed save, so the next attempt waits for another storage
        // change.
        savedStorage = board.StorageChanges();
    };

    QTimer serve;
    QObject::connect(&serve, &QTimer::timeout, [&] {
        // A zero wait keeps RunOnce from blocking the event loop; the 1 ms timer does the pacing.
        server.RunOnce(0);
        writeLog();
        followPlug();
        if (panel) panel->Follow();
        if (board.PanelChanges() != writtenPanel) writePanel();
        if (g_stop) app->quit();
    });
    serve.start(1);

    // Stored memories are written a little after they change (a font arrives in 95 pieces).
    QTimer save;
    QObject::connect(&save, &QTimer::timeout, saveState);
    // At a 500 ms interval, a burst of storage changes is saved once rather than once per change.
    save.start(500);

    const int rc = app->exec();
    // After the event loop ends, the last log lines and any unsaved storage changes are written
    // before the objects are destroyed.
    writeLog();
    saveState();
    return rc;
}
