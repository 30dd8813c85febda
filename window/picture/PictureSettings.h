#pragma once
// The picture import's choices as the settings keep them, so that the next picture opens
// with the choices of the last: section "Picture", values "Fit" and "Dither" by name
// ("fit", "floyd-steinberg", "auto", ...), "Threshold", "Brightness", "Contrast" and
// "Sharpen" as numbers, "Invert", "Serpentine" and "Linear" as 0 or 1, and "Size" as
// "panel", "WxH" or "P%", with "SizeWidth", "SizeHeight" and "SizePercent" keeping the
// numbers of the kinds not chosen. A value that is missing or cannot be read gives its
// default; a number out of range is brought into it.
#include "picture/PictureOptions.h"

class SettingsStore;

constexpr const char* kPictureSettingsSection = "Picture";

PictureOptions LoadPictureOptions(const SettingsStore& settings);
// False when the store could not be written.
bool SavePictureOptions(SettingsStore& settings, const PictureOptions& options);
