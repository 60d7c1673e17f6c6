// The date line: the picture while typing, the day check on leaving (empty dates
// in every stored form accepted as they stand), "+" and "-" stepping a day (never
// beyond the kit's years), and the right click that asks for the calendar.
#include "controls/date_line.h"

#include "app/quaf_commands.h"
#include "control_test_support.h"
#include "db/kit/dates.h"

namespace {

class DateLines : public ControlTest {
 protected:
  DateLines() : ControlTest({50, 12}), dialog(std::make_unique<TDialog>(TRect(0, 0, 40, 7), "Log")) {
    kit::Set_Century_On();
    kit::SetTodayForTesting(2026, 4, 17);
    // Screen columns 2-13 of row 2.
    date = dialog->Insert(std::make_unique<TMyDate>(TRect(2, 1, 14, 2)));
    probe = dialog->Insert(std::make_unique<TTestControl>(TRect(2, 3, 14, 4), "probe", &log));
    date->Select();
  }
  ~DateLines() override {
    kit::ResetTodayForTesting();
    kit::Set_Century_Off();
  }

  std::uint16_t RunTo(std::uint16_t command) {
    terminal.AddEvent(CommandEvent(command));
    return Run(*dialog);
  }

  std::unique_ptr<TDialog> dialog;
  TMyDate* date = nullptr;
  TTestControl* probe = nullptr;
};

TEST_F(DateLines, StepADayWithPlusAndMinus) {
  struct Case {
    const char* Text;
    char Key;
    const char* Result;
  };
  for (const Case& c : {Case{"12/31/1993", '+', "01/01/1994"}, Case{"03/01/1992", '-', "02/29/1992"},
                        Case{"02/28/1993", '+', "03/01/1993"}, Case{"", '+', "04/17/2026"},
                        Case{"  /  /    ", '-', "04/17/2026"}, Case{"02/30/1993", '+', "04/17/2026"},
                        Case{"12/31/9999", '+', "12/31/9999"}, Case{"01/01/0001", '-', "01/01/0001"},
                        Case{"12/31/9999", '-', "12/30/9999"}, Case{"01/01/0001", '+', "01/02/0001"}}) {
    date->SetText(c.Text);
    terminal.AddText(std::string(1, c.Key));
    AddCheck([&] { EXPECT_EQ(date->Text(), c.Result) << '"' << c.Text << "\" " << c.Key; });
    RunTo(cmCancel);
  }
}

TEST_F(DateLines, HoldTheirPictureWhileTyping) {
  terminal.AddText("1231");
  AddCheck([&] { EXPECT_EQ(date->Text(), "12/31/"); });  // the slashes come by themselves
  terminal.AddText("x1993");
  RunTo(cmCancel);
  EXPECT_EQ(date->Text(), "12/31/1993");
}

TEST_F(DateLines, RefuseADayThatDoesNotExistWithTheTextSelected) {
  terminal.AddText("02301993").AddKey(kbTab);
  AddSnapshot(8, 3, 41, 4);
  terminal.AddKey(kbEnter);
  AddCheck([&] {
    EXPECT_EQ(dialog->Current(), date);
    EXPECT_EQ(date->Text(), "02/30/1993");
  });
  AddSnapshot(2, 2, 13, 2);
  terminal.AddText("02281993").AddKey(kbTab);  // typing replaces the selected text
  AddCheck([&] { EXPECT_EQ(dialog->Current(), probe); });
  RunTo(cmCancel);
  ASSERT_EQ(app->Shots.size(), 2u);
  EXPECT_EQ(app->Shots[0], Pic(R"(
Date entry invalid or out of      
range(02/30/1993).                )"));
  EXPECT_EQ(app->ShotAttr(1, {3, 2}), 0x2F);  // all of it selected
  EXPECT_EQ(app->ShotAttr(1, {12, 2}), 0x2F);
  EXPECT_EQ(date->Text(), "02/28/1993");
}

TEST_F(DateLines, AcceptAnEmptyDateInEveryStoredFormAndKeepIt) {
  for (const char* text : {"", "          ", "  /  /    ", "  /  /"}) {
    date->SetText(text);
    terminal.AddKey(kbTab);
    AddCheck([&] { EXPECT_EQ(dialog->Current(), probe) << '"' << text << '"'; });
    EXPECT_EQ(RunTo(cmOK), cmOK);
    EXPECT_EQ(date->Text(), text);
    date->Select();
  }
  EXPECT_TRUE(app->Shots.empty());
}

TEST_F(DateLines, LetCancelLeaveWithoutTheDateCheck) {
  date->SetText("02/30/1993");
  EXPECT_EQ(RunTo(cmCancel), cmCancel);
  EXPECT_TRUE(date->Valid(cmCancel));
  EXPECT_TRUE(date->Valid(cmValid));
}

TEST_F(DateLines, AskTheApplicationForTheCalendarOnARightClick) {
  probe->Select();
  terminal.AddClick({5, 2}, mbRightButton);
  RunTo(cmCancel);
  // The command went to the application at once, down its focus chain.
  EXPECT_NE(std::find(log.Entries.begin(), log.Entries.end(), "probe cmd " + std::to_string(cmCalendar)),
            log.Entries.end())
      << log.Joined();
  EXPECT_EQ(dialog->Current(), probe);  // the click did not take the focus
}

}  // namespace
