#pragma once
// Keys a window takes before its controls see them.
class QKeyEvent;

// Ctrl+Z, as its control character or as the key with Ctrl (and without Alt or Meta).
bool IsCtrlZ(const QKeyEvent& key);
