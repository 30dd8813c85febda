#pragma once
// Tooltips for the board boxes whose reading is not plain from the window; once, at
// initialisation.
class BoardWindow;

void AddBoardControlTips(BoardWindow& window);
