/*
 * Defines the static block of panel frames holding committed screens.
 */
#include "panel/FrameStore.h"

PanelFrame FrameStore[kFrameStoreSlots];
