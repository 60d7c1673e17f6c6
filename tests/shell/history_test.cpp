// The history file across whole runs of the application in a scratch data
// directory: the bytes it holds after a start and an exit, what the pick lists, the
// sort order and ExtEditor take from it, an older file's hop names joining the hop
// list once, a file that cannot be read or written, and a symbolic link followed.
#include "app/history.h"

#include <filesystem>
#include <functional>
#include <sstream>

#include "app/pick_lists.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "quaf_app_support.h"

namespace {

std::vector<std::string> Texts(const TComboList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.TxtPtr(i));
  return texts;
}

// The hop list of the open hop table: each entry's name and alpha acid, from Z to A
// (the placeholder, without a name, last).
std::vector<std::string> HopList() {
  std::vector<std::string> hops;
  kit::Select(dbQUAFHOP);
  kit::Set_Order_To(ixNAMID);
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    if (QUAFHOP._ID_LOG != 0) continue;
    std::ostringstream entry;
    entry << kit::Trim(QUAFHOP._NAM_HOP.View()) << ' ' << QUAFHOP._QTY_AAU;
    hops.push_back(entry.str());
  }
  return hops;
}

// The words of the text in a snapshot's message box, joined by single blanks.
std::string BoxText(const TTestQuafApp::Snapshot& shot) {
  std::istringstream rows(shot.Region(21, 9, 58, 13));
  std::string word;
  std::string text;
  while (rows >> word) text += (text.empty() ? "" : " ") + word;
  return text;
}

class History : public QuafAppTest {
 protected:
  std::string HistoryPath() const { return dir / "QUAFHST.DAT"; }
  void AnswerBox() {
    AddSnapshot();
    terminal.AddKey(kbEnter);
  }

  // One run: the application started, the About box closed, `during` called with the
  // tables open and the pick lists filled, then quit and shut down. An error box is
  // expected before the About box with `boxAtStart` and at shut-down with
  // `boxAtEnd`: its snapshot is kept and it is answered. Returns the history file
  // after (empty when it is no file).
  std::string Run(const std::function<void()>& during = {}, bool boxAtStart = false, bool boxAtEnd = false) {
    Start();
    if (boxAtStart) AnswerBox();
    terminal.AddKey(kbEnter).AddKey(kbAltX);
    if (boxAtEnd) AnswerBox();
    app->Session();
    if (during) during();
    app->Done();
    EXPECT_TRUE(terminal.ScriptDone());
    return std::filesystem::is_regular_file(HistoryPath()) ? ReadBytes(HistoryPath()) : std::string();
  }
};

TEST_F(History, AFirstRunLeavesTheDefaultsAndOnlyThem) {
  EXPECT_EQ(Run([] {
              EXPECT_EQ(SortOrder, 0);
              EXPECT_EQ(Texts(*StyleCombo), std::vector<std::string>{"Pale Ale"});
              EXPECT_EQ(Texts(*MethodCombo), std::vector<std::string>{"Extract"});
              EXPECT_EQ(Texts(*HopCombo), std::vector<std::string>{"Cascade"});
              EXPECT_EQ(HopList(), std::vector<std::string>{" 0"});  // the placeholder alone
            }),
            "S0\r\nCPale Ale\r\nMExtract\r\n");
}

TEST_F(History, ASortOrderLineAloneSortsByNameWithTheDefaults) {
  struct Case {
    std::string Line;
    int Order;
  };
  for (const Case& c :
       {Case{"S1\r\n", 1}, Case{"S0", 0}, Case{"S05\n", 0}, Case{"S7\r\n", 1}, Case{"S\r\n", 1}}) {
    WriteBytes(HistoryPath(), c.Line);
    EXPECT_EQ(Run([&] {
                EXPECT_EQ(SortOrder, c.Order) << c.Line;
                EXPECT_EQ(Texts(*StyleCombo), std::vector<std::string>{"Pale Ale"});
              }),
              "S" + std::to_string(c.Order) + "\r\nCPale Ale\r\nMExtract\r\n");
  }
}

TEST_F(History, EqualEntriesCountOnceAndLettersCaseMakesThemDiffer) {
  WriteBytes(HistoryPath(), std::string("S0\r\nCPale Ale\r\nCpale ale\nCPale Ale  \r\nCStout\0\0\r\nC  \r\n"
                                        "MAll Grain\r\nM\r\nCPale Ale\r\nEvi\r\n",
                                        85));
  EXPECT_EQ(Run([] {
              EXPECT_EQ(Texts(*StyleCombo), (std::vector<std::string>{"Pale Ale", "Stout", "pale ale"}));
              EXPECT_EQ(Texts(*MethodCombo), std::vector<std::string>{"All Grain"});
              EXPECT_EQ(ExtEditor, "vi");  // the last line applies like any other
            }),
            "S0\r\nEvi\r\nCPale Ale\r\nCStout\r\nCpale ale\r\nMAll Grain\r\n");
}

TEST_F(History, KeepsExtEditorUpToEightyCharactersWithoutTrailingBlanks) {
  WriteBytes(HistoryPath(), "S0\r\nE" + std::string(70, 'e') + "         " + std::string(20, 'f') + "\r\n");
  const std::string kept = std::string(70, 'e') + "         " + "f";
  EXPECT_EQ(Run([&] { EXPECT_EQ(ExtEditor, kept); }), "S0\r\nE" + kept + "\r\nCPale Ale\r\nMExtract\r\n");
  WriteBytes(HistoryPath(), "S0\r\nEemacs   \r\n");
  EXPECT_EQ(Run(), "S0\r\nEemacs\r\nCPale Ale\r\nMExtract\r\n");
}

TEST_F(History, AnOlderFilesHopsJoinTheHopListOnceAndAreNotWrittenBack) {
  WriteBytes(HistoryPath(),
             std::string("S0\r\nHSaaz\r\nHHallertau Mittelfrueh\r\nHSaaz\r\nH\0\0\r\nCAmber\r\n", 55));
  const std::vector<std::string> hops{"Saaz 0", "Hallertau Mitte 0", " 0"};
  EXPECT_EQ(Run([&] {
              EXPECT_EQ(HopList(), hops);
              EXPECT_EQ(Texts(*HopCombo), (std::vector<std::string>{"Hallertau Mitte", "Saaz"}));
            }),
            "S0\r\nCAmber\r\nMExtract\r\n");
  // A second start with the old lines still there adds nothing.
  WriteBytes(HistoryPath(), "S0\r\nHSaaz\r\nHHallertau Mittelfrueh\r\n");
  Run([&] { EXPECT_EQ(HopList(), hops); });
  // Without a history file the hop pick list still comes from the hop list.
  std::filesystem::remove(HistoryPath());
  Run([] { EXPECT_EQ(Texts(*HopCombo), (std::vector<std::string>{"Hallertau Mitte", "Saaz"})); });
}

TEST_F(History, AFileThatCannotBeReadIsReportedAndLeftAsItIs) {
  std::filesystem::create_directory(HistoryPath());
  Run([] { EXPECT_EQ(Texts(*StyleCombo), std::vector<std::string>{"Pale Ale"}); }, true);
  ASSERT_EQ(app->Snapshots.size(), 1u);
  EXPECT_EQ(BoxText(app->Snapshots[0]), "Could not read the history file QUAFHST.DAT: Is a directory.");
  EXPECT_TRUE(std::filesystem::is_directory(HistoryPath()));
  EXPECT_FALSE(std::filesystem::exists(dir / "QUAFHST.DAT.$$$"));
}

TEST_F(History, AFailedSaveIsReportedAndKeepsThePreviousFile) {
  WriteBytes(HistoryPath(), "S1\r\nCAmber\r\n");
  std::filesystem::create_directory(dir / "QUAFHST.DAT.$$$");  // where the new file would go
  EXPECT_EQ(Run({}, false, true), "S1\r\nCAmber\r\n");
  ASSERT_EQ(app->Snapshots.size(), 1u);
  EXPECT_EQ(BoxText(app->Snapshots[0]),
            "Could not save the history file QUAFHST.DAT: Is a directory. The previous file is kept.");
}

TEST_F(History, WritesThroughASymbolicLinkToTheFileItNames) {
  std::filesystem::create_directory(dir / "elsewhere");
  WriteBytes(dir / "elsewhere/history", "S1\r\n");
  std::filesystem::create_symlink(dir / "elsewhere/history", HistoryPath());
  EXPECT_EQ(Run(), "S1\r\nCPale Ale\r\nMExtract\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(HistoryPath()));
  EXPECT_EQ(ReadBytes(dir / "elsewhere/history"), "S1\r\nCPale Ale\r\nMExtract\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "elsewhere"),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
