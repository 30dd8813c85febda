/*
 * Maps each BoardText field to the string of its box, so exchange code can write a named field
 * without naming the struct's members.
 */
#include "window/board/BoardBoxes.h"

std::string& BoardBoxes::Text(BoardText field)
{
    switch (field) {
    case BoardText::Status:
        return status;
    case BoardText::RamCrc:
        return ramCrc;
    case BoardText::ClearStatus:
        return clearStatus;
    case BoardText::GlobalUpdateStatus:
        return globalUpdateStatus;
    case BoardText::LocalUpdateStatus:
        return localUpdateStatus;
    case BoardText::PageStatus:
        return pageStatus;
    case BoardText::VcomStatus:
        return vcomStatus;
    case BoardText::FontStatus:
        return fontStatus;
    case BoardText::PmicValue:
        return pmicValue;
    }
    // Reached only by a value outside the enum, which falls back to the shared status box.
    return status;
}
