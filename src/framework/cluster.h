// Clusters: a group of marked items in one view — TCheckBoxes (any number
// marked, a bit each) and TRadioButtons (exactly one chosen, by index). Items run
// top to bottom and start a new column when the rows of the bounds are used up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/view.h"

class TCluster : public TView {
 public:
  // A cluster of `items` ("~X~" marks each shortcut) on `bounds`, value 0, the
  // first item current.
  TCluster(const TRect& bounds, std::vector<std::string> items);

  // The data: a bit per item (check boxes) or the chosen index (radio buttons).
  std::uint16_t Value = 0;
  // The current item (the one the cursor is on).
  int Sel = 0;
  // Bit i set: item i can be marked. Items beyond 31 are always enabled.
  std::uint32_t EnableMask = 0xFFFFFFFF;
  std::vector<std::string> Strings;

  // Two bytes: the 16-bit Value.
  std::size_t DataSize() const override;
  void GetData(void* record) override;
  // Takes the value and redraws.
  void SetData(const void* record) override;
  // Normal, selected, shortcut, selected shortcut, disabled (16, 17, 18, 18, 31).
  const TPalette& GetPalette() const override;
  // Mouse: the item released on is pressed. Keys while focused: Up/Down (and
  // Left/Right across columns) move the current item, skipping disabled ones, Space
  // presses it. Anywhere in the dialog an item's Alt-letter, and its plain letter
  // in the post-process phase or while the cluster is focused, focuses the cluster
  // and presses that item.
  void HandleEvent(TEvent& event) override;

  // Whether item `item` is marked.
  virtual bool Mark(int item) const = 0;
  // What pressing item `item` does to Value.
  virtual void Press(int item) = 0;
  // Called when the current item moves to `item` by keys (radio buttons choose it).
  virtual void MovedTo(int item);
  // Whether item `item` may be marked (EnableMask).
  bool ButtonState(int item) const;
  // Enables or disables the items of the bits of `mask`. A cluster whose items are
  // all disabled is not selectable.
  void SetButtonState(std::uint32_t mask, bool enable);

 protected:
  // Draws every item as `icon` (5 cells, e.g. " [ ] ") with `marker` (" X": the
  // character for unmarked, marked) in its middle cell, then the item's text.
  void DrawMultiBox(const char* icon, const char* marker);

 private:
  int Column(int item) const;
  int Row(int item) const;
  // The item at local point `where`; -1 when there is none.
  int FindSel(TPoint where) const;
  int ItemCount() const { return static_cast<int>(Strings.size()); }
  // The next enabled item from `item` in steps of `step`, wrapping; `item` when
  // none is enabled.
  int NextEnabled(int item, int step) const;
  void MoveSel(int item);
};

// Check boxes: bit i of Value is item i's mark; pressing toggles it.
class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  // " [ ] " with an X for marked items.
  void Draw() override;
  // Bit `item` of Value (items 0 to 15).
  bool Mark(int item) const override;
  // Toggles bit `item`.
  void Press(int item) override;
};

// Radio buttons: Value is the index of the chosen item; moving chooses.
class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  // " ( ) " with a dot for the chosen item.
  void Draw() override;
  // Whether `item` is the chosen one.
  bool Mark(int item) const override;
  // Pressing an item, or moving to it, chooses it.
  void Press(int item) override;
  void MovedTo(int item) override;
  // Takes the value and makes the chosen item current.
  void SetData(const void* record) override;
};
