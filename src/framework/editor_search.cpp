// TEditor's find and replace: the search itself, the Find and Replace questions
// through the editor dialog hook, and the run of a search or replace that Search
// Again repeats.
#include "framework/editor.h"

namespace {

// The options each record carries: the Find dialog has two check boxes, the
// Replace dialog four.
constexpr std::uint16_t kFindOptions = efCaseSensitive | efWholeWordsOnly;
constexpr std::uint16_t kReplaceOptions = kFindOptions | efPromptOnReplace | efReplaceAll;

}  // namespace

bool TEditor::Search(std::string_view findStr, std::uint16_t options) {
  int pos =
      buffer_.Find(findStr, curPtr_, (options & efCaseSensitive) != 0, (options & efWholeWordsOnly) != 0);
  if (pos == TTextBuffer::kNotFound) return false;
  SetSelect(pos, pos + static_cast<int>(findStr.size()), false);
  TrackCursor(!CursorVisible());
  return true;
}

void TEditor::Find() {
  TFindDialogRec record;
  record.Find = FindStr;
  record.Options = static_cast<std::uint16_t>(EditorFlags & kFindOptions);
  if (EditorDialog(edFind, &record) == cmCancel) return;
  FindStr = record.Find;
  // The replace options stay for the next Replace dialog; this search replaces nothing.
  EditorFlags = static_cast<std::uint16_t>((record.Options & kFindOptions) |
                                           (EditorFlags & (kReplaceOptions & ~kFindOptions)));
  DoSearchReplace();
}

void TEditor::Replace() {
  TReplaceDialogRec record;
  record.Find = FindStr;
  record.Replace = ReplaceStr;
  record.Options = static_cast<std::uint16_t>(EditorFlags & kReplaceOptions);
  if (EditorDialog(edReplace, &record) == cmCancel) return;
  FindStr = record.Find;
  ReplaceStr = record.Replace;
  EditorFlags = static_cast<std::uint16_t>((record.Options & kReplaceOptions) | efDoReplace);
  DoSearchReplace();
}

void TEditor::DoSearchReplace() {
  bool replacing = (EditorFlags & efDoReplace) != 0;
  bool all = replacing && (EditorFlags & efReplaceAll) != 0;
  bool found = false;
  // A whole Replace All is one action to undo.
  BeginAction();
  std::uint16_t answer = cmCancel;
  do {
    answer = cmCancel;
    if (!Search(FindStr, EditorFlags)) {
      if (!all || !found) EditorDialog(edSearchFailed, nullptr);
      break;
    }
    found = true;
    if (!replacing) break;
    answer = cmYes;
    if (EditorFlags & efPromptOnReplace) {
      TPoint where = CursorScreenPos();
      answer = EditorDialog(edReplacePrompt, &where);
    }
    if (answer == cmYes) {
      ReplaceRange(selStart_, selEnd_, ReplaceStr, UndoGroup::kNone);
      ScrollToCursor(false);
    }
  } while (answer != cmCancel && all);
  EndAction();
  Update();
}
