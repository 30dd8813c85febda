#pragma once
// The simulated panel as the e-paper shows it: light paper (brighter with the backlight on)
// and dark ink, one image pixel a panel pixel.
#include "boardsim/SimMemory.h"

#include <QImage>
#include <QString>

QImage PanelImage(const SimMemory& memory);

// Writes the panel as a PNG file, atomically: a reader sees the old picture or the new one,
// never half of one. False when the file could not be written.
bool WritePanelPng(const SimMemory& memory, const QString& path);
