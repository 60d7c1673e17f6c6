/*
 * Builds and runs the judging sheet, whose controls exchange their values with a TJudgeRec as one
 * block. Setting a score passes from the spin button to TallyJudging, which reads the whole sheet
 * back through GetData and rewrites the total. SetData also remembers the comments, and both Valid
 * and the caller's commentsChanged depend on that remembered text, so it has to run before the
 * sheet is executed. RunJudgeSheet keeps this order: build, SetData, ExecView, and GetData only
 * after OK.
 */
#include "judging/judge_dialog.h"

#include "app/help_contexts.h"
#include "app/memo_text_lines.h"
#include "app/quaf_commands.h"
#include "controls/colored_text.h"
#include "controls/date_line.h"
#include "controls/rj_input_line.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "judging/judge_rec.h"
#include "judging/judge_report.h"

namespace {

// The category headings: yellow on light grey.
constexpr std::uint8_t kHeadingAttr = 0x7E;

// The scores in the order of TJudgeRec: range, spin button bounds, label text and
// label bounds.
struct ScoreLayout {
  std::int32_t Max;
  TRect Spin;
  std::string_view Label;
  TRect LabelBounds;
};
// The order is binding: JudgeEditDlg inserts the spin buttons in this sequence and their values
// land in the record's score fields by position. Swapping two rows would store one score under the
// other's name.
const ScoreLayout kScores[] = {
    {4, TRect(26, 6, 33, 7), "Clarity (1-4)", TRect(6, 6, 20, 7)},
    {3, TRect(55, 6, 62, 7), "Head Retention(1-3)", TRect(34, 6, 54, 7)},
    {8, TRect(26, 8, 33, 9), "Aroma/bouquet(1-8)", TRect(6, 8, 25, 9)},
    {10, TRect(25, 10, 33, 11), "Balance(1-10)", TRect(6, 10, 20, 11)},
    {5, TRect(55, 10, 62, 11), "Aftertaste(1-5)", TRect(34, 10, 50, 11)},
    {5, TRect(26, 11, 33, 12), "Bubbles(1-5)", TRect(6, 11, 19, 12)},
    {5, TRect(55, 11, 62, 12), "Body(1-5)", TRect(34, 11, 44, 12)},
    {10, TRect(25, 13, 33, 14), "Drinkability(1-10)", TRect(6, 13, 25, 14)},
};

struct HeadingLayout {
  TRect Bounds;
  std::string_view Text;
};
// The percentages follow from the maxima in kScores, which add up to 50: Appearance 4+3=7 is 14%,
// Aroma 8 is 16%, Taste 10+5+5+5=25 is 50% and Overall 10 is 20%. Changing a maximum makes these
// texts wrong, and the same headings in the printed report.
const HeadingLayout kHeadings[] = {
    {TRect(4, 5, 20, 6), "Appearance (14%)"},
    {TRect(4, 7, 23, 8), "Aroma/Bouquet (16%)"},
    {TRect(4, 9, 15, 10), "Taste (50%)"},
    {TRect(4, 12, 17, 13), "Overall (20%)"},
};

// The sheet's data as its controls hold it now.
TJudgeRec Shown(TJudgeEditDialog& dialog) {
  TJudgeRec shown;
  dialog.GetData(&shown);
  return shown;
}

}  // namespace

// The base call comes first because the tally reads the value back from the control. With no
// owner, or one that is not a judging sheet, the cast gives null and only the spin button changes.
void TMySpinButton::SetValue(std::int32_t n) {
  TSpinButton::SetValue(n);
  if (auto* sheet = dynamic_cast<TJudgeEditDialog*>(Owner())) sheet->TallyJudging();
}

TJudgeEditDialog::TJudgeEditDialog(const TRect& bounds, std::string_view aTitle, std::int32_t logId)
    : TDialog(bounds, std::string(aTitle)), LogID(logId) {}

void TJudgeEditDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && event.Command == cmPrint) {
    PrintJudge();
    ClearEvent(event);
  }
}

// The base call hands the record to the controls, the total field included, so the tally has to
// follow it or the record's dbTotal would stay on show.
void TJudgeEditDialog::SetData(const void* record) {
  TDialog::SetData(record);
  // The total always matches the scores shown, whatever the record's dbTotal says.
  TallyJudging();
  // Taken from the control and not from the record, so both sides of the later comparison have
  // passed through the memo.
  commentsSet_ = Shown(*this).Comments();
}

bool TJudgeEditDialog::CommentsChanged() {
  return Shown(*this).Comments() != commentsSet_;
}

// Comments the user left alone are not checked, so a tasting whose stored comments already break
// the limits can still have its scores edited and end with OK.
bool TJudgeEditDialog::Valid(std::uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  if (command != cmOK || !CommentsChanged()) return true;
  const std::string refusal = MemoTextRefusal("The comments", Shown(*this).CommentLines());
  if (refusal.empty()) return true;
  MessageBox(refusal, mfError | mfOKButton);
  Comments->Select();
  return false;
}

void TJudgeEditDialog::TallyJudging() {
  // The total field is inserted after the spin buttons, so there is none yet if a score is set
  // while the sheet is being built.
  if (Total == nullptr) return;
  Total->SetText(TotalText(ScoreTotal(Shown(*this))));
  Total->DrawView();
}

void TJudgeEditDialog::PrintJudge() {
  PrintJudgingReport(LogID, Shown(*this));
}

std::unique_ptr<TJudgeEditDialog> JudgeEditDlg(std::int32_t logId) {
  auto dialog = std::make_unique<TJudgeEditDialog>(TRect(8, 0, 73, 23), "Recipe Judging", logId);
  dialog->HelpCtx = hcdbJudgeEntry;

  auto* judge = dialog->Insert(std::make_unique<TInputLine>(TRect(15, 2, 42, 3), 25));
  dialog->Insert(std::make_unique<TLabel>(TRect(4, 2, 14, 3), "Judged By", judge));
  auto* date = dialog->Insert(std::make_unique<TMyDate>(TRect(15, 3, 27, 4)));
  dialog->Insert(std::make_unique<TLabel>(TRect(4, 3, 9, 4), "Date", date));
  // Every score starts its range at 1, so the total of a sheet within its ranges lies between 8
  // and 50.
  for (const ScoreLayout& score : kScores) {
    TRect bounds = score.Spin;
    auto* spin = dialog->Insert(std::make_unique<TMySpinButton>(bounds, 1, score.Max, 1, false));
    dialog->Insert(std::make_unique<TLabel>(score.LabelBounds, score.Label, spin));
  }
  auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(61, 16, 62, 19)));
  // The memo follows the eight scores just as dbTextLen and dbText do in the record, and its limit
  // is the size of dbText.
  dialog->Comments =
      dialog->Insert(std::make_unique<TMemo>(TRect(3, 16, 61, 19), nullptr, bar, nullptr, kCommentsSize));
  dialog->Insert(std::make_unique<TLabel>(TRect(3, 15, 12, 16), "Comments", dialog->Comments));
  dialog->Insert(std::make_unique<TButton>(TRect(3, 20, 13, 22), "OK", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(14, 20, 24, 22), "Cancel", cmCancel, bfNormal));
  dialog->Insert(std::make_unique<TButton>(TRect(25, 20, 35, 22), "Print", cmPrint, bfNormal));
  dialog->Insert(std::make_unique<TButton>(TRect(36, 20, 46, 22), "Help", cmHelp, bfNormal));
  for (const HeadingLayout& heading : kHeadings) {
    dialog->Insert(std::make_unique<TColoredText>(heading.Bounds, heading.Text, kHeadingAttr));
  }
  // One column wider, to the left, than two digits need, so a total of three shows
  // whole while two show where they always do.
  auto total = std::make_unique<TRJInputLine>(TRect(53, 13, 58, 14), kTotalLength);
  // Without ofSelectable the focus passes the field by, and with only commands in its event mask
  // neither keys nor mouse clicks reach it, so the total changes through TallyJudging and SetData
  // alone.
  total->Options &= static_cast<std::uint16_t>(~ofSelectable);
  total->EventMask = evCommand;
  // Inserted after the comments because dbTotal is the last field of the record.
  dialog->Total = dialog->Insert(std::move(total));
  dialog->Insert(std::make_unique<TColoredText>(TRect(35, 13, 46, 14), "Total Score", kHeadingAttr));
  // Sets the starting focus explicitly, whichever control the inserts above left selected.
  judge->Select();
  return dialog;
}

// A sheet that cannot be created and one that is cancelled both return false, and in both cases
// `rec` and `commentsChanged` keep the values the caller gave them.
bool RunJudgeSheet(std::int32_t logId, TJudgeRec& rec, bool& commentsChanged) {
  TProgram& program = *TProgram::Application;
  std::unique_ptr<TJudgeEditDialog> dialog = program.ValidView(JudgeEditDlg(logId));
  if (dialog == nullptr) return false;
  dialog->SetData(&rec);
  if (program.Desktop->ExecView(dialog.get()) != cmOK) return false;
  commentsChanged = dialog->CommentsChanged();
  dialog->GetData(&rec);
  return true;
}
