#pragma once
// A screen into a board's display RAM as send does it: converted to the wire layout as "Send
// Display to Target" converts the canvas, loaded, checked against the board's RAM CRC, and the
// panel updated when asked. send runs it once; send --csv once a row, on the thread of the
// row's board.
#include "board/BoardExchanges.h"
#include "cli/BoardAccess.h"
#include "cli/CliReport.h"
#include "cli/ProgressBar.h"
#include "panel/PanelFormats.h"

#include <optional>
#include <string>

// Asks the board for its RAM CRC; kExitOk with crc set, or the exit code (report says why).
int AskRamCrc(BoardAccess& board, CliReport& report, int& crc);
// The same with the request's whole result.
int AskRamCrc(BoardAccess& board, CliReport& report, RamCrcResult& result);

// Sends screen to the board of board (prepared), its status, CRCs and update in report's data
// and its lines ("sent SHOWN: CRC ..."), the failure in its errors. update: "global", "local"
// or none. bar may be null. Returns the exit code; after a signal the report says what was done.
int SendScreen(BoardAccess& board, CliReport& report, const PanelFrame& screen,
               const std::optional<std::string>& update, const std::string& shown,
               ProgressBar* bar);
