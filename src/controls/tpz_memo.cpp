#include "controls/tpz_memo.h"

#include "app/memo_refusal.h"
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
  kit::MemoText memo;
  kit::AssignMemo(memo, *MemoPtr);
  memo.Reset();
  std::vector<std::string> lines;
  for (std::string line; memo.ReadLn(line);) lines.push_back(line);
  shownCut_ = memo.CutLine() || memo.DroppedLines();
  memo.Close();
  if (!lines.empty() && lines.back().empty()) lines.pop_back();

  std::string text;
  for (const std::string& line : lines) {
    if (text.size() + line.size() + 1 > static_cast<std::size_t>(kBufSize)) {
      shownCut_ = true;
      break;
    }
    text += line;
    text += '\r';
  }
  SetText(text);
  if (shownCut_) ShowCutNotice();
  return true;
}

std::vector<std::string> TTpzMemo::MemoLines() const {
  const std::string text = Text();
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  if (lines.size() == static_cast<std::size_t>(kit::MaxLines) + 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

bool TTpzMemo::CanSave() {
  if (!Modified()) return true;
  if (shownCut_) {
    ShowCutNotice();
    return true;
  }
  kit::MemoTextCheck check = kit::CheckMemoText(MemoLines());
  if (check.Ok()) return true;
  ShowMemoRefusal(subject_, check);
  return false;
}

bool TTpzMemo::Save(bool newRecord) {
  if (!Modified() || shownCut_) {
    if (newRecord) *MemoPtr = loadedRef_;
    return true;
  }
  std::vector<std::string> lines = MemoLines();
  if (!kit::CheckMemoText(lines).Ok()) return false;
  kit::SelectAlias(DbName);
  kit::MemoText memo;
  kit::AssignMemo(memo, *MemoPtr);
  memo.Rewrite();
  for (const std::string& line : lines) memo.WriteLn(line);
  memo.Close();
  SetModified(false);
  return true;
}

void TTpzMemo::ShowCutNotice() const {
  MessageBox(subject_ + " are too long to edit here; they are shown cut and will not be changed.",
             mfError | mfOKButton);
}

void TTpzMemo::GetData(void*) {}

void TTpzMemo::SetData(const void*) {}
