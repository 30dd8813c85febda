#pragma once
// The captions of the zoom buttons, which say what a click does next.
constexpr const char* kActivateZoomCaption = "Activate Zoom";
constexpr const char* kDeactivateZoomCaption = "De-Activate Zoom";
constexpr const char* kEditZoomSegCaption = "Edit Zoom Seg";
constexpr const char* kCloseZoomSegCaption = "Close Zoom Seg";
