// The combo box: its button, the drop-down's place for short and long pick lists,
// each way the drop-down closes (Enter, Tab, Esc, a right click), typing to jump,
// an empty list that never opens, and Down opening only from the combo's own line.
#include "controls/combo_box.h"

#include "control_test_support.h"
#include "app/combo_list.h"
#include "framework/input_line.h"

namespace {

class ComboBoxes : public ControlTest {
 protected:
  explicit ComboBoxes(int dialogHeight = 20) : ControlTest({44, 24}) {
    dialog = std::make_unique<TDialog>(TRect(0, 0, 40, dialogHeight), "Recipe");
    // The line at screen columns 2-19 of row 3, the button at 20-22.
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 30));
    combo = dialog->Insert(TComboBox::Init(TRect(20, 2, 23, 3), line, &styles));
    next = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 4, 20, 5), 30));
    for (const char* style : {"Stout", "Amber", "Pale Ale"}) styles.Insert(style);
    line->Select();
  }

  std::uint16_t RunTo(std::uint16_t command) {
    terminal.AddEvent(CommandEvent(command));
    return Run(*dialog);
  }
  // Whether the drop-down runs now.
  bool DroppedDown() const { return dynamic_cast<TComboWindow*>(dialog->Current()) != nullptr; }

  TComboList styles;
  std::unique_ptr<TDialog> dialog;
  TInputLine* line = nullptr;
  TComboBox* combo = nullptr;
  TInputLine* next = nullptr;
};

TEST(ComboBox, IsNotMadeWithoutItsLineOrList) {
  TComboList list;
  TInputLine line(TRect(0, 0, 10, 1), 10);
  EXPECT_EQ(TComboBox::Init(TRect(10, 0, 13, 1), nullptr, &list), nullptr);
  EXPECT_EQ(TComboBox::Init(TRect(10, 0, 13, 1), &line, nullptr), nullptr);
  EXPECT_NE(TComboBox::Init(TRect(10, 0, 13, 1), &line, &list), nullptr);
}

TEST_F(ComboBoxes, DropDownAroundTheLineWithRoomForThreeEntries) {
  AddSnapshot(1, 3, 22, 3);
  terminal.AddClick({21, 3});
  AddSnapshot(1, 2, 22, 7);
  terminal.AddKey(kbEnter);
  RunTo(cmCancel);
  EXPECT_EQ(app->Shots[0], "                   ▐↓▌");
  EXPECT_EQ(app->ShotAttr(0, {21, 3}), 0x20);  // the history button's colours
  EXPECT_EQ(app->Shots[1], Pic(R"(
╔═[■]══════════════╗  
║ Amber            ▲↓▌
║ Pale Ale         ■  
║ Stout            ▼  
╚══════════════════╝  
                      )"));
}

TEST_F(ComboBoxes, ReachDownToTheDialogsFrameOrToTheLastOfTwelveEntries) {
  for (const char* style :
       {"Bock", "Brown Ale", "Dunkel", "Kolsch", "Lager", "Mild", "Porter", "Weizen", "Wit"}) {
    styles.Insert(style);
  }
  terminal.AddKey(kbDown);
  AddCheck([&] { EXPECT_EQ(dialog->Current()->GetBounds(), TRect(1, 1, 21, 15)); });  // 12 entries + frame
  terminal.AddKey(kbEsc);
  RunTo(cmCancel);
  auto shortDialog = std::make_unique<TDialog>(TRect(0, 0, 40, 9), "Short");
  auto* shortLine = shortDialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 30));
  shortDialog->Insert(TComboBox::Init(TRect(20, 2, 23, 3), shortLine, &styles));
  terminal.AddKey(kbDown);
  // Down to the row above the dialog's bottom frame: six entries and the scroll bar.
  AddCheck([&] { EXPECT_EQ(shortDialog->Current()->GetBounds(), TRect(1, 1, 21, 8)); });
  terminal.AddKey(kbEsc).AddEvent(CommandEvent(cmCancel));
  Run(*shortDialog);
}

TEST_F(ComboBoxes, CloseByEachKeyAndClickWithTheLineAsEachLeavesIt) {
  struct Case {
    const char* Name;
    std::function<void(VirtualTerminal&)> Close;
    std::string Text;
    bool StaysOnLine;
  };
  const std::vector<Case> cases = {
      {"Enter at once", [](VirtualTerminal& t) { t.AddKey(kbEnter); }, "Amber", true},
      {"Down, Enter", [](VirtualTerminal& t) { t.AddKey(kbDown).AddKey(kbEnter); }, "Pale Ale", true},
      {"typed S, Tab", [](VirtualTerminal& t) { t.AddText("S").AddKey(kbTab); }, "Stout", false},
      {"double click",
       [](VirtualTerminal& t) {
         t.AddClick({3, 4}).AddClick({3, 4});
       },
       "Pale Ale", true},
      {"Esc", [](VirtualTerminal& t) { t.AddKey(kbDown).AddKey(kbEsc); }, "Hefe", true},
      {"right click",
       [](VirtualTerminal& t) {
         t.AddKey(kbDown).AddClick({3, 4}, mbRightButton);
       },
       "Hefe", true},
  };
  for (const Case& c : cases) {
    line->SetText("Hefe");
    line->Select();
    terminal.AddKey(kbDown);
    AddCheck([&] { EXPECT_TRUE(DroppedDown()) << c.Name; });
    c.Close(terminal);
    AddCheck([&] {
      EXPECT_FALSE(DroppedDown()) << c.Name;
      EXPECT_EQ(line->Text(), c.Text) << c.Name;
      EXPECT_EQ(dialog->Current(), c.StaysOnLine ? static_cast<TView*>(line) : next) << c.Name;
    });
    terminal.AddWait(Millis{1000});  // no double click across cases
    RunTo(cmCancel);
  }
  // A chosen text stands with the cursor at its start and nothing selected.
  line->Select();
  terminal.AddKey(kbDown).AddKey(kbEnter);
  AddSnapshot(2, 3, 19, 3);
  RunTo(cmCancel);
  EXPECT_EQ(app->Shots.back(), " Amber            ");
  EXPECT_EQ(app->ShotCursor.back(), (TPoint{3, 3}));
  EXPECT_EQ(app->ShotAttr(app->Shots.size() - 1, {3, 3}), 0x1F);
}

TEST_F(ComboBoxes, OpenOnlyWithEntriesAndDownOnlyFromTheirOwnLine) {
  next->Select();
  terminal.AddKey(kbDown);  // another control's Down
  AddCheck([&] { EXPECT_FALSE(DroppedDown()); });
  terminal.AddClick({21, 3});  // the button focuses its line and opens
  AddCheck([&] {
    EXPECT_TRUE(DroppedDown());
    EXPECT_TRUE(line->GetState(sfSelected));
  });
  terminal.AddKey(kbEsc);
  RunTo(cmCancel);

  styles.FreeAll();
  line->Select();
  terminal.AddKey(kbDown).AddClick({21, 3});
  AddCheck([&] { EXPECT_FALSE(DroppedDown()); });
  RunTo(cmCancel);
  EXPECT_EQ(line->Text(), "");
}

}  // namespace
