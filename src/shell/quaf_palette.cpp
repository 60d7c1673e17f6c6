/*
 * All three palettes are built on the first call, whatever its mode, and kept as statics, so the
 * returned reference stays valid for later use.
 */
#include "shell/quaf_palette.h"

const TPalette& QuafPalette(PaletteMode mode) {
  static const TPalette color =
      StandardAppPalette(PaletteMode::kColor).With({0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E});
  static const TPalette blackWhite =
      StandardAppPalette(PaletteMode::kBlackWhite).With({0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70});
  static const TPalette monochrome =
      StandardAppPalette(PaletteMode::kMonochrome).With({0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70});
  switch (mode) {
    case PaletteMode::kBlackWhite:
      return blackWhite;
    case PaletteMode::kMonochrome:
      return monochrome;
    // Leaves the switch for the final return, so every path yields a palette.
    case PaletteMode::kColor:
      break;
  }
  return color;
}
