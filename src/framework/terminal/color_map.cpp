#include "framework/terminal/color_map.h"

namespace {

// The PC colours ordered by how light they look: black, blue, red, magenta, dark
// grey, green, brown, cyan, light grey, light blue, light red, light magenta, light
// green, yellow, light cyan, white.
constexpr int kLightness[16] = {0, 1, 5, 7, 2, 3, 6, 8, 4, 9, 12, 14, 10, 11, 13, 15};
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;

}  // namespace

int CursesColor(int pcColor) {
  return (pcColor & 8) | (pcColor & 1) << 2 | (pcColor & 2) | (pcColor & 4) >> 2;
}

CellStyle StyleOf(std::uint8_t attr, ColorDepth depth) {
  int foreground = attr & 0x0F;
  int background = attr >> 4;
  CellStyle style;
  switch (depth) {
    case ColorDepth::Colors16:
      style.Pair = attr ^ 0x07;
      style.Foreground = CursesColor(foreground);
      style.Background = CursesColor(background);
      break;
    case ColorDepth::Colors8: {
      int dimForeground = foreground & 7;
      int dimBackground = background & 7;
      style.Pair = (dimBackground * 8 + dimForeground) ^ 7;
      style.Foreground = CursesColor(dimForeground);
      style.Background = CursesColor(dimBackground);
      style.Bold = (foreground & 8) != 0 || (dimForeground == dimBackground && foreground != background);
      break;
    }
    case ColorDepth::Monochrome: {
      const int text = kLightness[foreground];
      const int grey = kLightness[kLightGrey];
      style.Reverse = kLightness[background] > text || kLightness[background] >= grey;
      style.Bold = text > grey;
      style.Dim = style.Reverse ? !style.Bold && foreground != kBlack : text < grey;
      break;
    }
  }
  return style;
}

int PairsUsed(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Colors16:
      return 256;
    case ColorDepth::Colors8:
      return 64;
    case ColorDepth::Monochrome:
      return 1;
  }
  return 1;
}
