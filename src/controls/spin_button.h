// The spin button: a one-row control for a whole number within a range, an edit
// field showing the number flush right followed by a down and an up arrow that step
// it and wrap around at the ends. The judging sheet's scores are spin buttons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/rj_input_line.h"
#include "framework/group.h"

class TSpinButton;

// The edit field of a spin button, which creates and owns it.
class TSpinInputLine : public TRJInputLine {
 public:
  // A field on `bounds` for `maxLen` characters serving `spin`.
  TSpinInputLine(const TRect& bounds, int maxLen, TSpinButton& spin);

  // Up and Down take the typed text over into the value (Synchronize) and step it
  // (Increment, Decrement); everything else is the input line's (Left, Right, Home
  // and End move the cursor).
  void HandleEvent(TEvent& event) override;
  // Takes the typed text over, then checks it with the range validator.
  bool Valid(std::uint16_t command) override;

 private:
  TSpinButton& spin_;
};

class TSpinButton : public TGroup {
 public:
  // A spin button for lowLimit..upLimit stepped by stepSize on `bounds`, which are
  // made one row high (the caller's rectangle changes). The number may be typed
  // only with `editFlag`. Value starts at 0 with the field empty: the owner sets the
  // first value (SetValue, SetData).
  TSpinButton(TRect& bounds, std::int32_t lowLimit, std::int32_t upLimit, std::int32_t stepSize,
              bool editFlag);

  TSpinInputLine* InputLine = nullptr;
  std::int32_t Value = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t Step = 0;
  bool AllowEdit;

  // The 32-bit Value.
  std::size_t DataSize() const override;
  // The edit field, then the last four columns: blank, down arrow, up arrow,
  // blank, in colour 12 while selected, 13 while disabled, 10 otherwise (the
  // dialog's button colours).
  void Draw() override;
  void GetData(void* record) override;
  // The group's handling first. A click on the arrows (from the fourth column from
  // the right) takes the typed text over and steps the value: the blank and down
  // arrow decrement, the up arrow and the blank after it increment; holding the
  // button repeats at the auto-repeat rate. Keys the edit field leaves: Up and
  // Right increment, Down and Left decrement, Home sets Max, End sets Min; these
  // keys pass on.
  void HandleEvent(TEvent& event) override;
  void SetData(const void* record) override;
  // The group's state, then the edit field stays selected and is disabled while
  // the spin button is, or while typing is not allowed.
  void SetState(std::uint16_t flags, bool enable) override;

  // Value - Step through SetValue when Value <= Max and the result is at least Min;
  // otherwise Max (so it wraps around).
  virtual void Decrement();
  virtual std::int32_t GetValue() const;
  // Value + Step through SetValue when Value >= Min and the result is at most Max;
  // otherwise Min.
  virtual void Increment();
  // With AllowEdit, a typed text that reads in full as a 32-bit integer different
  // from Value goes to SetValue; any other text leaves Value as it is.
  virtual void Synchronize();
  // Min and Max, and a range validator for them on the edit field.
  virtual void SetRange(std::int32_t loVal, std::int32_t hiVal);
  virtual void SetStep(std::int32_t aStep);
  // Value becomes `n` and the edit field shows it (all selected, so typing replaces
  // it). Descendants override it to follow every change of the value.
  virtual void SetValue(std::int32_t n);

 private:
  void InitInputLine();
  // Acts on a click at screen cell `where`.
  void Click(TPoint where);
};
