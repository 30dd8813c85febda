#pragma once
// The window's way of showing the read-back check: a RAM CRC request that failed is said in
// the status box ("RAM CRC request failed"); an image read that differs from the image last
// sent is a message box naming the two CRCs compared, the one sent first ("GUI = %02X,
// Target = %02X"). Nothing is said when nothing was sent since the program started.
#include "board/BoardEvents.h"
#include "board/ReadBackCheck.h"

void ShowReadBack(const ReadBackVerdict& verdict, BoardEvents& events);
