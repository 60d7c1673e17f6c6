// How a PC text attribute looks on a curses terminal of each colour depth: the
// colour pair and video attributes CursesTerminal draws a cell with. Kept apart
// from curses itself so the mapping can be checked on its own.
#pragma once

#include <cstdint>

#include "framework/terminal/terminal.h"

struct CellStyle {
  int Pair = 0;        // curses colour pair; pair 0 is light grey on black
  int Foreground = 7;  // curses colour numbers of the pair
  int Background = 0;
  bool Bold = false;
  bool Reverse = false;
  bool Dim = false;  // fainter than normal text (CursesTerminal underlines where it has no dim)

  friend bool operator==(const CellStyle& a, const CellStyle& b) = default;
};

// The curses colour number of PC colour `pcColor` (0-15): the PC counts blue as 1
// and red as 4, curses the other way round; intensity (8) stays.
int CursesColor(int pcColor);

// The look of attribute `attr` at `depth`:
// - Colors16: its exact colours, pair = attr ^ 0x07 (0..255, so 0x07 is pair 0);
// - Colors8: the colours without intensity (pair = (bg*8 + fg) ^ 7, 0..63); a bright
//   foreground is drawn bold, which terminals show bright; a bright background loses
//   its intensity, and if the text would then vanish in it the text is made bold;
// - Monochrome: pair 0, reverse video when the background is lighter than the text or
//   at least light grey. Against the plain look (light grey on black, or black on light
//   grey in reverse) text brighter than light grey is bold and other text that differs
//   is dim: 0x07 and 0x70 are plain, 0x0F and 0x7F bold, 0x08 and 0x78 dim.
CellStyle StyleOf(std::uint8_t attr, ColorDepth depth);

// How many colour pairs StyleOf uses at `depth` (pairs 0 .. count-1).
int PairsUsed(ColorDepth depth);
