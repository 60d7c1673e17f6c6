// TLogWindow: the numbered desktop window of one brewing log entry (dates,
// gravities with the alcohol they give, bitterness, notes), saved, deleted and
// closed with the questions a brewer expects; and its two number fields, TGravity
// and THopIBUVal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/window_numbers.h"
#include "brewlog/hop_worksheet.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "text/str.h"

class TStaticText;
class TTpzMemo;

// The data of the window's fields, in their tab order.
#pragma pack(push, 1)
struct TLogDetRec {
  Str<10> dbDteST;    // date started, MM/DD/YYYY
  Str<5> dbStGrav;    // starting gravity, 3 decimals
  Str<10> dbDte_End;  // date bottled
  Str<5> dbEndGrav;   // finishing gravity
  Str<5> dbQtyHopIB;  // hop bitterness in IBU, 1 decimal
};
#pragma pack(pop)

// A gravity field: 5 characters, empty or 0 to 1.9 with up to 3 decimals, checked
// when it is left.
class TGravity : public TInputLine {
 public:
  explicit TGravity(const TRect& bounds);

  // Called each time the field stops being the selected one (it has been left).
  std::function<void()> OnLeave;

  void SetState(std::uint16_t flags, bool enable) override;
};

// The "Hop IBUs" field: 5 characters, empty or 0 to 999 with up to 1 decimal,
// checked when it is left. A right click on it asks its window for the hop
// worksheet (cmHops).
class THopIBUVal : public TInputLine {
 public:
  explicit THopIBUVal(const TRect& bounds);

  void HandleEvent(TEvent& event) override;
};

class TLogWindow : public TDialog {
 public:
  // The window of log entry `logRec` (0 for a new entry of recipe `rcpRec`; a stored
  // entry names its recipe itself) on `bounds`, titled `aTitle`, holding `ticket`'s
  // number. Finds the entry and its recipe, lays out the controls with the entry's
  // notes loaded and the alcohol line when both gravities are known, enables the
  // window commands (but save to file and pack) and focuses the date started. The
  // creator then calls LoadDBFields and inserts the window.
  TLogWindow(const TRect& bounds, std::string_view aTitle, TWindowTicket ticket, std::int32_t rcpRec,
             std::int32_t logRec);
  ~TLogWindow() override;

  // The window's share of the window numbering.
  TWindowTicket Ticket;
  // The notes of the entry.
  TTpzMemo* TpzMemo = nullptr;
  THopIBUVal* IBUVal = nullptr;
  TGravity* VStGrav = nullptr;
  TGravity* VEndGrav = nullptr;
  // The recipe the entry belongs to (its ID_RCP).
  std::int32_t RcpRecNo;
  // The entry (its ID_LOG); 0 while it has never been saved.
  std::int32_t LogRecNo;
  // The fields as last read from the controls, and as last loaded or saved.
  TLogDetRec LogDetRec;
  TLogDetRec OldLogDetRec;
  // The hop worksheet's rows, and the hop table record each row is shown from or
  // stored in (0 for none).
  THopIBURec dbHopIBURec{};
  std::array<std::int32_t, 4> HopRecNo{};
  // The hop worksheet was confirmed here, so its rows are stored at the next save.
  bool HopUpdate = false;
  // The alcohol percentage last computed; 0 when none.
  double AlcContent = 0;
  // The alcohol line on show; null while none is.
  TStaticText* AlcText = nullptr;

  // The frame and scroll bars in blue window colours, texts and labels in the blue
  // window's frame colours, buttons and clusters in the dialog colours, input lines
  // in the list colours.
  const TPalette& GetPalette() const override;
  // After the dialog's own handling: cmQuafSave (when Valid agrees) saves; cmDelete
  // deletes and then closes the window; cmPrint, cmHops, cmLabels and cmJudge run
  // the report, the worksheet, the labels and the judging. Each is used up.
  void HandleEvent(TEvent& event) override;
  // Being selected enables the log-window commands (hops, labels, judging); losing
  // the selection disables them.
  void SetState(std::uint16_t flags, bool enable) override;
  // cmQuafSave: the fields' own checks. cmClose and cmQuit: closes at once after a
  // confirmed deletion or when nothing changed; otherwise the fields must pass their
  // checks and "Save Log Entry?" is asked (Yes, No, Cancel): Yes closes when the save
  // succeeds, No closes without saving, Cancel keeps the window. Anything else agrees.
  bool Valid(std::uint16_t command) override;

  // Stores the entry: a new one under the next log identifier, a stored one over its
  // record, its notes when they changed; then "Log Entry has been saved". Refused,
  // with a message and nothing written: notes the memo file cannot hold, a recipe no
  // longer in the recipe book, a full log. A stored entry deleted meanwhile is saved
  // as a new one after "This log entry is no longer in the log. Save it as a new
  // entry?" (Yes, No). Returns whether the entry was stored.
  virtual bool SaveInQuaf();
  // Deletes the stored entry with its hop additions and tastings after asking (a
  // never saved entry: nothing). After a confirmed deletion the window closes without
  // the save question.
  virtual void DeleteLog();
  // Prints the log report of the entry as stored, after two questions. A never
  // saved entry must be saved first ("Save Log Entry?", Yes, No, Cancel: only a
  // save that succeeds goes on). A changed stored entry asks "Save Log Entry?": Yes
  // saves it and goes on when the save succeeds, No prints nothing, Cancel prints
  // it as last saved. Then "Print Log Entry?"; Yes prints (LogReport), or says "This
  // log entry is no longer in the log." when another window deleted it.
  virtual void Print();

  // Recomputes the alcohol line from the gravity fields: shown while both are above
  // 0, removed otherwise.
  void CalcAlc();
  // Shows the alcohol line for AlcContent, replacing the one on show.
  void InsertAlc();
  // Fills the fields from the entry as found when the window was made (all empty for
  // a new entry) and takes them as the unchanged state.
  void LoadDBFields();
  // Copies LogDetRec and the recipe identifier into the log record buffer.
  void GetDBFields();
  // Runs the hop worksheet on the entry's rows (a stored entry's additions loaded the
  // first time); confirmed, the rows are kept for the next save and their total goes
  // into the "Hop IBUs" field.
  void CalcHops();
  // Prints beer labels of the entry as stored: a never saved entry is saved first
  // (as Print does), then the label dialog opens with the proposed lines
  // (ProposeLabels) and Print sends LabelSheet of what it holds; Cancel prints
  // nothing. An entry another window deleted says "This log entry is no longer in
  // the log."
  void PrintLabels();

  // For the judging, the labels and the log report, which need a stored entry: true
  // at once when the entry is stored; otherwise "Save Log Entry?" is asked in a box
  // of `boxStyle` (mfInformation, mfConfirmation) with Yes, No and Cancel, and the
  // answer is whether Yes saved it.
  bool SaveNewEntryFirst(std::uint16_t boxStyle);
  // Reads the controls into LogDetRec and tells whether anything differs from what
  // was last loaded or saved (the fields, the notes or the worksheet's rows).
  bool Changed();
  // Whether the worksheet's rows differ from those last loaded or saved.
  bool HopRowsChanged() const;

 private:
  // The controls' data (LogDetRec and the room the memo view keeps for itself).
  void ReadControls();
  void WriteControls();
  // Fills the rows from the entry's stored additions, longest boil first (at most
  // four), with the record of each.
  void GetHopRecords();
  // Stores the rows under LogRecNo: a row with a quantity in its record (a new one
  // when it has none), a row without one deletes its record; hop names the hop list
  // does not know join it and the hop pick list.
  void StoreHopRows();
  // Lays out the controls; `recipeName` for the recipe line, `memoRecNo` the record
  // whose notes the memo view loads.
  void InsertControls(std::string_view recipeName, std::int32_t memoRecNo);

  // The entry as found when the window was made, for LoadDBFields.
  bool found_ = false;
  struct StoredFields {
    Str<10> DateStarted;
    double StartGravity = 0;
    Str<10> DateBottled;
    double EndGravity = 0;
    double HopIBU = 0;
  } stored_;
  // Set once the deletion of the entry was confirmed.
  bool deleted_ = false;
  // Whether the rows are known (a new entry's from the start, a stored entry's once
  // loaded), and the rows as last loaded or saved.
  bool hopsLoaded_;
  THopIBURec savedHopRows_{};
};

// Asks "Log entry to be deleted.  Proceed with deletion?" (Yes, No, Cancel); on Yes
// takes the entry's line out of LogList and deletes entry `logRecord` with its hop
// additions and tastings. Returns whether the deletion was confirmed.
bool EraseLog(std::int32_t logRecord);
