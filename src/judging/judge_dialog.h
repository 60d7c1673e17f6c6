// The judging sheet "Recipe Judging": a judge's name and date, eight scores on spin
// buttons under their coloured category headings with the total kept up to date,
// and the comments. The judging list (judge_list.h) runs it; its Print button
// prints the sheet as shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/spin_button.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/memo.h"
#include "judging/judge_rec.h"

class TJudgeEditDialog;

// A score: a spin button that has its judging sheet add up the total whenever its
// value is set, by the user or through the sheet's data.
class TMySpinButton : public TSpinButton {
 public:
  using TSpinButton::TSpinButton;

  // The spin button's SetValue, then its owner's TallyJudging (when the owner is a
  // judging sheet).
  void SetValue(std::int32_t n) override;
};

class TJudgeEditDialog : public TDialog {
 public:
  // An empty sheet on `bounds` titled `aTitle` for a tasting of log entry `logId`;
  // JudgeEditDlg inserts its controls.
  TJudgeEditDialog(const TRect& bounds, std::string_view aTitle, std::int32_t logId);

  // The total's display-only field.
  TInputLine* Total = nullptr;
  // The log entry judged.
  std::int32_t LogID;
  // The comments field.
  TMemo* Comments = nullptr;

  // The dialog's handling (OK and Cancel end it, Help asks for help), then cmPrint
  // prints the sheet as shown (PrintJudge); the dialog stays open.
  void HandleEvent(TEvent& event) override;
  // Sets the controls from a TJudgeRec, the total added up from its scores; the
  // comments set are what CommentsChanged compares with.
  void SetData(const void* record) override;
  // The controls' checks (the date, the scores' ranges); then, for cmOK, comments
  // that were changed and break the memo limits are refused with "The comments
  // cannot be saved: " and the reason, the comments field selected.
  bool Valid(std::uint16_t command) override;

  // Adds up the eight scores shown and shows the total, 2 wide.
  virtual void TallyJudging();
  // Asks "Print Recipe Judging?" and on Yes prints the judging report of the data
  // shown (judge_report.h).
  virtual void PrintJudge();

  // Whether the comments differ from those last set through SetData.
  bool CommentsChanged();

 private:
  std::string commentsSet_;
};

// A new, not yet executed judging sheet for log entry `logId`: bounds (8,0)-(73,23),
// help context hcdbJudgeEntry, every control in place with the judge's name
// focused. Its data is a TJudgeRec.
std::unique_ptr<TJudgeEditDialog> JudgeEditDlg(std::int32_t logId);

// Runs a judging sheet for log entry `logId` on `rec` (the sheet starts with its
// values) and reads the sheet back into `rec` when it ends with OK. Returns whether
// it did; `commentsChanged` then tells whether the comments differ from those in
// `rec` at the start.
bool RunJudgeSheet(std::int32_t logId, TJudgeRec& rec, bool& commentsChanged);
