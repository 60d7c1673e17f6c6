/*
 * Keeps the lines of one log entry's tastings in step with the tasting table. Load fills the list
 * from the table, and CreateItem and editItem run the judging sheet, store its record and then
 * take the line's text from the table's record buffer. JudgeListDialog guards the table position,
 * loads the list and either runs the list dialog or, for an entry without tastings, goes straight
 * to the sheet.
 */
#include "judging/judge_list.h"

#include "app/help_contexts.h"
#include "app/text_utils.h"
#include "controls/list_dialog.h"
#include "db/identifiers.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "db/walk_guard.h"
#include "framework/desktop.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "judging/judge_dialog.h"
#include "judging/tastings.h"

namespace {

constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kJudgeWidth = 25;

// Tasting 3 of 01/05/1996 gets the key "01/05/1996 3". The number is right-aligned in 2, so on one
// day tasting 2 sorts before tasting 10.
std::string ListKey(std::string_view judgeDate, std::int32_t judgeId) {
  return Fill(judgeDate, kDateWidth) + kit::SInteger(judgeId, 2);
}

// The line of the tasting in the record buffer.
std::unique_ptr<TJudgeListRecord> LineOfBuffer() {
  return std::make_unique<TJudgeListRecord>(QUAFTST._DTE_TASTE.View(), QUAFTST._NAM_JUDGE.View(),
                                            QUAFTST._NUM_TASTE);
}

void TellNotFound() {
  MessageBox("Judge record not found!", mfError | mfOKButton);
}

}  // namespace

TJudgeListRecord::TJudgeListRecord(std::string_view judgeDate, std::string_view judgedBy,
                                   std::int32_t judgeId)
    : JudgeID(judgeId) {
  Refresh(judgeDate, judgedBy);
}

// JudgeID stays the same for the life of the line. A new date changes the key, but the line is not
// moved within its list here.
void TJudgeListRecord::Refresh(std::string_view judgeDate, std::string_view judgedBy) {
  JudgeDate = judgeDate;
  JudgedBy = judgedBy;
  Key = ListKey(judgeDate, JudgeID);
}

TJudgeList::TJudgeList(int limit, int delta, std::int32_t logId) : TSortedList(limit, delta), LogID(logId) {}

std::string_view TJudgeList::KeyOf(const TObject* item) const {
  return static_cast<const TJudgeListRecord*>(item)->Key;
}

std::string TJudgeList::GetItemText(const TObject* item, std::uint16_t maxLen) const {
  const auto* line = static_cast<const TJudgeListRecord*>(item);
  return (Fill(line->JudgeDate, kDateWidth) + " " + Fill(line->JudgedBy, kJudgeWidth)).substr(0, maxLen);
}

std::unique_ptr<TObject> TJudgeList::CreateItem(TPoint) {
  // Asked before the sheet opens, so nobody fills in a tasting that could not be numbered.
  if (NextTasteNum(LogID) == 0) {
    MessageBox("This batch already has 99 tastings.", mfError | mfOKButton);
    return nullptr;
  }
  TJudgeRec rec = NewJudgeRec();
  bool commentsChanged = false;
  if (!RunJudgeSheet(LogID, rec, commentsChanged)) return nullptr;
  // A result of 0 means nothing was stored, so no line is made for it.
  if (StoreNewTasting(LogID, rec) == 0) return nullptr;
  return LineOfBuffer();
}

void TJudgeList::editItem(TPoint, TObject* item) {
  auto* line = static_cast<TJudgeListRecord*>(item);
  // Forgets the result of the previous edit, since StillListed answers for the latest one only.
  // The pointer is compared and not dereferenced.
  vanished_ = nullptr;
  TJudgeRec rec;
  const LoadedTasting loaded = LoadTasting(LogID, line->JudgeID, rec);
  if (!loaded.Found) {
    TellNotFound();
    vanished_ = item;
    return;
  }
  if (loaded.CommentsCut) {
    MessageBox("The comments are too long to edit here; they are shown cut and will not be changed.",
               mfError | mfOKButton);
  }
  bool commentsChanged = false;
  if (!RunJudgeSheet(LogID, rec, commentsChanged)) return;
  // The tasting can also disappear while the sheet is open, so storing needs the same not-found
  // handling as loading.
  if (!StoreEditedTasting(LogID, line->JudgeID, rec, commentsChanged)) {
    TellNotFound();
    vanished_ = item;
    return;
  }
  line->Refresh(QUAFTST._DTE_TASTE.View(), QUAFTST._NAM_JUDGE.View());
}

bool TJudgeList::StillListed(const TObject* item) const {
  return item != vanished_;
}

// Works on the table alone: FindTasting makes the tasting the current record, which DeleteRec then
// marks. The line itself is not removed here.
void TJudgeList::DeleteItem(TObject* item) {
  if (FindTasting(LogID, static_cast<const TJudgeListRecord*>(item)->JudgeID)) {
    kit::DeleteRec();
  } else {
    TellNotFound();
  }
}

void TJudgeList::Load() {
  kit::Select(dbQUAFTST);
  kit::Set_Order_To(ixTSTID);
  // Looks for the log number right-aligned in 5, "   42" for entry 42. The walk depends on the
  // index keeping an entry's tastings together, as it stops at the first record of another entry.
  kit::Find(kit::SInteger(LogID, 5));
  if (!kit::Found) return;
  while (!kit::dEOF() && QUAFTST._ID_LOG == LogID) {
    std::unique_ptr<TJudgeListRecord> line = LineOfBuffer();
    // The list owns the line only once Insert has accepted it; a refused line is still held by the
    // pointer and deleted.
    if (Insert(line.get())) line.release();
    kit::Skip(1);
  }
}

void JudgeListDialog(std::int32_t LID) {
  if (LID <= 0) return;
  // The caller finds its work area current afterwards, and the tasting table as it was.
  WalkGuard guard(dbQUAFTST);
  TJudgeList list(2, 2, LID);
  list.Load();
  if (list.GetCount() == 0) {
    // The returned line is dropped at once. The tasting is already stored by then, and no list is
    // shown that would need it.
    list.CreateItem(TPoint{0, 0});
    return;
  }
  TProgram& program = *TProgram::Application;
  TRect bounds(5, 5, 5, 5);
  auto dialog = std::make_unique<TSortedListDialog>(bounds, "Judging Maintenance", listflags::sfDoall, &list,
                                                    "Judge Date    Judge");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcNoContext;
  if (auto valid = program.ValidView(std::move(dialog))) program.Desktop->ExecView(valid.get());
}
