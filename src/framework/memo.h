// TMemo: an editor that is a dialog control. Its data is the text as a 16-bit
// length followed by a buffer of its whole capacity, and Tab and Shift-Tab move
// between the controls instead of being typed.
#pragma once

#include <cstddef>

#include "framework/editor.h"

class TMemo : public TEditor {
 public:
  // The largest capacity a memo can have: its length is a 16-bit word.
  static constexpr int kMaxBufSize = 0xFFFF;

  // A memo on `bounds` for at most `bufSize` characters (kept to kMaxBufSize),
  // with the given scroll bars and indicator (each may be null).
  TMemo(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
        int bufSize);

  // 2 + BufSize() bytes.
  std::size_t DataSize() const override;
  // Writes the length (a 16-bit number in the machine's byte order, as an
  // Unaligned<std::uint16_t> reads it), then the text, then zeros to the end of
  // the capacity.
  void GetData(void* record) override;
  // Loads the text from such a record, as SetText does (nothing to undo, not
  // modified, cursor at the start); a length beyond the capacity is cut to it.
  void SetData(const void* record) override;
  // Leaves Tab and Shift-Tab to the owner; everything else is the editor's.
  void HandleEvent(TEvent& event) override;
  // List normal and list focused: (26, 27) of the dialog's palette.
  const TPalette& GetPalette() const override;
};
