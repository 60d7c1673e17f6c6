// TInputLine: a one-row text field of a dialog with a maximum length, a cursor,
// a selection, horizontal scrolling, insert and overwrite modes, and an optional
// validator that checks every edit and the finished text. The program's own fields
// (right-justified, date, spin and recipe-name lines) derive from it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/validator.h"
#include "framework/view.h"

class TInputLine : public TView {
 public:
  // A field on `bounds` for at most `maxLen` characters (1 to 255), empty, checked
  // by `validator` when one is given. Selectable, the first click is processed, the
  // cursor shows while it is focused.
  TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator = nullptr);
  ~TInputLine() override;

  // The text.
  const std::string& Text() const { return Data; }
  // Replaces the text (its first MaxLen characters) and selects all of it, as
  // SetData does; redraws.
  void SetText(std::string_view text);
  // Selects the whole text with the cursor at its end (`enable`), or removes the
  // selection with the cursor at the start; redraws.
  void SelectAll(bool enable);
  // Replaces the validator, freeing the previous one; null for none.
  void SetValidator(std::unique_ptr<TValidator> validator);
  TValidator* Validator() const { return validator_.get(); }

  // 1 + MaxLen bytes (a Str<MaxLen>), or the validator's own size with voTransfer.
  std::size_t DataSize() const override;
  // Writes the text as a Str<MaxLen>: the length byte, the characters, zeros.
  void GetData(void* record) override;
  // Reads a Str<MaxLen> (a longer length byte is cut to MaxLen), selects all.
  void SetData(const void* record) override;
  // The visible part of the text from column 1 (W - 2 wide): colour 1 passive, 2
  // focused, 3 on the selection; arrows in colour 4 where more text lies beyond the
  // right edge (column W - 1) and, while focused, the left edge (column 0).
  void Draw() override;
  // Normal, focused, selection, arrows (19, 19, 20, 21) of the owner's palette.
  const TPalette& GetPalette() const override;
  // While selected: characters are typed (inserted, or overwriting in overwrite
  // mode) replacing a selection; Left, Right, Home, End move the cursor (with Shift
  // they extend the selection); Backspace and Del delete a character or the
  // selection; Ctrl-Y empties the line; Ins switches between insert and overwrite.
  // Each edit is checked with the validator's IsValidInput over the whole new text
  // and undone when refused. A click places the cursor, a drag selects (scrolling
  // at the edges), a double click selects all. Other keys pass on.
  void HandleEvent(TEvent& event) override;
  // Becoming selected selects the whole text; losing the selection removes it.
  void SetState(std::uint16_t flags, bool enable) override;
  // cmValid: whether the validator is sound. cmCancel: agrees. Any other command
  // (leaving the field, closing the dialog): the validator's Valid, which reports
  // a refusal through its Error; the line is then selected and the answer is no.
  bool Valid(std::uint16_t command) override;

 protected:
  // The text, at most MaxLen characters.
  std::string Data;
  int MaxLen;
  // The cursor's place in the text (0 to its length).
  int CurPos = 0;
  // The first character shown (in column 1).
  int FirstPos = 0;
  // The selection: characters SelStart up to SelEnd (none when equal).
  int SelStart = 0;
  int SelEnd = 0;

  // Whether the text can scroll by `delta`: left (negative) while FirstPos > 0,
  // right (positive) while text lies beyond the right edge.
  bool CanScroll(int delta) const;
  // The column that shows character FirstPos, so that a click lands on the
  // character under the pointer: 1 here; a subclass that draws its text elsewhere
  // (flush right) answers its own column.
  virtual int TextColumn() const;

 private:
  struct Saved {
    std::string Data;
    int CurPos;
    int FirstPos;
    int SelStart;
    int SelEnd;
  };

  int Length() const { return static_cast<int>(Data.size()); }
  // Brings the positions back into the text after a subclass changed Data.
  void KeepPositionsInText();
  Saved Save() const { return {Data, CurPos, FirstPos, SelStart, SelEnd}; }
  void Restore(const Saved& saved);
  // Checks the text with the validator; undoes the edit back to `before` when it is
  // refused. Takes the validator's changes (case, filled-in literals), moving the
  // cursor to the end when the text grew at its end.
  bool CheckValid(bool noAutoFill, const Saved& before);
  void DeleteSelection();
  // Keeps the cursor inside the shown part of the text.
  void KeepCursorVisible();
  // The text position under the mouse, and the scroll direction at the edges.
  int MousePos(const TEvent& event) const;
  int MouseDelta(const TEvent& event) const;
  void AdjustSelection();
  void TrackMouse(TEvent& event);
  // Handles an editing key; false for keys the line does not take.
  bool EditKey(const TEvent& event);

  std::unique_ptr<TValidator> validator_;
  // Where a selection made by Shift-keys or the mouse started.
  int anchor_ = 0;
};
