// QUAF's application palette: the framework's standard one of each palette mode
// followed by the eight entries of the help window (128-135).
#pragma once

#include "framework/palette.h"

// The palette of `mode`: StandardAppPalette(mode) with the help window's frame
// passive, frame active, frame icons, scroll bar page, scroll bar arrows, text,
// cross-reference and selected cross-reference appended.
const TPalette& QuafPalette(PaletteMode mode);
