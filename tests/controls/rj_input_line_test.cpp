// The right-justified input line: the text drawn flush right with the cursor after
// it, a long text shown like a left-aligned one with its arrows, the selection
// colour, and clicks landing on the character under the pointer.
#include "controls/rj_input_line.h"

#include "control_test_support.h"

namespace {

class RJInputLines : public ControlTest {
 protected:
  RJInputLines() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Log")) {
    // Width 8: screen columns 2 to 9 of row 2.
    line = dialog->Insert(std::make_unique<TRJInputLine>(TRect(2, 1, 10, 2), 20));
    dialog->Insert(std::make_unique<TRJInputLine>(TRect(2, 3, 10, 4), 20));
    line->Select();
  }

  void RunToNo() {
    terminal.AddEvent(CommandEvent(cmNo));
    EXPECT_EQ(Run(*dialog), cmNo);
  }

  std::unique_ptr<TDialog> dialog;
  TRJInputLine* line = nullptr;
};

TEST_F(RJInputLines, ShowTheTextFlushRightWithTheCursorAfterIt) {
  line->SetText("1.050");
  AddSnapshot(2, 2, 9, 2);
  terminal.AddKey(kbCtrlY);
  AddSnapshot(2, 2, 9, 2);
  RunToNo();
  EXPECT_EQ(app->Shots[0], "  1.050 ");  // columns 2-6 of the line
  EXPECT_EQ(app->ShotCursor[0], (TPoint{9, 2}));
  EXPECT_EQ(app->Shots[1], "        ");
  EXPECT_EQ(app->ShotCursor[1], (TPoint{9, 2}));
  // The selection (all of it after SetText) in the input line's selected colour.
  EXPECT_EQ(app->ShotAttr(0, {3, 2}), 0x1F);
  EXPECT_EQ(app->ShotAttr(0, {4, 2}), 0x2F);
  EXPECT_EQ(app->ShotAttr(0, {8, 2}), 0x2F);
  EXPECT_EQ(app->ShotAttr(0, {9, 2}), 0x1F);
}

TEST_F(RJInputLines, ShowALongTextFromColumnOneWithItsArrows) {
  terminal.AddText("1234567890");
  AddSnapshot(2, 2, 9, 2);
  terminal.AddKey(kbHome);
  AddSnapshot(2, 2, 9, 2);
  RunToNo();
  EXPECT_EQ(app->Shots[0], "◄567890 ");
  EXPECT_EQ(app->ShotCursor[0], (TPoint{9, 2}));
  EXPECT_EQ(app->Shots[1], " 123456►");
  EXPECT_EQ(app->ShotCursor[1], (TPoint{3, 2}));
}

TEST_F(RJInputLines, PlaceAClickOnTheCharacterUnderThePointer) {
  line->SetText("1.05");
  // "1.05" stands in screen columns 5-8: column 6 shows the point (text position
  // 1). A click left of the text lands on its start.
  terminal.AddClick({6, 2}).AddText("9");
  AddCheck([&] { EXPECT_EQ(line->Text(), "19.05"); });
  terminal.AddClick({3, 2}).AddText("0");
  AddCheck([&] { EXPECT_EQ(line->Text(), "019.05"); });
  // Now from column 3: column 8 shows the last '0'.
  terminal.AddWait(Millis{1000}).AddClick({8, 2}).AddText("7");
  RunToNo();
  EXPECT_EQ(line->Text(), "019.075");
}

}  // namespace
