/*
 * Runs the window of one log entry: finds the entry and its recipe, lays out the controls, and
 * moves the field data between controls, window records and the shared log buffer. The constructor
 * copies the entry into stored_, LoadDBFields later puts that copy into the controls, and
 * ReadControls with GetDBFields carries the edited values back when the entry is saved.
 * OldLogDetRec is the state that Changed compares against. The gravity fields call CalcAlc when
 * they are left, which keeps the alcohol line in step with what was typed.
 */
#include "brewlog/log_window.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/brewing_calculations.h"
#include "app/help_contexts.h"
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "app/window_commands.h"
#include "controls/date_line.h"
#include "controls/opt_validators.h"
#include "controls/tpz_memo.h"
#include "db/kit/kit.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "judging/judge_list.h"

namespace {

// Frame and scroll bars: the blue window's; static texts and labels: its frame
// colours; buttons and clusters: the gray dialog's; input lines: its list colours.
const TPalette kLogWindowPalette{0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x09, 0x08, 0x09, 0x09, 0x29, 0x2A,
                                 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x39, 0x3A, 0x34, 0x35,
                                 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

constexpr std::size_t kMaxTitle = 80;
constexpr int kFieldLength = 5;
// 30 columns on the row below the finishing gravity. The line takes 23 of them: 18 for the caption
// with its blanks, 4 for the number and 1 for the percent sign.
const TRect kAlcTextBounds(43, 6, 73, 7);

// Both gravities known, so the alcohol they give can be shown.
bool GravitiesKnown(double start, double finish) {
  // Zero stands for a gravity not yet measured, so an entry still fermenting (1.050 and 0) gives
  // no alcohol.
  return start > 0 && finish > 0;
}

}  // namespace

// --- TGravity, THopIBUVal.

TGravity::TGravity(const TRect& bounds)
    : TInputLine(bounds, kFieldLength, std::make_unique<TOptRealRangeValidator>(5, 3, 0, 1.9)) {
  Options |= ofValidate;
}

// The base class goes first, so OnLeave runs with the new state already in place. OnLeave may be
// empty: it is unset until InsertControls has placed the controls.
void TGravity::SetState(std::uint16_t flags, bool enable) {
  TInputLine::SetState(flags, enable);
  if ((flags & sfSelected) && !enable && OnLeave) OnLeave();
}

THopIBUVal::THopIBUVal(const TRect& bounds)
    : TInputLine(bounds, kFieldLength, std::make_unique<TOptRealRangeValidator>(5, 1, 0, 999)) {
  Options |= ofValidate;
}

// The right click is cleared and kept from TInputLine, which would otherwise treat it as a click
// into the text. The command goes to the owner, whose HandleEvent opens the worksheet.
void THopIBUVal::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && (event.Buttons & mbRightButton)) {
    ClearEvent(event);
    Message(Owner(), evCommand, cmHops, nullptr);
    return;
  }
  TInputLine::HandleEvent(event);
}

// --- TLogWindow: making it.

TLogWindow::TLogWindow(const TRect& bounds, std::string_view aTitle, TWindowTicket ticket,
                       std::int32_t rcpRec, std::int32_t logRec)
    : TDialog(bounds, std::string(aTitle.substr(0, kMaxTitle)), ticket.Number(),
              wfMove | wfGrow | wfClose | wfZoom, gfGrowAll | gfGrowRel, dpBlueDialog),
      Ticket(std::move(ticket)),
      RcpRecNo(rcpRec),
      LogRecNo(logRec),
      hopsLoaded_(logRec == 0) {
  // By now the base class has read the ticket's number. Bases are built before members, so moving
  // the ticket into Ticket afterwards is harmless.
  HelpCtx = hcLogWindow;
  Options |= ofTileable;

  // Stays 0 for a new entry and for one that is not found.
  std::int32_t memoRecNo = 0;
  if (LogRecNo != 0) {
    kit::Select(dbQUAFLOG);
    kit::Set_Order_To(ixLOGID);
    kit::Find(kit::SInteger(LogRecNo, 5));
    if (kit::Found) {
      found_ = true;
      RcpRecNo = QUAFLOG._ID_RCP;
      // Must be read while the log table is selected: the recipe lookup below changes the work
      // area, and RecNo would then give the recipe's record.
      memoRecNo = kit::RecNo();
      // Copied because the record buffer is shared: another window's lookup may refill it before
      // LoadDBFields runs.
      stored_ = {QUAFLOG._DTE_ST.View(), QUAFLOG._ST_GRAV, QUAFLOG._DTE_END.View(), QUAFLOG._END_GRAV,
                 QUAFLOG._QTY_HOP_IB};
    }
  }
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(RcpRecNo, 5));
  std::string recipeName = kit::Found ? Trim(QUAFRCP._NAM_RCP.View()) : "Unknown";

  InsertControls(recipeName, memoRecNo);
  // Uses the stored values instead of CalcAlc, which reads the fields; those stay empty until
  // LoadDBFields.
  if (found_ && GravitiesKnown(stored_.StartGravity, stored_.EndGravity)) {
    AlcContent = AlcPercent(stored_.StartGravity, stored_.EndGravity);
    InsertAlc();
  }
  EnableQuafCommandsButSaveAndPack();
}

// The order in which the input controls go in is their tab order and also the order of their data.
// It must match TLogDetRec, with the memo last; swapping two fields here without swapping them
// there would put values into the wrong members.
void TLogWindow::InsertControls(std::string_view recipeName, std::int32_t memoRecNo) {
  auto* started = Insert(std::make_unique<TMyDate>(TRect(18, 4, 30, 5)));
  Insert(std::make_unique<TLabel>(TRect(4, 4, 17, 5), "Date Started", started));
  VStGrav = Insert(std::make_unique<TGravity>(TRect(61, 4, 68, 5)));
  Insert(std::make_unique<TLabel>(TRect(42, 4, 60, 5), "Starting Gravity", VStGrav));
  auto* bottled = Insert(std::make_unique<TMyDate>(TRect(18, 5, 30, 6)));
  Insert(std::make_unique<TLabel>(TRect(4, 5, 17, 6), "Date Bottled", bottled));
  VEndGrav = Insert(std::make_unique<TGravity>(TRect(61, 5, 68, 6)));
  Insert(std::make_unique<TLabel>(TRect(42, 5, 60, 6), "Finishing Gravity", VEndGrav));
  IBUVal = Insert(std::make_unique<THopIBUVal>(TRect(18, 6, 25, 7)));
  Insert(std::make_unique<TLabel>(TRect(8, 6, 17, 7), "Hop IBUs", IBUVal));

  // Leaves room for the scroll bars just outside the text. In a window of 80 by 23 the notes fill
  // (4, 9) to (76, 21), the vertical bar stands in column 76 and the horizontal one in row 21.
  const TRect notes(4, 9, Size().X - 4, Size().Y - 2);
  auto* vBar = Insert(std::make_unique<TScrollBar>(TRect(notes.B.X, notes.A.Y, notes.B.X + 1, notes.B.Y)));
  vBar->Options |= ofPostProcess;
  vBar->GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  auto* hBar = Insert(std::make_unique<TScrollBar>(TRect(notes.A.X, notes.B.Y, notes.B.X, notes.B.Y + 1)));
  hBar->Options |= ofPostProcess;
  hBar->GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  TpzMemo = Insert(std::make_unique<TTpzMemo>(notes, hBar, vBar, nullptr, "QUAFLOG", memoRecNo,
                                              QUAFLOG._TXT_LOG, "The notes"));
  TpzMemo->GrowMode = gfGrowHiX | gfGrowHiY;
  TpzMemo->AutoIndent = true;
  Insert(std::make_unique<TLabel>(TRect(4, 8, 14, 9), "Log Notes", TpzMemo));
  Insert(std::make_unique<TStaticText>(TRect(5, 2, 55, 3), "Recipe Name: " + std::string(recipeName)));

  // Connected only now, so that the focus moving as the controls went in computes
  // nothing from a half-built window.
  VStGrav->OnLeave = [this] { CalcAlc(); };
  VEndGrav->OnLeave = [this] { CalcAlc(); };
  started->Select();
}

// The commands are switched off here because SetState no longer reaches this class once its
// destructor has ended. An unselected window leaves them alone, since they may belong to the
// window now selected.
TLogWindow::~TLogWindow() {
  if (Owner() != nullptr && GetState(sfSelected)) EnableLogWindowCommands(false);
}

const TPalette& TLogWindow::GetPalette() const {
  return kLogWindowPalette;
}

// --- Events and state.

void TLogWindow::HandleEvent(TEvent& event) {
  // Commands the dialog used up have been cleared and fall out at the next test.
  TDialog::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmQuafSave:
      ClearEvent(event);
      if (Valid(cmQuafSave)) SaveInQuaf();
      break;
    case cmDelete:
      ClearEvent(event);
      // After a confirmed deletion deleted_ lets Valid agree at once. If the deletion was refused,
      // closing still asks about unsaved changes.
      DeleteLog();
      Close();
      break;
    case cmPrint:
      ClearEvent(event);
      Print();
      break;
    case cmHops:
      ClearEvent(event);
      CalcHops();
      break;
    case cmLabels:
      ClearEvent(event);
      PrintLabels();
      break;
    case cmJudge:
      ClearEvent(event);
      if (SaveNewEntryFirst(mfInformation)) JudgeListDialog(LogRecNo);
      break;
    default:
      break;
  }
}

void TLogWindow::SetState(std::uint16_t flags, bool enable) {
  TDialog::SetState(flags, enable);
  if (flags & sfSelected) EnableLogWindowCommands(enable);
}

// --- The fields.

void TLogWindow::ReadControls() {
  std::vector<char> data(DataSize());
  GetData(data.data());
  std::memcpy(&LogDetRec, data.data(), sizeof LogDetRec);
}

void TLogWindow::WriteControls() {
  std::vector<char> data(DataSize());
  std::memcpy(data.data(), &LogDetRec, sizeof LogDetRec);
  SetData(data.data());
}

// Works from stored_ and not from the table. The numbers are formatted to the field's width: a
// gravity of 1.05 becomes "1.050", a bitterness of 35.5 becomes " 35.5".
void TLogWindow::LoadDBFields() {
  LogDetRec = TLogDetRec{};
  if (LogRecNo != 0 && found_) {
    LogDetRec.dbDteST = stored_.DateStarted;
    LogDetRec.dbStGrav = kit::SReal(stored_.StartGravity, 5, 3);
    LogDetRec.dbDte_End = stored_.DateBottled;
    LogDetRec.dbEndGrav = kit::SReal(stored_.EndGravity, 5, 3);
    LogDetRec.dbQtyHopIB = kit::SReal(stored_.HopIBU, 5, 1);
  }
  WriteControls();
  OldLogDetRec = LogDetRec;
}

// Fills the buffer without writing to the table. The caller must have the entry's record, or a
// cleared one, in the buffer, have called ReadControls, and then call Append or Replace.
void TLogWindow::GetDBFields() {
  QUAFLOG._ID_RCP = RcpRecNo;
  QUAFLOG._DTE_ST = LogDetRec.dbDteST.View();
  QUAFLOG._ST_GRAV = kit::RealVal(LogDetRec.dbStGrav.View());
  QUAFLOG._DTE_END = LogDetRec.dbDte_End.View();
  QUAFLOG._END_GRAV = kit::RealVal(LogDetRec.dbEndGrav.View());
  QUAFLOG._QTY_HOP_IB = kit::RealVal(LogDetRec.dbQtyHopIB.View());
}

// Refreshes LogDetRec as a side effect. The records are compared byte by byte, which works because
// TLogDetRec is packed and has no padding.
bool TLogWindow::Changed() {
  ReadControls();
  return std::memcmp(&LogDetRec, &OldLogDetRec, sizeof LogDetRec) != 0 || TpzMemo->Modified() ||
         HopRowsChanged();
}

// --- The alcohol line.

void TLogWindow::CalcAlc() {
  // Reads the text of the fields directly, so LogDetRec stays untouched and may lag behind what is
  // shown.
  double start = kit::RealVal(VStGrav->Text());
  double finish = kit::RealVal(VEndGrav->Text());
  if (GravitiesKnown(start, finish)) {
    AlcContent = AlcPercent(start, finish);
    InsertAlc();
  } else if (AlcText != nullptr) {
    AlcContent = 0;
    TView::Destroy(AlcText);
    // Destroy frees the view, so the pointer must be cleared or the next InsertAlc would destroy
    // it again.
    AlcText = nullptr;
  }
}

void TLogWindow::InsertAlc() {
  if (AlcText != nullptr) TView::Destroy(AlcText);
  AlcText = Insert(std::make_unique<TStaticText>(kAlcTextBounds,
                                                 "Alcohol Content   " + kit::SReal(AlcContent, 4, 1) + "%"));
}
