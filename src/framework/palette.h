// Palettes: how a view's colour index becomes a screen attribute. A view's index
// goes through its own palette, then its owner's, up to the application palette,
// whose entries are PC text attributes (background high nibble, foreground low).
// Also the program-wide palette mode and the standard palettes of every view kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "framework/terminal/terminal.h"

// A palette of up to 255 one-based entries. The empty palette passes indexes through
// unchanged (a view without colours of its own uses its owner's).
class TPalette {
 public:
  static constexpr std::size_t kMaxEntries = 255;

  constexpr TPalette() = default;
  constexpr TPalette(std::initializer_list<std::uint8_t> entries) { Append(entries); }

  constexpr std::size_t Size() const { return size_; }
  // Entry `index`, 1 <= index <= Size().
  constexpr std::uint8_t operator[](std::size_t index) const { return entries_[index - 1]; }

  // Adds entries after the last one; entries beyond kMaxEntries are dropped.
  constexpr TPalette& Append(std::initializer_list<std::uint8_t> entries) {
    for (std::uint8_t entry : entries) {
      if (size_ < kMaxEntries) entries_[size_++] = entry;
    }
    return *this;
  }
  // The palette with `entries` appended (an application adds its own after 127).
  constexpr TPalette With(std::initializer_list<std::uint8_t> entries) const {
    TPalette longer = *this;
    longer.Append(entries);
    return longer;
  }

 private:
  std::array<std::uint8_t, kMaxEntries> entries_{};
  std::size_t size_ = 0;
};

// What the screen can show, which decides the application palette in use.
enum class PaletteMode { kColor, kBlackWhite, kMonochrome };

// The program-wide palette mode, readable by any view. The program sets it from the
// terminal when it starts (PaletteModeFor); tests may set it at any time.
extern PaletteMode AppPalette;

// The mode the program starts in on a terminal with `depth`: colour wherever the
// terminal has colours (8-colour terminals approximate the bright ones), monochrome
// where it has none. Black-and-white is chosen only by setting AppPalette.
PaletteMode PaletteModeFor(ColorDepth depth);

// The standard application palette (entries 1-127) for a mode. Layout: 1 desktop;
// 2-7 menus and status line (normal, disabled, shortcut, selected, selected disabled,
// selected shortcut); 8-15 blue, 16-23 cyan, 24-31 gray window (frame passive, frame
// active, frame icons, scroll bar page, scroll bar arrows, text normal, text
// selected, reserved); 32-63 gray, 64-95 blue, 96-127 cyan dialog.
const TPalette& StandardAppPalette(PaletteMode mode);

// The attribute of a colour index that no palette maps (a view asked for an entry
// its owner's palette does not have): bright white on red, impossible to overlook.
inline constexpr std::uint8_t kErrorAttribute = 0xCF;

// The attribute that darkens the cells under a view's shadow in the current mode.
std::uint8_t ShadowAttribute();

// Windows: 8 entries into the application palette (see StandardAppPalette).
inline constexpr TPalette kBlueWindowPalette{8, 9, 10, 11, 12, 13, 14, 15};
inline constexpr TPalette kCyanWindowPalette{16, 17, 18, 19, 20, 21, 22, 23};
inline constexpr TPalette kGrayWindowPalette{24, 25, 26, 27, 28, 29, 30, 31};

// Dialogs: 32 entries into the application palette. A dialog's entries: 1 frame
// passive, 2 frame active, 3 frame icons, 4 scroll bar page, 5 scroll bar arrows,
// 6 static text, 7 label normal, 8 label selected, 9 label shortcut, 10 button
// normal, 11 button default, 12 button selected, 13 button disabled, 14 button
// shortcut, 15 button shadow, 16 cluster normal, 17 cluster selected, 18 cluster
// shortcut, 19 input line normal, 20 input line selected, 21 input line arrows,
// 22 history arrow, 23 history sides, 24 history window scroll bar page, 25 history
// window scroll bar arrows, 26 list normal, 27 list focused, 28 list selected,
// 29 list divider, 30 information pane, 31 cluster disabled, 32 reserved.
inline constexpr TPalette kGrayDialogPalette{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                             48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
inline constexpr TPalette kBlueDialogPalette{64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
                                             80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95};
inline constexpr TPalette kCyanDialogPalette{96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106,
                                             107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                                             118, 119, 120, 121, 122, 123, 124, 125, 126, 127};

// Controls: entries into the owner's palette (a window's or a dialog's).
inline constexpr TPalette kFramePalette{1, 1, 2, 2, 3};  // passive, passive, active, active, icons
inline constexpr TPalette kScrollBarPalette{4, 5, 5};    // page, arrows, indicator
inline constexpr TPalette kScrollerPalette{6, 7};        // normal, selected (also the editor)
inline constexpr TPalette kMemoPalette{26, 27};
inline constexpr TPalette kStaticTextPalette{6};
inline constexpr TPalette kLabelPalette{7, 8, 9, 9};
inline constexpr TPalette kButtonPalette{10, 11, 12, 13, 14, 14, 14, 15};
inline constexpr TPalette kClusterPalette{16, 17, 18, 18, 31};
inline constexpr TPalette kInputLinePalette{19, 19, 20, 21};
inline constexpr TPalette kHistoryPalette{22, 23};
inline constexpr TPalette kListViewerPalette{26, 26, 27, 28, 29};
inline constexpr TPalette kInfoPanePalette{30};
inline constexpr TPalette kHistoryWindowPalette{19, 19, 21, 24, 25, 19, 20};
inline constexpr TPalette kHistoryViewerPalette{6, 6, 7, 6, 6};
inline constexpr TPalette kIndicatorPalette{2, 3};
// Menus and the status line, straight into the application palette.
inline constexpr TPalette kMenuPalette{2, 3, 4, 5, 6, 7};
inline constexpr TPalette kBackgroundPalette{1};
