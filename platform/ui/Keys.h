#pragma once
// Keys a window takes before its controls see them.
class QKeyEvent;

// Ctrl+Z, as its control character or as the key with Ctrl (and without Shift, Alt or Meta).
bool IsCtrlZ(const QKeyEvent& key);
// Ctrl+Y or Ctrl+Shift+Z: a step forward again after rolling back.
bool IsRedoKey(const QKeyEvent& key);
