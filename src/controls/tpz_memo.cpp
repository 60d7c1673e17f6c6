/*
 * Carries a memo between a record's memo reference and the editor's text, as lines on the file
 * side and one string in the view. LoadMemo remembers the reference it read and whether the text
 * was cut; CanSave and Save both consult that flag, so a shortened text never replaces the full
 * memo.
 */
#include "controls/tpz_memo.h"

#include <vector>

#include "app/memo_text_lines.h"
#include "db/kit/kit.h"
#include "framework/message_box.h"

TTpzMemo::TTpzMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   TIndicator* aIndicator, std::string_view aDbName, std::int32_t aRecNo,
                   kit::MemoRef& aMemoField, std::string_view subject)
    : TMemo(bounds, aHScrollBar, aVScrollBar, aIndicator, kBufSize),
      DbName(aDbName),
      MemoPtr(&aMemoField),
      TpzRecNo(aRecNo),
      subject_(subject) {
  if (TpzRecNo != 0) LoadMemo();
}

bool TTpzMemo::LoadMemo() {
  kit::SelectAlias(DbName);
  kit::Go(TpzRecNo);
  loadedRef_ = *MemoPtr;
  std::string text = TextOfMemoLines(ReadMemoLines(*MemoPtr, &shownCut_));
  // The search starts at the last index that fits: a final CR at 16390 keeps 16391 characters.
  // With no CR in reach, rfind gives npos, and npos + 1 is 0, leaving the view empty.
  if (text.size() > static_cast<std::size_t>(kBufSize)) {
    // The whole lines that fit: up to the last line end within the buffer.
    text.resize(text.rfind('\r', kBufSize - 1) + 1);
    shownCut_ = true;
  }
  SetText(text);
  if (shownCut_) ShowCutNotice();
  return true;
}

bool TTpzMemo::CanSave() {
  if (!Modified()) return true;
  if (shownCut_) {
    ShowCutNotice();
    return true;
  }
  std::string refusal = MemoTextRefusal(subject_, MemoLinesOfText(Text()));
  if (refusal.empty()) return true;
  MessageBox(refusal, mfError | mfOKButton);
  return false;
}

bool TTpzMemo::Save(bool newRecord) {
  if (!Modified() || shownCut_) {
    if (newRecord) *MemoPtr = loadedRef_;
    return true;
  }
  std::vector<std::string> lines = MemoLinesOfText(Text());
  // Tested before anything is touched, so a refused text leaves the member and the modified flag
  // unchanged.
  if (!MemoTextRefusal(subject_, lines).empty()) return false;
  kit::SelectAlias(DbName);
  WriteMemoLines(*MemoPtr, lines);
  SetModified(false);
  return true;
}

void TTpzMemo::ShowCutNotice() const {
  MessageBox(subject_ + " are too long to edit here; they are shown cut and will not be changed.",
             mfError | mfOKButton);
}

void TTpzMemo::GetData(void*) {}

void TTpzMemo::SetData(const void*) {}
