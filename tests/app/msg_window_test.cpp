// The message window: its size and place on the desktop, its look, one at a time,
// removal, and a text too wide for the desktop.
#include "app/msg_window.h"

#include "app_test_support.h"
#include "framework/desktop.h"

namespace {

class MessageWindowTest : public AppTest {
 protected:
  // The message goes first, while the desktop it sits on is still there, so that MessageWindow
  // does not point at a lost window when the next test starts.
  void TearDown() override {
    RemoveMessage();
    AppTest::TearDown();
  }

  // Counts the windows on the desktop itself, because MessageWindow can only point at one and
  // would not show a second left behind.
  int MessageWindows() const {
    int count = 0;
    app->Desktop->ForEach([&count](TView* view) { count += dynamic_cast<TMsgWindow*>(view) != nullptr; });
    return count;
  }
};

TEST_F(MessageWindowTest, ReorganizingMessageIsA31By3FrameCentredOnTheDesktop) {
  ShowMessage(*app->Desktop, "Reorganizing QUAF database...");
  ASSERT_NE(MessageWindow, nullptr);
  // The text has 29 characters and the frame adds 2, so 31 columns: (80 - 31) / 2 = 24 and (23 -
  // 3) / 2 = 10.
  EXPECT_EQ(MessageWindow->GetBounds(), TRect(24, 10, 55, 13));
  // Compared whole, so one option more, such as one that lets the window be selected, fails here.
  EXPECT_EQ(MessageWindow->Options, ofFramed | ofCentered);
  EXPECT_EQ(MessageWindow->Number, wnNoNumber);
  EXPECT_EQ(MessageWindow->Title, "");
  EXPECT_NE(app->Desktop->Current(), MessageWindow) << "a message window must not take the focus";
  // Drawn at once, without waiting for the event loop; the desktop starts on row 1.
  EXPECT_EQ(terminal.Picture(24, 11, 54, 13),
            "┌─────────────────────────────┐\n"
            "│Reorganizing QUAF database...│\n"
            "└─────────────────────────────┘");
  EXPECT_EQ(terminal.AttrAt({25, 12}), MessageWindow->MapColor(2));
}

TEST_F(MessageWindowTest, OneMessageAtATimeAndRemovingTakesItOffTheScreen) {
  std::string before = terminal.Picture();
  ShowMessage(*app->Desktop, "Importing files from /tmp/A.QRX...");
  // Shown without removing the first: ShowMessage itself has to replace it.
  ShowMessage(*app->Desktop, "Exporting files to /tmp/B.QRX...");
  EXPECT_EQ(MessageWindows(), 1);
  EXPECT_EQ(MessageWindow->MessageText, "Exporting files to /tmp/B.QRX...");
  RemoveMessage();
  EXPECT_EQ(MessageWindow, nullptr);
  EXPECT_EQ(MessageWindows(), 0);
  EXPECT_EQ(terminal.Picture(), before);
  RemoveMessage();  // nothing on show: nothing happens
  EXPECT_EQ(MessageWindows(), 0);
}

TEST_F(MessageWindowTest, TextWiderThanTheDesktopIsCutAtItsStart) {
  std::string name = "/home/brewer/" + std::string(90, 'x') + "/BEERS.QRX";
  ShowMessage(*app->Desktop, "Exporting files to " + name + "...");
  ASSERT_NE(MessageWindow, nullptr);
  // The uncut text has 135 characters; 80 columns less two frame sides leave 78. Three go to the
  // leading dots and 75 to the end of the text, which keeps the file name readable.
  EXPECT_EQ(MessageWindow->MessageText.size(), 78u);
  EXPECT_EQ(MessageWindow->MessageText.substr(0, 3), "...");
  EXPECT_EQ(MessageWindow->MessageText.substr(78 - 12), "BEERS.QRX...");
  EXPECT_EQ(MessageWindow->GetBounds(), TRect(0, 10, 80, 13));
  // Desktop row 10 is screen row 11 and holds the frame, so the text is on row 12.
  EXPECT_EQ(terminal.Picture(0, 12, 79, 12), "│" + MessageWindow->MessageText + "│");
}

}  // namespace
