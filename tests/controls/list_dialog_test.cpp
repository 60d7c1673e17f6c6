// The list dialog framework: the layout from the widest item text, type-ahead with
// Backspace and the search line, focus moves clearing it, picking with and without
// SfPromptExit, and Add, Edit and Delete delegated to the list with the focus rules
// (never a null item, duplicates freed, deleted items freed), checked against a fake
// list that records its calls.
#include "controls/list_dialog.h"

#include "control_test_support.h"
#include "framework/button.h"
#include "framework/label.h"
#include "framework/scroll_bar.h"

namespace {

using namespace listflags;

// An item of the fake list; Alive counts the ones not freed.
class TName : public TObject {
 public:
  explicit TName(std::string name) : Name(std::move(name)) { ++Alive; }
  ~TName() override { --Alive; }
  std::string Name;
  static int Alive;
};
int TName::Alive = 0;

// A list of names in byte order that records every call of its editing hooks:
// CreateItem makes an item named NextNew (none when empty), editItem renames the
// item to NextName; an item named Gone is no longer listed after an edit.
class TFakeList : public TSortedList {
 public:
  explicit TFakeList(std::initializer_list<const char*> names) {
    for (const char* name : names) Insert(new TName(name));
  }
  std::string_view KeyOf(const TObject* item) const override { return static_cast<const TName*>(item)->Name; }
  std::string GetItemText(const TObject* item, std::uint16_t maxLen) const override {
    return static_cast<const TName*>(item)->Name.substr(0, maxLen);
  }
  std::unique_ptr<TObject> CreateItem(TPoint corner) override {
    Calls.push_back("create at " + Where(corner));
    return NextNew.empty() ? nullptr : std::make_unique<TName>(NextNew);
  }
  void editItem(TPoint corner, TObject* item) override {
    auto* name = static_cast<TName*>(item);
    Calls.push_back("edit " + name->Name + " at " + Where(corner));
    name->Name = NextName;
  }
  void DeleteItem(TObject* item) override { Calls.push_back("delete " + static_cast<TName*>(item)->Name); }
  bool StillListed(const TObject* item) const override {
    return static_cast<const TName*>(item)->Name != Gone;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < GetCount(); ++i) names.push_back(static_cast<const TName*>(At(i))->Name);
    return names;
  }

  std::vector<std::string> Calls;
  std::string NextNew;
  std::string NextName;
  std::string Gone;  // the name of an item that no longer stands for anything

 private:
  static std::string Where(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }
};

// A list dialog on a 60 x 20 screen. The dialog at desktop (2, 1) has its
// top-left interior cell at screen (3, 3).
class ListDialogs : public ControlTest {
 protected:
  ListDialogs() : ControlTest({60, 20}) {}
  ~ListDialogs() override {
    dialog.reset();
    list.FreeAll();
    EXPECT_EQ(TName::Alive, 0);
  }

  TSortedListDialog& Make(std::uint8_t behavior, std::string_view header = "Name") {
    TRect bounds(2, 1, 10, 4);
    dialog = std::make_unique<TSortedListDialog>(bounds, "Recipes", behavior, &list, header);
    return *dialog;
  }
  std::uint16_t RunTo(std::uint16_t command) {
    terminal.AddEvent(CommandEvent(command));
    return Run(*dialog);
  }
  // The button titled `title`, or null.
  TButton* Button(std::string_view title) const {
    return static_cast<TButton*>(dialog->FirstThat([&](TView* view) {
      return dynamic_cast<TButton*>(view) && static_cast<TButton*>(view)->Title == title;
    }));
  }

  TFakeList list{"Amber", "Pale Ale", "Pilsner", "Porter", "Stout", "pale lager"};
  std::unique_ptr<TSortedListDialog> dialog;
};

TEST_F(ListDialogs, LayOutTheFrameAndButtonsForAtLeastElevenColumnsAndTheListForItsWidest) {
  struct Case {
    std::vector<const char*> Names;
    std::uint8_t Behavior;
    int ListWidth;  // of the widest text
    TRect Bounds;   // after the enlargement of (2, 1, 10, 4)
    int AddLeft;
  };
  for (const Case& c :
       {Case{{"Pilsner", "123456789"}, sfAdd, 9, TRect(2, 1, 31, 11), 16},
        Case{{"1234567890"}, sfFullEdit | sfSearch, 10, TRect(2, 1, 30, 12), 15},
        Case{{"A"}, sfSearch, 1, TRect(2, 1, 18, 12), 0}, Case{{}, 0, 0, TRect(2, 1, 18, 11), 0}}) {
    TFakeList names{};
    for (const char* name : c.Names) names.Insert(new TName(name));
    TRect bounds(2, 1, 10, 4);
    TSortedListDialog made(bounds, "List", c.Behavior, &names, "");
    EXPECT_EQ(bounds, c.Bounds) << c.ListWidth;
    EXPECT_EQ(made.GetBounds(), c.Bounds);
    EXPECT_EQ(made.Max, c.ListWidth);
    const int y = (c.Behavior & sfSearch) ? 1 : 0;
    EXPECT_EQ(made.LB->GetBounds(), TRect(1, y + 2, c.ListWidth + 2, made.Size().Y - 4));
    EXPECT_EQ(made.LB->VScrollBar->GetBounds(),
              TRect(c.ListWidth + 2, y + 2, c.ListWidth + 3, made.Size().Y - 4));
    auto* add = made.FirstThat([](TView* view) {
      auto* button = dynamic_cast<TButton*>(view);
      return button != nullptr && button->Command == tldAdd;
    });
    EXPECT_EQ(add != nullptr ? add->GetBounds().A.X : 0, c.AddLeft);
    EXPECT_EQ(made.Current(), made.LB);
    names.FreeAll();
  }
}

TEST_F(ListDialogs, DrawTheButtonsHeadingSearchLineAndList) {
  Make(sfFullEdit | sfSearch);
  terminal.AddText("Po");
  AddSnapshot(2, 2, 29, 12);
  RunTo(cmCancel);
  // "pale lager" is the widest text: ten columns; four rows of list in eleven.
  EXPECT_EQ(app->Shots[0], Pic(R"(
╔═[■]════ Recipes ═════════╗
║Po                        ║
║ Name            Add ▄    ║
║ Amber     ▲    ▀▀▀▀▀▀    ║
║ Pale Ale  ▒     Edit ▄   ║
║ Pilsner   ■    ▀▀▀▀▀▀▀   ║
║ Porter    ▼     Delete ▄ ║
║                ▀▀▀▀▀▀▀▀▀ ║
║  Ok▄  Cancel▄            ║
║  ▀▀▀  ▀▀▀▀▀▀▀            ║
╚══════════════════════════╝)"));
  EXPECT_EQ(app->ShotAttr(0, {3, 3}), 0x3E);  // the search line in the list-selected colour
}

TEST_F(ListDialogs, SearchAsTheUserTypesAndClearTheSearchWhenTheFocusMovesOtherwise) {
  Make(sfSearch);
  std::vector<int> focus;
  auto note = [&] { AddCheck([&] { focus.push_back(dialog->LB->Focused); }); };
  terminal.AddText("P");
  note();
  terminal.AddText("i");
  note();
  terminal.AddKey(kbBack);
  note();
  AddCheck([&] { EXPECT_EQ(dialog->SearchString, "P"); });
  terminal.AddKey(kbDown);
  note();
  AddCheck([&] { EXPECT_EQ(dialog->SearchString, ""); });
  AddSnapshot(3, 3, 12, 3);
  terminal.AddText("pale");
  note();
  terminal.AddText(" la");  // Space joins the search and picks nothing
  note();
  terminal.AddText("gerXYZ");  // beyond the widest text: ignored
  note();
  AddCheck([&] { EXPECT_EQ(dialog->SearchString, "pale lager"); });
  RunTo(cmCancel);
  EXPECT_EQ(focus, (std::vector<int>{1, 2, 1, 2, 5, 5, 5}));
  EXPECT_EQ(app->Shots[0], "          ");  // the search line redrawn blank
}

TEST_F(ListDialogs, PickTheLastItemWhenTheSearchRanPastTheEnd) {
  Make(sfSearch);
  terminal.AddText("z");
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 6); });
  EXPECT_EQ(RunTo(cmOK), cmOK);
  TListRec picked;
  dialog->GetData(&picked);
  EXPECT_EQ(picked.Index, 5);
  EXPECT_EQ(picked.Item, list.At(5));
}

TEST_F(ListDialogs, PickAtOnceOrMoveToOkFirstWithPromptExit) {
  Make(0);
  terminal.AddKey(kbDown).AddKey(kbEnter);
  EXPECT_EQ(Run(*dialog), cmOK);
  EXPECT_EQ(dialog->TLR.Index, 1);

  Make(0);
  terminal.AddClick({5, 6}).AddClick({5, 6});  // a double click on "Pilsner"
  EXPECT_EQ(Run(*dialog), cmOK);
  EXPECT_EQ(dialog->TLR.Item, list.At(2));

  Make(SfPromptExit);
  terminal.AddKey(kbDown).AddKey(kbEnter);
  AddCheck([&] { EXPECT_EQ(dialog->Current(), Button("Ok")); });
  terminal.AddKey(kbEnter);
  EXPECT_EQ(Run(*dialog), cmOK);
  EXPECT_EQ(dialog->TLR.Index, 1);

  Make(0);
  terminal.AddKey(kbDown).AddKey(kbEsc);
  EXPECT_EQ(Run(*dialog), cmCancel);
  EXPECT_EQ(dialog->TLR.Index, -1);
  EXPECT_EQ(dialog->TLR.Item, nullptr);
}

TEST_F(ListDialogs, AddTheListsNewItemAndFocusIt) {
  Make(sfAdd);
  list.NextNew = "Bock";
  terminal.AddClick({20, 4});  // the " Add " button
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 1); });
  AddCheck([&] { list.NextNew = "Porter"; });  // a duplicate: freed, the focus on the equal one
  terminal.AddEvent(CommandEvent(tldAdd));
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 4); });
  AddCheck([&] { list.NextNew = ""; });  // nothing made: nothing changes
  terminal.AddEvent(CommandEvent(tldAdd));
  RunTo(cmCancel);
  EXPECT_EQ(dialog->LB->Focused, 4);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Amber", "Bock", "Pale Ale", "Pilsner", "Porter", "Stout",
                                                    "pale lager"}));
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"create at 3,3", "create at 3,3", "create at 3,3"}));
  EXPECT_EQ(TName::Alive, 7);
  EXPECT_EQ(dialog->LB->Range, 7);
}

TEST_F(ListDialogs, EditTheFocusedItemAndFollowItToItsNewPlace) {
  Make(sfEdit | sfSearch);
  terminal.AddText("z");  // the focus past the end: Edit takes the last item
  AddCheck([&] { list.NextName = "Bitter"; });
  terminal.AddEvent(CommandEvent(tldEdit));
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 1); });
  AddCheck([&] { list.NextName = "Stout"; });  // renamed onto an existing key: freed
  terminal.AddEvent(CommandEvent(tldEdit));
  RunTo(cmCancel);
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"edit pale lager at 3,3", "edit Bitter at 3,3"}));
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Amber", "Pale Ale", "Pilsner", "Porter", "Stout"}));
  EXPECT_EQ(dialog->LB->Focused, 4);
  EXPECT_EQ(TName::Alive, 5);
}

TEST_F(ListDialogs, DropAnEditedItemTheListNoLongerHolds) {
  Make(sfEdit);
  list.Gone = "Gone";
  list.NextName = "Gone";
  terminal.AddKey(kbCtrlPgDn);
  terminal.AddEvent(CommandEvent(tldEdit));  // the last one: the new last is focused
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 4); });
  terminal.AddKey(kbCtrlPgUp).AddKey(kbDown);
  terminal.AddEvent(CommandEvent(tldEdit));  // a middle one: the focus stays at its place
  RunTo(cmCancel);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Amber", "Pilsner", "Porter", "Stout"}));
  EXPECT_EQ(dialog->LB->Focused, 1);
  EXPECT_EQ(dialog->LB->Range, 4);
  EXPECT_EQ(TName::Alive, 4);
}

TEST_F(ListDialogs, DeleteTheFocusedItemAndFreeIt) {
  Make(sfDelete);
  terminal.AddKey(kbDown).AddKey(kbDown);
  terminal.AddEvent(CommandEvent(tldDelete));  // a middle item: the focus stays at its place
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 2); });
  terminal.AddKey(kbCtrlPgDn);
  terminal.AddEvent(CommandEvent(tldDelete));  // the last one: the new last is focused
  AddCheck([&] { EXPECT_EQ(dialog->LB->Focused, 3); });
  terminal.AddKey(kbCtrlPgUp);
  terminal.AddEvent(CommandEvent(tldDelete));  // the first one ends the dialog at once
  EXPECT_EQ(Run(*dialog), cm_Cancel);
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"delete Pilsner", "delete pale lager", "delete Amber"}));
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Pale Ale", "Porter", "Stout"}));
  EXPECT_EQ(TName::Alive, 3);
}

TEST_F(ListDialogs, AskBeforeDeletingWithTheItemsTextCutToTheListWidth) {
  list.Insert(new TName("Barley Wine Extra Strong"));
  Make(sfDelete | sfPromptDelete);
  dialog->Max = 10;
  terminal.AddKey(kbDown).AddEvent(CommandEvent(tldDelete));
  AddSnapshot(13, 7, 46, 7);
  terminal.AddText("N");  // No: nothing deleted
  terminal.AddEvent(CommandEvent(tldDelete)).AddText("Y");
  RunTo(cmCancel);
  EXPECT_EQ(app->Shots[0], "Delete: Barley Win                ");
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"delete Barley Wine Extra Strong"}));
  EXPECT_EQ(list.GetCount(), 6);
}

TEST_F(ListDialogs, DoNothingToAnEmptyListAndPickNothingFromIt) {
  list.FreeAll();
  Make(sfFullEdit);
  terminal.AddEvent(CommandEvent(tldEdit)).AddEvent(CommandEvent(tldDelete)).AddKey(kbEnter);
  EXPECT_EQ(Run(*dialog), cmOK);
  EXPECT_TRUE(list.Calls.empty());
  EXPECT_EQ(dialog->TLR.Item, nullptr);
  EXPECT_EQ(dialog->TLR.Index, -1);
}

TEST_F(ListDialogs, TakeAPickedRecordAndFocusItsIndex) {
  Make(0);
  EXPECT_EQ(dialog->DataSize(), sizeof(TListRec));
  TListRec record{list.At(3), 3};
  dialog->SetData(&record);
  EXPECT_EQ(dialog->LB->Focused, 3);
  record = {nullptr, 9};  // beyond the list: the focus stays
  dialog->SetData(&record);
  EXPECT_EQ(dialog->LB->Focused, 3);
  EXPECT_EQ(RunTo(cmOK), cmOK);
  dialog->GetData(&record);
  EXPECT_EQ(record.Item, list.At(3));
  EXPECT_EQ(Lput("Pale", 6), "Pale  ");
  EXPECT_EQ(Lput("Pale Ale", 4), "Pale");
}

}  // namespace
