/*
 * Shows the box or dialog behind an editor's question and hands back the command that closed it.
 * DoEditDialog picks by question number: plain messages go to a message box, while Save As, Find
 * and Replace are built as dialogs and run by ExecDialog, which carries the caller's data in and
 * out. What `info` points at depends on the question: a file name, a dialog's data or the cursor's
 * position. The application and its desktop must exist before a question is asked.
 */
#include "app/editor_dialogs.h"

#include <string>
#include <vector>

#include "app/help_contexts.h"
#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/desktop.h"
#include "framework/editor_dialog.h"
#include "framework/file_dialog.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/program.h"

namespace {

constexpr int kSearchTextLength = 80;
// Find and Replace share this list for the search text, so a text entered in one is offered in the
// other.
constexpr std::uint8_t kFindHistory = 10;
constexpr std::uint8_t kReplaceHistory = 11;
constexpr std::uint8_t kSaveAsHistory = 101;

// A text line with its label and history button, the label a row above the line.
TInputLine* InsertTextLine(TDialog& dialog, int row, int right, std::string_view label, int labelRight,
                           std::uint8_t history) {
  auto* line = dialog.Insert(std::make_unique<TInputLine>(TRect(3, row, right, row + 1), kSearchTextLength));
  dialog.Insert(std::make_unique<TLabel>(TRect(2, row - 1, labelRight, row), label, line));
  dialog.Insert(std::make_unique<THistory>(TRect(right, row, right + 3, row + 1), line, history));
  return line;
}

void InsertButtons(TDialog& dialog, int okLeft, int cancelLeft, int row) {
  dialog.Insert(std::make_unique<TButton>(TRect(okLeft, row, okLeft + 10, row + 2), "O~K~", cmOK, bfDefault));
  dialog.Insert(std::make_unique<TButton>(TRect(cancelLeft, row, cancelLeft + 10, row + 2), "Cancel",
                                          cmCancel, bfNormal));
}

// A null `info` gives an empty name, so the message still shows.
std::string FileNameOf(void* info) {
  return info != nullptr ? static_cast<const char*>(info) : "";
}

// The message of a box that names a file: `pattern` with %s replaced by the name.
std::string Named(std::string_view pattern, void* info) {
  std::string text(pattern);
  // `pattern` must contain %s: without it find gives npos and replace throws std::out_of_range.
  // Only the first %s is replaced, so one inside the file name stays as it is.
  text.replace(text.find("%s"), 2, FileNameOf(info));
  return text;
}

std::uint16_t ReplacePrompt(const TPoint* cursor) {
  TDesktop* desktop = TProgram::Application->Desktop;
  const TRect bounds = ReplacePromptBounds(desktop->Size(), desktop->MakeGlobal({0, 0}).Y,
                                           cursor != nullptr ? *cursor : TPoint{});
  return MessageBoxRect(bounds, "Replace this occurence?", mfInformation | mfYesNoCancel);
}

}  // namespace

std::uint16_t ExecDialog(std::unique_ptr<TDialog> dialog, void* data) {
  if (!dialog) return cmCancel;
  // The dialog is moved away here, so only `valid` may be used from this point on.
  std::unique_ptr<TDialog> valid = TProgram::Application->ValidView(std::move(dialog));
  if (!valid) return cmCancel;
  if (data != nullptr) valid->SetData(data);
  const std::uint16_t result = TProgram::Application->Desktop->ExecView(valid.get());
  // After a cancel the caller's data keeps what it held before.
  if (result != cmCancel && data != nullptr) valid->GetData(data);
  return result;
}

std::unique_ptr<TDialog> CreateFindDialog() {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 38, 12), "Find");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSFind;
  InsertTextLine(*dialog, 3, 32, "~T~ext to find", 15, kFindHistory);
  dialog->Insert(std::make_unique<TCheckBoxes>(
      TRect(3, 5, 35, 7), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
  InsertButtons(*dialog, 14, 26, 9);
  // Comes after the last insert, so that the focus ends on the text line and not on a button.
  dialog->SelectNext(false);
  return dialog;
}

std::unique_ptr<TDialog> CreateReplaceDialog() {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 16), "Replace");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSReplace;
  InsertTextLine(*dialog, 3, 34, "~T~ext to find", 15, kFindHistory);
  InsertTextLine(*dialog, 6, 34, "~N~ew text", 12, kReplaceHistory);
  dialog->Insert(std::make_unique<TCheckBoxes>(
      TRect(3, 8, 37, 12), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only",
                                                    "~P~rompt on replace", "~R~eplace all"}));
  InsertButtons(*dialog, 17, 28, 13);
  dialog->SelectNext(false);
  return dialog;
}

TRect ReplacePromptBounds(TPoint desktopSize, int desktopTop, TPoint cursor) {
  TRect bounds(0, 1, 40, 8);
  bounds.Move((desktopSize.X - 40) / 2, 0);
  // The cursor is in screen rows and the box in desktop rows, hence desktopTop. On an 80 x 23
  // desktop at screen row 1 the box spans (20, 1) to (60, 8) and this gives 10: a cursor on row 10
  // or above moves the box down by 23 - 2 - 8 = 13, one on row 11 leaves it.
  const int rowBelow = desktopTop + bounds.B.Y + 1;
  if (cursor.Y <= rowBelow) bounds.Move(0, desktopSize.Y - 2 - bounds.B.Y);
  return bounds;
}

std::uint16_t DoEditDialog(int dialog, void* info) {
  switch (dialog) {
    case edOutOfMemory:
      return MessageBox("Not enough memory for this operation.", mfError | mfOKButton);
    case edReadError:
      return MessageBox(Named("Error reading file %s.", info), mfError | mfOKButton);
    case edWriteError:
      return MessageBox(Named("Error writing file %s.", info), mfError | mfOKButton);
    case edCreateError:
      return MessageBox(Named("Error creating file %s.", info), mfError | mfOKButton);
    case edSaveModify:
      return MessageBox(Named("%s has been modified. Save?", info), mfInformation | mfYesNoCancel);
    case edSaveUntitled:
      return MessageBox("Save untitled file?", mfInformation | mfYesNoCancel);
    case edSaveAs: {
      auto fileDialog =
          std::make_unique<TFileDialog>("*.*", "Save file as", "~N~ame", fdOKButton, kSaveAsHistory);
      fileDialog->HelpCtx = hcFSave;
      // `info` is both the dialog's starting data and the place its answer is written to, unless
      // that is cmCancel.
      return ExecDialog(std::move(fileDialog), info);
    }
    case edFind:
      return ExecDialog(CreateFindDialog(), info);
    case edSearchFailed:
      return MessageBox("Search string not found.", mfError | mfOKButton);
    case edReplace:
      return ExecDialog(CreateReplaceDialog(), info);
    case edReplacePrompt:
      return ReplacePrompt(static_cast<const TPoint*>(info));
    default:
      // An unknown question is answered as if cancelled.
      return cmCancel;
  }
}
