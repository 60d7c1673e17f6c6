// The history list of an input line: THistory, the small button right of the
// line; THistoryWindow, the drop-down it opens; THistoryViewer, the list in it.
// The texts come from the per-id lists of history_list.h, which every confirmed
// dialog (TDialog::Execute) adds the lines' texts to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/list_viewer.h"
#include "framework/window.h"

class TInputLine;

// The entries of history list `HistoryId`, most recent first.
class THistoryViewer : public TListViewer {
 public:
  // A one-column viewer of list `historyId` as it is now, its first entry focused.
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, std::uint8_t historyId);

  std::uint8_t HistoryId;

  // Entry `item` of the list.
  std::string GetText(int item, int maxLen) override;
  // Picking an entry (double click, Space) ends the drop-down with cmOK.
  void SelectItem(int item) override;
  // Enter ends the drop-down with cmOK, Esc (or cmCancel) with cmCancel.
  void HandleEvent(TEvent& event) override;
  // Normal, focused (6, 6, 7, 6, 6) of the history window's palette.
  const TPalette& GetPalette() const override;
};

// The drop-down window of a history button: a frame with a close icon, the list
// and its vertical scroll bar.
class THistoryWindow : public TWindow {
 public:
  // A drop-down on `bounds` showing list `historyId`; it can only be closed.
  THistoryWindow(const TRect& bounds, std::uint8_t historyId);

  // The text of the focused entry.
  std::string GetSelection() const;
  // Frame, arrows, scroll bar, list (19, 19, 21, 24, 25, 19, 20) of the owner's.
  const TPalette& GetPalette() const override;

  THistoryViewer* Viewer = nullptr;
};

class THistory : public TView {
 public:
  // A button on `bounds` (3 cells, right of `link`) for `link`'s history list
  // `historyId`.
  THistory(const TRect& bounds, TInputLine* link, std::uint8_t historyId);

  TInputLine* Link;
  std::uint8_t HistoryId;

  // A down arrow between two half blocks (colour 1 the arrow, 2 the sides).
  void Draw() override;
  // History arrow, history sides (22, 23) of the owner's palette.
  const TPalette& GetPalette() const override;
  // A click, or Down while the line is focused, focuses the line and opens the
  // drop-down over it (its frame one cell around the line, reaching down to seven
  // rows below it within the owner); the entry chosen replaces the line's text.
  // cmRecordHistory adds the line's text to the list.
  void HandleEvent(TEvent& event) override;
  // The drop-down for `bounds` (owner coordinates).
  virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
};
