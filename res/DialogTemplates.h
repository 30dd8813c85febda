#pragma once
// The program's dialogs as tables: the main window (102), the About box (100), the zoom
// window (104) and the replace-or-combine question (105).
#include "platform/ui/DialogTemplate.h"

// The dialog of that id, or null.
const DialogTemplate* FindDialogTemplate(int id);
