// Check boxes and radio buttons: items top to bottom in columns, the cluster
// colours, the 16-bit data, and choosing by arrows, Space, letters and the mouse.
#include "framework/cluster.h"

#include <cstring>

#include "control_test_support.h"
#include "framework/button.h"

namespace {

class Clusters : public ControlTest {
 protected:
  Clusters() : dialog(std::make_unique<TDialog>(TRect(0, 0, 40, 9), "Print")) {
    boxes = dialog->Insert(std::make_unique<TCheckBoxes>(
        TRect(1, 1, 39, 3), std::vector<std::string>{"~T~ext", "~S~tats", "~L~og entries", "~C~omments"}));
    radios = dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(1, 4, 25, 6), std::vector<std::string>{"By ~C~ategory", "By ~R~ecipe Name"}));
    dialog->Insert(std::make_unique<TButton>(TRect(27, 5, 37, 7), "OK", cmOK, bfDefault));
    boxes->Select();
  }

  std::uint16_t Run(std::vector<std::uint16_t> keys) {
    for (std::uint16_t key : keys) terminal.AddKey(key);
    terminal.AddEvent(CommandEvent(cmNo));
    return ControlTest::Run(*dialog);
  }

  std::unique_ptr<TDialog> dialog;
  TCheckBoxes* boxes = nullptr;
  TRadioButtons* radios = nullptr;
};

TEST_F(Clusters, LayItemsOutTopToBottomStartingANewColumnWhenTheRowsAreUsed) {
  boxes->Value = 0b0101;
  radios->Value = 1;
  radios->Sel = 1;
  AddSnapshot(1, 2, 39, 6);
  Run({});
  EXPECT_EQ(app->Shots[0], Pic(R"(
 [X] Text   [X] Log entries           ║
 [ ] Stats  [ ] Comments              ║
                                      ║
 ( ) By Category                      ║
 (•) By Recipe Name           OK   ▄  ║)"));
  // Gray dialog: clusters black on cyan, the focused cluster's current item white,
  // shortcuts yellow.
  EXPECT_EQ(app->ShotAttr(0, {7, 2}), 0x3F);   // "e" of the current item, focused
  EXPECT_EQ(app->ShotAttr(0, {6, 2}), 0x3E);   // "T"
  EXPECT_EQ(app->ShotAttr(0, {7, 3}), 0x30);   // "t" of Stats
  EXPECT_EQ(app->ShotAttr(0, {7, 5}), 0x30);   // radio items, not focused
  EXPECT_EQ(app->ShotAttr(0, {17, 2}), 0x3E);  // "L"
  EXPECT_EQ(app->ShotAttr(0, {14, 2}), 0x30);  // the mark
}

TEST_F(Clusters, CheckBoxesToggleTheirBitsByArrowsAndSpace) {
  Run({CharKeyCode(' '), kbDown, kbDown, CharKeyCode(' '), kbDown, CharKeyCode(' ')});
  EXPECT_EQ(boxes->Value, 0b1101);  // Text, Log entries, Comments
  EXPECT_EQ(boxes->Sel, 3);
  Run({kbDown, kbUp, kbUp, CharKeyCode(' ')});  // Down wraps to Text, Up back to Comments, then Log
  EXPECT_EQ(boxes->Sel, 2);
  EXPECT_EQ(boxes->Value, 0b1001);
}

TEST_F(Clusters, ArrowsMoveAcrossColumnsAndWrap) {
  struct Case {
    int From;
    std::uint16_t Key;
    int To;
  };
  for (Case c : {Case{0, kbRight, 2}, Case{2, kbRight, 1}, Case{3, kbRight, 0}, Case{2, kbLeft, 0},
                 Case{1, kbLeft, 2}, Case{0, kbLeft, 3}, Case{3, kbDown, 0}, Case{0, kbUp, 3}}) {
    boxes->Sel = c.From;
    Run({c.Key});
    EXPECT_EQ(boxes->Sel, c.To) << c.From << " " << std::hex << c.Key;
  }
  EXPECT_EQ(boxes->Value, 0);  // moving marks nothing
}

TEST_F(Clusters, RadioButtonsChooseAsTheCurrentItemMoves) {
  radios->Select();
  Run({kbDown});
  EXPECT_EQ(radios->Value, 1);
  Run({kbDown});
  EXPECT_EQ(radios->Value, 0);
  Run({CharKeyCode('r')});
  EXPECT_EQ(radios->Value, 1);
}

TEST_F(Clusters, ALetterFocusesTheClusterAndPressesItsItem) {
  Run({kbAltR});  // from the check boxes, which hold the focus
  EXPECT_EQ(dialog->Current(), radios);
  EXPECT_EQ(radios->Value, 1);
  Run({CharKeyCode('c')});  // the focused cluster's own letter wins
  EXPECT_EQ(radios->Value, 0);
  EXPECT_EQ(boxes->Value, 0);
  Run({kbAltL});
  EXPECT_EQ(dialog->Current(), boxes);
  EXPECT_EQ(boxes->Value, 0b0100);
  // Two items with one letter: the view in front (inserted later) takes it.
  radios->Value = 1;
  Run({kbAltC});
  EXPECT_EQ(dialog->Current(), radios);
  EXPECT_EQ(radios->Value, 0);
  EXPECT_EQ(boxes->Value, 0b0100);
}

TEST_F(Clusters, AClickReleasedOnAnItemPressesIt) {
  terminal.AddClick({15, 2});                    // "Log entries"
  terminal.AddClick({4, 6});                     // "By Recipe Name": focuses the radio buttons too
  terminal.AddPress({3, 2}).AddRelease({3, 3});  // released on another item: nothing
  Run({});
  EXPECT_EQ(boxes->Value, 0b0100);
  EXPECT_EQ(radios->Value, 1);
  EXPECT_EQ(dialog->Current(), boxes);
  EXPECT_EQ(boxes->Sel, 0);
}

TEST_F(Clusters, DisabledItemsAreSkippedAndCannotBePressed) {
  boxes->SetButtonState(0b0010, false);
  Run({kbDown, CharKeyCode(' '), kbAltS});
  EXPECT_EQ(boxes->Sel, 2);
  EXPECT_EQ(boxes->Value, 0b0100);
  boxes->SetButtonState(0b1111, false);
  EXPECT_EQ(boxes->Options & ofSelectable, 0);
}

TEST_F(Clusters, TransferTheirValueAsASixteenBitWord) {
  std::uint16_t record[2] = {0b1010, 1};
  dialog->SetData(record);
  EXPECT_EQ(boxes->Value, 0b1010);
  EXPECT_EQ(radios->Value, 1);
  EXPECT_EQ(radios->Sel, 1);
  EXPECT_EQ(dialog->DataSize(), 4u);
  Run({CharKeyCode(' ')});
  std::uint16_t back[2] = {};
  dialog->GetData(back);
  EXPECT_EQ(back[0], 0b1011);
  EXPECT_EQ(back[1], 1);
}

}  // namespace
