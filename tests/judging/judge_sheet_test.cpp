// The judging sheet driven with keys: its layout, the running total, each score's
// range, the display-only total, scores stored out of range by another tool, and
// comments that break the memo limits.
#include "judging/judge_dialog.h"

#include "framework/terminal/keys.h"
#include "judging_test_support.h"

namespace {

// Each test queues keys, snapshots and checks first, and Run then plays them against the sheet. A
// check's lambda therefore sees the sheet as it stands at that point of the script, while code
// after Run sees its final state.
class JudgeSheet : public JudgingTest {
 protected:
  // Assigning to `sheet` destroys the one from an earlier Open, so a pointer or reference into the
  // old sheet must not be used after a second call.
  TJudgeEditDialog& Open(const TJudgeRec& rec = NewJudgeRec()) {
    sheet = JudgeEditDlg(kEntry);
    sheet->SetData(&rec);
    return *sheet;
  }
  // Tab `times` from the judge's name.
  void TabTo(int times) {
    for (int i = 0; i < times; ++i) terminal.AddKey(kbTab);
  }
  // GetData reads the sheet's own fields, so this works from a check while the sheet runs and also
  // after Run has returned, even with cmCancel.
  TJudgeRec Shown() {
    TJudgeRec rec;
    sheet->GetData(&rec);
    return rec;
  }
  std::unique_ptr<TJudgeEditDialog> sheet;
};

// The spin buttons come after the judge's name and the date.
constexpr int kFirstSpin = 2;
// Listed in the tab order of the spin buttons, the same order ScoreAt uses. They add up to
// 4+3+8+10+5+5+5+10 = 50, the full score expected below.
const std::int32_t kMaxima[] = {4, 3, 8, 10, 5, 5, 5, 10};

// Maps a tab position to its field, so its order must stay in step with kMaxima. There is no range
// check: `i` must be 0 to 7.
std::int32_t ScoreAt(const TJudgeRec& rec, int i) {
  const Unaligned<std::int32_t>* scores[] = {&rec.dbClarity, &rec.dbHead,        &rec.dbAroma,
                                             &rec.dbBalance, &rec.dbAftertaste,  &rec.dbBubbles,
                                             &rec.dbBody,    &rec.dbDrinkability};
  return *scores[i];
}

TEST_F(JudgeSheet, NewTastingShowsEveryScoreOneAndTheTotalEight) {
  Open();
  AddSnapshot(8, 1, 72, 23);
  terminal.AddKey(kbEsc);
  EXPECT_EQ(Run(*sheet), cmCancel);
  EXPECT_EQ(app->Shots[0], Pic(R"(
╔═[■]═══════════════════ Recipe Judging ════════════════════════╗
║                                                               ║
║    Judged By                                                  ║
║    Date                                                       ║
║                                                               ║
║   Appearance (14%)                                            ║
║      Clarity (1-4)       1  ↓↑   Head Retention(1-3)  1  ↓↑   ║
║   Aroma/Bouquet (16%)                                         ║
║      Aroma/bouquet(1-8)  1  ↓↑                                ║
║   Taste (50%)                                                 ║
║      Balance(1-10)       1  ↓↑   Aftertaste(1-5)      1  ↓↑   ║
║      Bubbles(1-5)        1  ↓↑   Body(1-5)            1  ↓↑   ║
║   Overall (20%)                                               ║
║      Drinkability(1-10)  1  ↓↑   Total Score          8       ║
║                                                               ║
║   Comments                                                    ║
║                                                            ▲  ║
║                                                            ▓  ║
║                                                            ▼  ║
║                                                               ║
║      OK   ▄   Cancel ▄   Print  ▄    Help  ▄                  ║
║    ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀                  ║
╚═══════════════════════════════════════════════════════════════╝)"));
  // The total is right-aligned in two characters, hence the blank before the 8.
  EXPECT_EQ(Shown().dbTotal, std::string_view(" 8"));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ScoreAt(Shown(), i), 1);
}

TEST_F(JudgeSheet, RaisingClarityToFourShowsElevenAtOnce) {
  Open();
  TabTo(kFirstSpin);
  // Three steps take clarity from 1 to 4; with the seven other ones the total is 4 + 7 = 11.
  terminal.AddKey(kbUp).AddKey(kbUp).AddKey(kbUp);
  // Only the row of the total is taken, while the sheet is still open, so the new sum has to
  // appear without OK being pressed.
  AddSnapshot(43, 14, 70, 14);
  terminal.AddKey(kbEsc);
  Run(*sheet);
  EXPECT_EQ(app->Shots[0], "Total Score         11      ");
  EXPECT_EQ(Shown().dbClarity, 4);
}

TEST_F(JudgeSheet, EachScoreWrapsAroundItsRangeAndAllMaximaMakeFifty) {
  Open();
  std::vector<std::string> totals;
  // The outer lambda only queues; the inner one reads the total when the script reaches it.
  // `totals` is captured by reference and so has to outlive Run.
  auto noteTotal = [&] { AddCheck([&] { totals.push_back(sheet->Total->Text()); }); };
  // Down from 1 wraps to each score's maximum.
  TabTo(kFirstSpin);
  // The last Tab leaves the focus on the comments, one stop past drinkability.
  for (int i = 0; i < 8; ++i) terminal.AddKey(kbDown).AddKey(kbTab);
  noteTotal();
  AddCheck([&] {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ScoreAt(Shown(), i), kMaxima[i]) << i;
  });
  // Up from the maximum wraps back to 1.
  for (int i = 0; i < 8; ++i) terminal.AddKey(kbShiftTab);
  // Eight Shift+Tabs have brought the focus back from the comments to clarity, so this round meets
  // the scores in the same order as the first.
  for (int i = 0; i < 8; ++i) terminal.AddKey(kbUp).AddKey(kbTab);
  noteTotal();
  terminal.AddKey(kbEsc);
  Run(*sheet);
  EXPECT_EQ(totals, (std::vector<std::string>{"50", " 8"}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ScoreAt(Shown(), i), 1) << i;
}

TEST_F(JudgeSheet, TheTotalCannotBeFocusedOrTypedInto) {
  Open();
  int stops = 0;
  bool totalFocused = false;
  // The sheet draws two entry fields, eight spin buttons, the comments and four buttons, fifteen
  // places in all, so sixteen Tabs are enough to go round once.
  for (int i = 0; i < 16; ++i) {
    terminal.AddKey(kbTab);
    AddCheck([&] {
      ++stops;
      totalFocused = totalFocused || sheet->Current() == sheet->Total;
    });
  }
  // Column 63 is the first of the two columns holding the figure, so the click lands on the total
  // itself. The digits typed next must not change it, whichever view gets them.
  terminal.AddClick({63, 14}).AddText("99");
  AddCheck([&] { EXPECT_NE(sheet->Current(), sheet->Total); });
  terminal.AddKey(kbEsc);
  Run(*sheet);
  // Proves that the checks ran; without it `totalFocused` would also be false if the script had
  // stopped early.
  EXPECT_EQ(stops, 16);
  EXPECT_FALSE(totalFocused);
  EXPECT_EQ(sheet->Total->Text(), " 8");
}

TEST_F(JudgeSheet, ScoresStoredOutOfRangeShowAsStoredAndMustBeBroughtIntoRangeBeforeOk) {
  // Six scores stay at 1, so the sheet opens with 7 + 12 + 6 = 25. The out-of-range values count
  // in the total as they are.
  TJudgeRec stored = NewJudgeRec();
  stored.dbClarity = 7;
  stored.dbBalance = 12;
  Open(stored);
  AddSnapshot(8, 1, 72, 23);
  terminal.AddKey(kbEnter);  // OK
  AddSnapshot(0, 0, 79, 24);
  terminal.AddKey(kbEnter);  // the message's OK
  // The refused OK has moved the focus to the clarity spin button, which is why the next key
  // changes it without any Tab.
  AddCheck([&] { EXPECT_EQ(sheet->Current()->GetBounds().A, TPoint(26, 6)); });
  terminal.AddKey(kbUp);  // clarity steps to its minimum
  terminal.AddKey(kbEnter);
  // Clarity is now valid, so this second OK gets as far as balance and is refused there with that
  // score's own range.
  AddSnapshot(0, 0, 79, 24);
  terminal.AddKey(kbEnter);
  terminal.AddKey(kbDown);  // balance steps to its maximum
  terminal.AddKey(kbEnter);
  EXPECT_EQ(Run(*sheet), cmOK);
  const std::string& first = app->Shots[0];
  EXPECT_NE(first.find("Clarity (1-4)       7  ↓↑"), std::string::npos) << first;
  EXPECT_NE(first.find("Balance(1-10)      12  ↓↑"), std::string::npos) << first;
  EXPECT_NE(first.find("Total Score         25"), std::string::npos) << first;
  EXPECT_TRUE(ShowsWords(app->Shots[1], "Value not in the range 1 to 4")) << app->Shots[1];
  EXPECT_TRUE(ShowsWords(app->Shots[2], "Value not in the range 1 to 10")) << app->Shots[2];
  EXPECT_EQ(Shown().dbClarity, 1);
  EXPECT_EQ(Shown().dbBalance, 10);
  // Clarity 1, balance 10 and the six untouched ones make 17.
  EXPECT_EQ(Shown().dbTotal, std::string_view("17"));
}

TEST_F(JudgeSheet, TheTotalShowsWhateverStoredScoresAddUpTo) {
  TJudgeRec stored = NewJudgeRec();
  // Nine is the largest number a one-digit score column can store, as 99 is for the two-digit
  // balance and drinkability.
  for (auto* score : {&stored.dbClarity, &stored.dbHead, &stored.dbAroma, &stored.dbAftertaste,
                      &stored.dbBubbles, &stored.dbBody}) {
    *score = 9;
  }
  stored.dbBalance = 99;
  stored.dbDrinkability = 99;
  Open(stored);
  AddSnapshot(43, 14, 70, 14);
  terminal.AddKey(kbEsc);
  Run(*sheet);
  // 6 × 9 + 2 × 99 = 252. The third digit takes the column to the left and the right edge stays
  // where it is for two digits.
  EXPECT_EQ(app->Shots[0], "Total Score        252      ");
}

TEST_F(JudgeSheet, CommentsBeyondTheMemoLimitsAreRefusedAndTheSheetStaysOpen) {
  struct Case {
    std::string Typed;  // Enter for every '\r'
    std::string Reason;
  };
  const Case cases[] = {
      {"ok\r" + std::string(254, 'x'), "Line 2 is longer than 253 characters."},
      {std::string(1024, '\r') + "z", "The text has more than 1024 lines."},
  };
  for (const Case& c : cases) {
    Open();
    // Two stops to the first spin button and eight over the scores lead to the comments.
    TabTo(kFirstSpin + 8);
    for (char ch : c.Typed) {
      if (ch == '\r') {
        terminal.AddKey(kbEnter);
      } else {
        terminal.AddText(std::string(1, ch));
      }
    }
    terminal.AddKey(kbTab);  // onto OK
    terminal.AddKey(kbEnter);
    AddSnapshot(0, 0, 79, 24);
    terminal.AddKey(kbEnter);
    // Once the message is dismissed the focus is back in the comments, where the text can be
    // mended.
    AddCheck([&] { EXPECT_EQ(sheet->Current(), sheet->Comments); });
    terminal.AddKey(kbEsc);
    // Snapshots are taken during Run, so clearing here drops only those of the previous case and
    // makes index 0 this case's message.
    app->Shots.clear();
    // The cmCancel comes from the Esc queued last; had OK been accepted, Run would have returned
    // cmOK.
    EXPECT_EQ(Run(*sheet), cmCancel);
    ASSERT_EQ(app->Shots.size(), 1u);
    EXPECT_TRUE(ShowsWords(app->Shots[0], "The comments cannot be saved: " + c.Reason)) << app->Shots[0];
  }
}

}  // namespace
