// Input lines: drawing with scroll arrows and selection, the cursor, editing keys,
// Shift selection, mouse placing and dragging, overwrite mode, the maximum length,
// validator checks of every edit, the Str<N> transfer, and what subclasses reach.
#include "framework/input_line.h"

#include <cstring>

#include "control_test_support.h"
#include "framework/picture_validator.h"
#include "text/str.h"

namespace {

// An input line that shows its protected state to the tests, as the program's
// right-justified and date lines use it.
class TOpenLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  int Cur() const { return CurPos; }
  int First() const { return FirstPos; }
  std::pair<int, int> Selection() const { return {SelStart, SelEnd}; }
};

class InputLines : public ControlTest {
 protected:
  InputLines() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Recipe")) {
    line = dialog->Insert(std::make_unique<TOpenLine>(TRect(2, 1, 12, 2), 20));
    other = dialog->Insert(std::make_unique<TOpenLine>(TRect(2, 3, 12, 4), 20));
    line->Select();
  }

  // Types `text` and then `keys` into the line, calls `check` while the dialog
  // still runs, and ends the dialog.
  void Edit(std::string_view text, std::vector<std::uint16_t> keys = {}, std::function<void()> check = {}) {
    terminal.AddText(text);
    for (std::uint16_t key : keys) terminal.AddKey(key);
    if (check) AddCheck(std::move(check));
    terminal.AddEvent(CommandEvent(cmNo));
    EXPECT_EQ(Run(*dialog), cmNo);
  }

  std::unique_ptr<TDialog> dialog;
  TOpenLine* line = nullptr;
  TOpenLine* other = nullptr;
};

TEST_F(InputLines, ShowTheTextFromColumnOneWithArrowsWhereMoreLiesBeyond) {
  terminal.AddText("Pale Ale Extra");
  AddSnapshot(2, 2, 11, 2);
  terminal.AddKey(kbHome);
  AddSnapshot(2, 2, 11, 2);
  terminal.AddKey(kbTab);
  AddSnapshot(2, 2, 11, 2);
  Edit("");
  EXPECT_EQ(app->Shots[0], "◄le Extra ");
  EXPECT_EQ(app->ShotCursor[0], (TPoint{11, 2}));  // just after the text
  EXPECT_EQ(app->Shots[1], " Pale Ale►");
  EXPECT_EQ(app->ShotCursor[1], (TPoint{3, 2}));
  EXPECT_EQ(app->Shots[2], " Pale Ale►");  // passive: no left arrow, shown from the start
  // Gray dialog: white on blue text, arrows green on blue.
  EXPECT_EQ(app->ShotAttr(1, {4, 2}), 0x1F);
  EXPECT_EQ(app->ShotAttr(1, {11, 2}), 0x1A);
  EXPECT_EQ(app->ShotAttr(0, {2, 2}), 0x1A);
}

TEST_F(InputLines, SelectAllOnEntryAndTypingReplacesTheSelection) {
  line->SetText("Cascade");
  EXPECT_EQ(line->Cur(), 7);  // SelectAll(true) leaves the cursor at the end
  EXPECT_EQ(line->Selection(), (std::pair<int, int>{0, 7}));
  AddSnapshot(2, 2, 11, 2);
  Edit("Saaz");
  EXPECT_EQ(app->ShotAttr(0, {3, 2}), 0x2F);  // the selection: white on green
  EXPECT_EQ(app->ShotAttr(0, {9, 2}), 0x2F);
  EXPECT_EQ(app->ShotAttr(0, {10, 2}), 0x1F);
  EXPECT_EQ(line->Text(), "Saaz");
  line->SelectAll(false);
  EXPECT_EQ(line->Cur(), 0);
  EXPECT_EQ(line->Selection(), (std::pair<int, int>{0, 0}));
}

TEST_F(InputLines, EditingKeys) {
  struct Case {
    const char* Typed;
    std::vector<std::uint16_t> Keys;
    const char* Text;
    int Cursor;
  };
  for (const Case& c : std::vector<Case>{
           {"Amber", {kbBack}, "Ambe", 4},
           {"Amber", {kbHome, kbDel}, "mber", 0},
           {"Amber", {kbHome, kbBack}, "Amber", 0},
           {"Amber", {kbEnd, kbDel}, "Amber", 5},
           {"Amber", {kbLeft, kbLeft, CharKeyCode('x')}, "Ambxer", 4},
           {"Amber", {kbHome, kbRight, kbIns, CharKeyCode('r'), CharKeyCode('c')}, "Arcer", 3},
           {"Amber", {kbCtrlY}, "", 0},
           {"Amber", {kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbLeft, kbEnd, kbRight}, "Amber", 5},
           {"", {kbBack, kbDel}, "", 0},
       }) {
    line->SetText("");
    line->SetState(sfCursorIns, false);
    Edit(c.Typed, c.Keys, [&] { EXPECT_EQ(line->Cur(), c.Cursor) << c.Typed; });
    EXPECT_EQ(line->Text(), c.Text) << c.Typed;
  }
}

TEST_F(InputLines, InsOverwritesWithTheBlockCursor) {
  terminal.AddText("Stout").AddKey(kbHome).AddKey(kbIns);
  AddSnapshot(0, 0, 0, 0);
  Edit("Sh");
  EXPECT_EQ(line->Text(), "Shout");
  EXPECT_EQ(app->ShotCursorShape[0], CursorShape::Block);
}

TEST_F(InputLines, ShiftArrowsExtendTheSelection) {
  terminal.AddText("Cascade").AddKey(kbLeft, kbShift).AddKey(kbLeft, kbShift).AddKey(kbLeft, kbShift);
  AddSnapshot(0, 0, 0, 0);
  terminal.AddKey(kbBack);
  terminal.AddKey(kbHome, kbShift);  // from the cursor to the start
  AddSnapshot(0, 0, 0, 0);
  Edit("", {}, [&] {
    EXPECT_EQ(line->Selection(), (std::pair<int, int>{0, 4}));
    EXPECT_EQ(line->Cur(), 0);
  });
  EXPECT_EQ(line->Text(), "Casc");
  EXPECT_EQ(app->ShotAttr(0, {6, 2}), 0x1F);  // "c" before the selection
  EXPECT_EQ(app->ShotAttr(0, {7, 2}), 0x2F);  // "ade"
  EXPECT_EQ(app->ShotAttr(0, {9, 2}), 0x2F);
}

TEST_F(InputLines, TheMousePlacesTheCursorDragsASelectionAndADoubleClickSelectsAll) {
  other->SetText("Northern");
  // A click in the other line focuses it (all selected), then places the cursor.
  terminal.AddClick({6, 4});
  AddSnapshot(0, 0, 0, 0);
  terminal.AddPress({4, 4}).AddMove({6, 4}).AddMove({8, 4}).AddRelease({8, 4});
  AddCheck([&] {
    EXPECT_EQ(other->Selection(), (std::pair<int, int>{1, 5}));
    EXPECT_EQ(other->Cur(), 5);
  });
  terminal.AddClick({5, 4}).AddClick({5, 4});
  Edit("", {}, [&] { EXPECT_EQ(other->Selection(), (std::pair<int, int>{0, 8})); });
  EXPECT_EQ(dialog->Current(), other);
  EXPECT_EQ(app->ShotCursor[0], (TPoint{6, 4}));
}

TEST_F(InputLines, HoldingTheMouseOnAnArrowScrolls) {
  line->SetText("Wyeast 1056 American Ale");  // 20 characters kept
  EXPECT_EQ(line->Text(), "Wyeast 1056 American");
  EXPECT_EQ(line->First(), 12);  // the end in view
  terminal.AddPress({2, 2});     // the left arrow
  terminal.AddWait(Millis{2000});
  terminal.AddRelease({2, 2});
  Edit("", {}, [&] { EXPECT_EQ(line->First(), 0); });  // scrolled back to the start
}

TEST_F(InputLines, KeepAtMostMaxLenCharacters) {
  auto* small = dialog->Insert(std::make_unique<TOpenLine>(TRect(14, 1, 20, 2), 4));
  Edit("12345", {kbHome, CharKeyCode('0')});
  EXPECT_EQ(small->Text(), "1234");
}

TEST_F(InputLines, EveryEditMustPassTheValidatorOrIsUndone) {
  line->SetValidator(std::make_unique<TFilterValidator>("0123456789"));
  Edit("1a2");
  EXPECT_EQ(line->Text(), "12");

  line->SetText("");
  line->SetValidator(std::make_unique<TPXPictureValidator>("##/##/####", true));
  Edit("12311999", {}, [&] { EXPECT_EQ(line->Cur(), 10); });
  EXPECT_EQ(line->Text(), "12/31/1999");
  // Deleting a slash in the middle leaves no date beginning: undone.
  Edit("", {kbHome, kbRight, kbRight, kbDel}, [&] { EXPECT_EQ(line->Cur(), 2); });
  EXPECT_EQ(line->Text(), "12/31/1999");
  // A typed character replacing the selection is checked as a whole; the selection
  // is kept.
  Edit("x", {}, [&] { EXPECT_EQ(line->Selection(), (std::pair<int, int>{0, 10})); });
  EXPECT_EQ(line->Text(), "12/31/1999");
}

TEST_F(InputLines, AFaultyValidatorMakesTheLineAndItsDialogInvalid) {
  line->SetValidator(std::make_unique<TPXPictureValidator>("##]", false));
  EXPECT_FALSE(line->Valid(cmValid));
  EXPECT_TRUE(line->Valid(cmCancel));
  EXPECT_EQ(app->ValidView(std::move(dialog)), nullptr);
}

TEST_F(InputLines, SetValidatorFreesThePreviousOne) {
  class TCounting : public TValidator {
   public:
    explicit TCounting(int* freed) : Freed(freed) {}
    ~TCounting() override { ++*Freed; }
    int* Freed;
  };
  int freed = 0;
  line->SetValidator(std::make_unique<TCounting>(&freed));
  line->SetValidator(std::make_unique<TCounting>(&freed));
  EXPECT_EQ(freed, 1);
  line->SetValidator(nullptr);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(line->Validator(), nullptr);
}

TEST_F(InputLines, TransferTheTextAsAStrOfTheirMaximumLength) {
  struct Record {
    Str<20> First;
    Str<20> Second;
  };
  static_assert(sizeof(Record) == 42);
  EXPECT_EQ(dialog->DataSize(), sizeof(Record));
  Record in;
  in.First = "Dry Irish";
  in.Second = "Stout";
  dialog->SetData(&in);
  EXPECT_EQ(line->Text(), "Dry Irish");
  Edit("", {kbBack, kbBack, kbBack, kbBack, kbBack, kbBack});  // all selected: emptied
  unsigned char out[sizeof(Record)];
  std::memset(out, 0xAA, sizeof out);  // every byte is written
  dialog->GetData(out);
  Record expected;
  expected.Second = "Stout";
  EXPECT_EQ(std::memcmp(out, &expected, sizeof out), 0);

  // A length byte beyond the maximum is cut to it.
  unsigned char longer[42] = {};
  longer[0] = 30;
  std::memset(longer + 1, 'x', 20);
  dialog->SetData(longer);
  EXPECT_EQ(line->Text(), std::string(20, 'x'));
}

TEST_F(InputLines, AValidatorWithVoTransferMovesTheDataInItsOwnForm) {
  // The line's data as a 32-bit number instead of a text.
  class TNumberTransfer : public TValidator {
   public:
    TNumberTransfer() { Options |= voTransfer; }
    std::size_t Transfer(std::string& text, void* record, TVTransfer mode) override {
      std::int32_t value = 0;
      if (mode == TVTransfer::kGetData) {
        value = std::stoi(text.empty() ? "0" : text);
        std::memcpy(record, &value, sizeof value);
      } else if (mode == TVTransfer::kSetData) {
        std::memcpy(&value, record, sizeof value);
        text = std::to_string(value);
      }
      return sizeof value;
    }
  };
  line->SetValidator(std::make_unique<TNumberTransfer>());
  EXPECT_EQ(line->DataSize(), 4u);
  std::int32_t in = 1048;
  line->SetData(&in);
  EXPECT_EQ(line->Text(), "1048");
  EXPECT_EQ(line->Cur(), 4);
  line->SetText("99");
  std::int32_t out = 0;
  line->GetData(&out);
  EXPECT_EQ(out, 99);
}

TEST_F(InputLines, ASubclassThatChangesTheTextDirectlyLeavesASoundLine) {
  class TDirect : public TInputLine {
   public:
    using TInputLine::TInputLine;
    // The text shorter, the selection gone, the cursor left where it was (at 8).
    void Shorten() {
      Data = "ab";
      SelStart = SelEnd = 0;
    }
    void Lengthen() { Data = std::string(12, 'x'); }
  };
  auto* direct = dialog->Insert(std::make_unique<TDirect>(TRect(14, 1, 24, 2), 8));
  direct->SetText("abcdefgh");
  AddCheck([&] { direct->Shorten(); });
  Edit("c", {kbDel});
  EXPECT_EQ(direct->Text(), "abc");
  direct->Lengthen();
  unsigned char record[9];
  direct->GetData(record);
  EXPECT_EQ(record[0], 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 1), 8), std::string(8, 'x'));
}

TEST_F(InputLines, ASubclassAddsKeysAndStateChangesOnTopOfTheBase) {
  // Like the date line: "+" replaces the text; selecting the line logs it.
  class TPlusLine : public TInputLine {
   public:
    TPlusLine(const TRect& bounds, EventLog& log) : TInputLine(bounds, 10), Log(log) {}
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.CharCode() == '+') {
        Data = "01/01/1994";
        SelectAll(true);
        ClearEvent(event);
      }
      TInputLine::HandleEvent(event);
    }
    void SetState(std::uint16_t flags, bool enable) override {
      TInputLine::SetState(flags, enable);
      if ((flags & sfSelected) && enable) Log.Add("date", "selected, cursor " + std::to_string(CurPos));
    }
    EventLog& Log;
  };
  auto* date = dialog->Insert(std::make_unique<TPlusLine>(TRect(14, 1, 26, 2), log));
  date->SetText("12/31/1993");
  line->Select();
  log.Entries.clear();
  Edit("", {kbShiftTab, CharKeyCode('+'), CharKeyCode('9')});
  EXPECT_EQ(log.Joined(), "date selected, cursor 10; cmd 13");
  EXPECT_EQ(date->Text(), "9");  // typed over the selected new date
}

}  // namespace
