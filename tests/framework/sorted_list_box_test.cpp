// The sorted list box: incremental search by typed characters with the list's own
// order and key, Backspace, refused characters, and the search text emptied by any
// other focus move.
#include "framework/sorted_list_box.h"

#include "control_test_support.h"
#include "framework/button.h"
#include "framework/collection.h"

namespace {

class SortedListBoxes : public ControlTest {
 protected:
  SortedListBoxes() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Recipes")) {
    for (const char* name : {"Amber Ale", "Bock", "Pale Ale", "Pilsner", "Porter", "Stout", "porter"}) {
      recipes.Insert(name);
    }
    list = dialog->Insert(std::make_unique<TSortedListBox>(TRect(1, 1, 14, 6), 1, nullptr));
    dialog->Insert(std::make_unique<TButton>(TRect(17, 5, 27, 7), "~O~K", cmOK, bfDefault));
    list->NewList(&recipes);
    list->Select();
  }

  // Types `keys` and checks the focus and the search text after each.
  void Expect(std::vector<std::tuple<std::uint16_t, int, std::string>> steps) {
    for (const auto& [key, focused, search] : steps) {
      terminal.AddKey(key);
      AddCheck([this, key = key, focused = focused, search = search] {
        EXPECT_EQ(list->Focused, focused) << std::hex << key;
        EXPECT_EQ(list->SearchText(), search) << std::hex << key;
      });
    }
    terminal.AddEvent(CommandEvent(cmNo));
    EXPECT_EQ(Run(*dialog), cmNo);
  }

  TStringCollection recipes;
  std::unique_ptr<TDialog> dialog;
  TSortedListBox* list = nullptr;
};

TEST_F(SortedListBoxes, TypedCharactersFocusTheFirstItemThatBeginsWithThem) {
  Expect({{CharKeyCode('P'), 2, "P"},
          {CharKeyCode('o'), 4, "Po"},
          {kbBack, 2, "P"},
          {CharKeyCode('i'), 3, "Pi"},
          {CharKeyCode('x'), 3, "Pi"},  // nothing begins with "Pix": ignored
          {kbBack, 2, "P"},             // back to the first item not less than "P"
          {kbBack, 2, ""},
          {CharKeyCode('p'), 6, "p"},  // lower case sorts after every capital
          {kbUp, 5, ""}});
}

TEST_F(SortedListBoxes, ABlankContinuesASearchAndOtherwisePicksTheItem) {
  class TPicks : public TView {
   public:
    explicit TPicks(EventLog& log) : TView(TRect(0, 0, 0, 0)), Log(log) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.What == evBroadcast && event.Command == cmListItemSelected) Log.Add("picked", "");
    }
    EventLog& Log;
  };
  dialog->Insert(std::make_unique<TPicks>(log));
  list->Select();
  Expect({{CharKeyCode('P'), 2, "P"},
          {CharKeyCode('a'), 2, "Pa"},
          {CharKeyCode('l'), 2, "Pal"},
          {CharKeyCode('e'), 2, "Pale"},
          {CharKeyCode(' '), 2, "Pale "},
          {CharKeyCode('A'), 2, "Pale A"},
          {CharKeyCode(' '), 2, "Pale A"},  // nothing begins with "Pale A ": the item is picked
          {kbDown, 3, ""},
          {CharKeyCode(' '), 3, ""}});
  EXPECT_EQ(log.Joined(), "picked ; picked ; cmd 13");
}

TEST_F(SortedListBoxes, ACharacterThatFindsNothingPassesOnUnlessItIsALetter) {
  // "O" finds nothing, but letters are used up, so OK's letter does not press it.
  Expect({{CharKeyCode('O'), 0, ""}, {CharKeyCode('1'), 0, ""}});
  terminal.AddKey(kbAltO);
  EXPECT_EQ(Run(*dialog), cmOK);
}

TEST_F(SortedListBoxes, TheCursorFollowsTheTypedCharacters) {
  terminal.AddKey(CharKeyCode('S')).AddKey(CharKeyCode('t'));
  AddSnapshot(0, 0, 0, 0);
  Expect({});
  // "Stout" scrolled into the last of the five rows; the cursor after "St".
  EXPECT_EQ(app->ShotCursor[0], (TPoint{4, 6}));
}

// The list's own order and key decide: here items are keyed by their text after a
// "#<number> " prefix, which the box shows.
class TNumbered : public TSortedCollection {
 public:
  std::string_view KeyOf(const TObject* item) const override {
    std::string_view text = static_cast<const TStringItem*>(item)->Text;
    return text.substr(text.find(' ') + 1);
  }
};

class TNumberedListBox : public TSortedListBox {
 public:
  using TSortedListBox::TSortedListBox;
  std::string GetText(int item, int maxLen) override {
    std::string text = TSortedListBox::GetText(item, 255);
    return text.substr(text.find(' ') + 1).substr(0, static_cast<std::size_t>(maxLen));
  }
};

TEST_F(SortedListBoxes, SearchUsesTheListsOwnKey) {
  TNumbered numbered;
  for (const char* text : {"#3 Cascade", "#1 Saaz", "#2 Fuggle"}) numbered.Insert(new TStringItem(text));
  auto* hops = dialog->Insert(std::make_unique<TNumberedListBox>(TRect(15, 1, 28, 4), 1, nullptr));
  hops->NewList(&numbered);
  EXPECT_EQ(hops->GetText(0, 20), "Cascade");
  terminal.AddText("Fu");
  AddCheck([&] { EXPECT_EQ(hops->Focused, 1); });
  terminal.AddEvent(CommandEvent(cmNo));
  Run(*dialog);
}

}  // namespace
