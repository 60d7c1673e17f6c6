/*
 * Ties an editor window to one record of the recipe table: loading fills the editor and the
 * details from it, saving writes them back, and deleting removes it together with its list entry.
 * QUAFRcpID decides the path, 0 meaning that a save appends a new record. Loading, saving and
 * deleting work through the shared buffer QUAFRCP, so FindRecipe must have filled it before a
 * stored recipe is read, replaced or erased. The modified flag means "differs from the recipe
 * book": it decides whether a save rewrites the text of a stored recipe and whether closing asks
 * first.
 */
#include "recipes/recipe_window.h"

#include <algorithm>

#include "app/help_contexts.h"
#include "app/memo_text_lines.h"
#include "app/pick_lists.h"
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "app/window_commands.h"
#include "brewlog/open_log.h"
#include "db/cascade.h"
#include "db/identifiers.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/desktop.h"
#include "framework/editor_dialog.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "recipes/recipe_list.h"
#include "recipes/recipe_proposals.h"

namespace {

constexpr char kEndMark = '\x1A';
constexpr int kMaxTitle = 80;

// Positions the recipe table on recipe `recipeId`; false when it has none.
bool FindRecipe(std::int32_t recipeId) {
  // Leaves the recipe table selected and in identifier order; on success the record is in QUAFRCP
  // for the caller to use.
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(recipeId, 5));
  return kit::Found;
}

void AddToPickList(TComboList& list, std::string_view text) {
  if (std::string entry = Trim(text); !entry.empty()) list.Insert(entry);
}

}  // namespace

TRecipeWindow::TRecipeWindow(const TRect& bounds, std::string fileName, TWindowTicket ticket)
    : TEditWindow(bounds, std::move(fileName), ticket.Number()), ticket_(std::move(ticket)) {
  if (!Editor->FileName.empty()) {
    const std::string text = Editor->Text();
    if (!text.empty() && text.back() == kEndMark)
      Editor->SetText(std::string_view(text).substr(0, text.size() - 1));
    // Text from a file is not in the recipe book yet, so it counts as changed and closing the
    // window will ask about it.
    SetIndicator();
  }
  Editor->AutoIndent = true;
  EnableQuafCommands();
}

std::unique_ptr<TRecipeWindow> TRecipeWindow::DBGet(const TRect& bounds, std::int32_t recipeId,
                                                    std::string_view name, TWindowTicket ticket) {
  auto window = std::make_unique<TRecipeWindow>(bounds, std::string(), std::move(ticket));
  // The result can be ignored: a failed load returns before it touches any field, so the window
  // stays an empty one with QUAFRcpID 0.
  window->LoadRecipe(recipeId, name);
  return window;
}

bool TRecipeWindow::LoadRecipe(std::int32_t recipeId, std::string_view name) {
  if (!FindRecipe(recipeId)) {
    MessageBox(Trim(name) + " not found.", mfError | mfOKButton);
    return false;
  }
  QUAFRcpID = QUAFRCP._ID_RCP;
  RecipeName = QUAFRCP._NAM_RCP.View();
  RcpDetRec = SaveDBVars(QUAFRCP);
  Editor->SetText(TextOfMemoLines(ReadMemoLines(QUAFRCP._TXT_RCP)));
  // Has to follow SetText, so that the text just loaded does not count as an edit.
  ResetIndicator();
  return true;
}

void TRecipeWindow::ResetIndicator() {
  Editor->SetModified(false);
}

void TRecipeWindow::SetIndicator() {
  Editor->SetModified(true);
}

std::string TRecipeWindow::GetTitle(int maxSize) const {
  if (QUAFRcpID != 0) return Trim(RecipeName.View());
  // The end of a long file name says most about it.
  return CutAtStart(TEditWindow::GetTitle(maxSize),
                    static_cast<std::size_t>(std::clamp(maxSize, 0, kMaxTitle)));
}

void TRecipeWindow::ProposeDetails() {
  RcpDetRec = TRcpDetRec();
  const std::string text = Editor->Text();
  RcpDetRec.dbRcpName = SeedRecipeName(text);
  const TGravityProposal gravities = SeedGravity(text);
  // A gravity of 0 means none was found, and its field then keeps the cleared value instead of
  // showing a zero.
  if (gravities.Starting != 0) RcpDetRec.dbAvgSG = kit::SReal(gravities.Starting, 5, 3);
  if (gravities.Finishing != 0) RcpDetRec.dbAvgFG = kit::SReal(gravities.Finishing, 5, 3);
  // Reading the text leaves the cursor where it was, without a selection, and the
  // view at the text's top left, as a search from the start would.
  Editor->SetCurPtr(Editor->CurPtr(), 0);
  Editor->ScrollTo(0, 0);
}

bool TRecipeWindow::AskDetails() {
  auto dialog = TProgram::Application->ValidView(RcpDetails());
  if (!dialog) return false;
  dialog->HelpCtx = hcRcpDetails;
  dialog->SetData(&RcpDetRec);
  if (TProgram::Application->Desktop->ExecView(dialog.get()) == cmCancel) return false;
  dialog->GetData(&RcpDetRec);
  return true;
}

bool TRecipeWindow::SaveInQuaf() {
  const std::vector<std::string> lines = MemoLinesOfText(Editor->Text());
  // Checked before the dialog opens, so nobody fills in details for a text that cannot be stored.
  if (std::string refusal = MemoTextRefusal("The recipe text", lines); !refusal.empty()) {
    MessageBox(refusal, mfError | mfOKButton);
    return false;
  }
  if (RecipeName.Empty()) ProposeDetails();
  if (!AskDetails()) return false;

  kit::Select(dbQUAFRCP);
  kit::GoTop();
  kit::Set_Order_To(ixRCPID);
  kit::ClearRecord();
  bool saved = false;
  if (QUAFRcpID == 0) {
    saved = AppendRecipe(lines, Editor->Modified());
  } else if (FindRecipe(QUAFRcpID)) {
    saved = ReplaceRecipe(lines);
  } else if (MessageBox(
                 Trim(RecipeName.View()) + " is no longer in the recipe book. Save it as a new recipe?",
                 mfConfirmation | mfYesButton | mfNoButton) == cmYes) {
    // The text is all the window has of the recipe now: it is written whole.
    saved = AppendRecipe(lines, true);
  }
  // Reached even when the replacement was declined or the book was full, because the details
  // themselves were confirmed.
  AddToPickList(*MethodCombo, RcpDetRec.dbTxtMethod.View());
  AddToPickList(*StyleCombo, RcpDetRec.dbRcpCat.View());
  return saved;
}

bool TRecipeWindow::ReplaceRecipe(const std::vector<std::string>& lines) {
  if (MessageBox("Replace " + Trim(QUAFRCP._NAM_RCP.View()) + "?", mfWarning | mfYesNoCancel) != cmYes) {
    return false;
  }
  // The list finds an entry by its text and identifier, and the text is built from the buffer. It
  // must go before GetdbVars puts in the new name and category, or the old entry would not be
  // found and would stay in the list.
  RcpList->EraseItem(LBString(), QUAFRCP._ID_RCP);
  GetdbVars(RcpDetRec, QUAFRCP);
  // With an unchanged text only the details are rewritten, and the record keeps the text it
  // already refers to.
  if (Editor->Modified()) WriteMemoLines(QUAFRCP._TXT_RCP, lines);
  kit::Replace();
  Saved();
  return true;
}

bool TRecipeWindow::AppendRecipe(const std::vector<std::string>& lines, bool writeText) {
  const std::int32_t id = NextRcpID();
  // An identifier of 0 means none is left; this is tested before the buffer is cleared or anything
  // is written.
  if (id == 0) {
    MessageBox("The recipe book is full (99999 recipes).", mfError | mfOKButton);
    return false;
  }
  // A new recipe starts from nothing: no values or text reference of the record
  // that finding the identifier left in the buffer.
  kit::ClearRecord();
  QUAFRCP._ID_RCP = id;
  GetdbVars(RcpDetRec, QUAFRCP);
  if (writeText) WriteMemoLines(QUAFRCP._TXT_RCP, lines);
  kit::Append();
  Saved();
  return true;
}

void TRecipeWindow::Saved() {
  // The buffer now holds the new details, so this entry gets the new list text. For a replaced
  // recipe it takes the place of the one removed earlier.
  RcpList->AddEntry(QUAFRCP._ID_RCP, LBString());
  ResetIndicator();
  RecipeName = RcpDetRec.dbRcpName.View();
  // From here on the window stands for a stored recipe, so its next save replaces the record
  // instead of appending another.
  QUAFRcpID = QUAFRCP._ID_RCP;
  if (Owner() != nullptr) Message(Owner(), evBroadcast, cmUpdateTitle, this);
}

void TRecipeWindow::DeleteRecipe() {
  if (QUAFRcpID != 0) EraseRecipe(QUAFRcpID, RecipeName.View());
}

void TRecipeWindow::OpenLog() {
  if (QUAFRcpID != 0) OpenRecipeLog(QUAFRcpID);
}

void TRecipeWindow::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && (event.Buttons & mbRightButton)) {
    ClearEvent(event);
    OpenLog();
    return;
  }
  const bool savedToFile = event.What == evCommand && (event.Command == cmSave || event.Command == cmSaveAs);
  // Taken before the base class handles the command, since saving to a file may clear the flag
  // that has to be restored below.
  const bool modified = Editor->Modified();
  TEditWindow::HandleEvent(event);
  // A copy in a file is not the recipe book: the text stays changed for it.
  if (savedToFile && modified) SetIndicator();
  // An event the base class has used up is no longer a command and stops here, so it is not
  // handled twice.
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmQuafSave:
      ClearEvent(event);
      SaveInQuaf();
      break;
    case cmDelete:
      ClearEvent(event);
      DeleteRecipe();
      Close();
      break;
    case cmOpenLog:
      ClearEvent(event);
      OpenLog();
      break;
    case cmPrint:
      ClearEvent(event);
      Print();
      break;
    default:
      break;
  }
}

bool TRecipeWindow::Valid(std::uint16_t command) {
  // Only closing or quitting with changed text needs a question; everything else is left to the
  // base class.
  if ((command != cmClose && command != cmQuit) || !Editor->Modified()) return TEditWindow::Valid(command);
  std::string name = Trim(RecipeName.View());
  const std::uint16_t answer = RecipeName.Empty() ? TEditor::EditorDialog(edSaveUntitled, nullptr)
                                                  : TEditor::EditorDialog(edSaveModify, name.data());
  switch (answer) {
    case cmYes:
      // A cancelled or refused save answers false, which keeps the window open with its text.
      return SaveInQuaf();
    case cmNo:
      // Clearing the flag lets a later validity check pass without asking the same question again.
      ResetIndicator();
      return true;
    default:
      return false;
  }
}

bool EraseRecipe(std::int32_t recipeId, std::string_view name) {
  const std::string shown = Trim(name);
  if (MessageBox(shown + " to be deleted.  Proceed with deletion?", mfConfirmation | mfYesNoCancel) !=
      cmYes) {
    return false;
  }
  if (!FindRecipe(recipeId)) {
    MessageBox("Error " + shown + " not found.", mfError | mfOKButton);
    return false;
  }
  // The list text is built from the record just found, so the entry is taken out while the buffer
  // still holds it, before the deletion runs. The name passed in serves the messages only.
  RcpList->EraseItem(LBString(), QUAFRCP._ID_RCP);
  DeleteRcp(QUAFRCP._ID_RCP);
  return true;
}
