#pragma once
// The boxes a board exchange writes into, shared by every board button: the status texts
// (each the field of its box in the data exchange) and the progress bar of an image transfer.
#include "board/BoardEvents.h"

#include <string>

class QProgressBar;

struct BoardBoxes
{
    std::string status; // the shared status box
    std::string ramCrc;
    std::string clearStatus;
    std::string globalUpdateStatus;
    std::string localUpdateStatus;
    std::string pageStatus;
    std::string vcomStatus;
    std::string fontStatus;
    // The PMIC value box: typed for a write, filled by a read.
    std::string pmicValue;
    QProgressBar* progress = nullptr;

    std::string& Text(BoardText field);
};
