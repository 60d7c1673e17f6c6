// Hop maintenance: hops added (a name already listed, or empty, refused; one that only
// begins a listed name taken), re-rated, renamed (not onto another hop's name) and
// deleted through the list dialog, and the hop pick list made again when it closes.
#include "brewlog/hop_maintenance.h"

#include "app/pick_lists.h"
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "brewlog_test_support.h"
#include "controls/list_dialog.h"
#include "db/hop_list.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "view_test_support.h"

namespace {

using HopMaintenance = BrewLogTest;

// The hop list as "name=rating" in name order, read from the table.
std::vector<std::string> StoredList() {
  std::vector<std::string> entries;
  kit::Select(dbQUAFHOP);
  kit::Set_Order_To(ixNAMID);
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    std::string name = Trim(QUAFHOP._NAM_HOP.View());
    if (QUAFHOP._ID_LOG == 0 && !name.empty()) {
      entries.insert(entries.begin(), name + "=" + kit::SReal(QUAFHOP._QTY_AAU, 0, 1));
    }
  }
  return entries;
}

TEST_F(HopMaintenance, HopsAreAddedRenamedReRatedAndDeletedAndThePickListFollows) {
  StartPastAbout();
  AddHopListEntry("Cascade", 5.5);
  AddHopListEntry("Fuggle", 4.5);
  AddHop(1, "Saaz", 3.5, 1.0, 60);  // an addition: not in the list
  terminal.AddEvent(CommandEvent(cmHopMnt));
  AddSnapshot();
  // Each step: a list command, what is typed into the edit dialog, and what it says.
  struct Step {
    const char* Search;  // typed into the list first, to focus a hop ("" for none)
    std::uint16_t Command;
    std::vector<const char*> Fields;  // the name, then the rating
    const char* Says;
  };
  const Step steps[] = {
      {"", tldAdd, {"Saaz", "3.5"}, ""},
      {"", tldAdd, {"Cascade", "6.0"}, "Cascade already exists!"},
      {"", tldAdd, {"   ", "6.0"}, "Hop name is required."},
      {"", tldAdd, {"Cas", "2.0"}, ""},        // only the beginning of a listed name
      {"Saaz", tldEdit, {"Saaz", "4.0"}, ""},  // re-rated
      {"Saaz", tldEdit, {"Cascade", "4.0"}, "Cascade already exists!"},
      {"Cas", tldEdit, {"Centennial", "9.5"}, ""},  // renamed, and sorted anew
      {"Fuggle", tldEdit, {"", "4.5"}, "Hop name is required."},
  };
  for (const Step& step : steps) {
    if (*step.Search != '\0') terminal.AddText(step.Search);
    terminal.AddEvent(CommandEvent(step.Command));
    terminal.AddKey(kbCtrlY).AddText(step.Fields[0]).AddKey(kbTab).AddKey(kbCtrlY).AddText(step.Fields[1]);
    terminal.AddEvent(CommandEvent(cmOK));
    AddSnapshot();
    if (*step.Says != '\0') terminal.AddKey(kbEnter);
    for (const char* c = step.Search; *c != '\0'; ++c) terminal.AddKey(kbBack);  // the search line emptied
  }
  terminal.AddText("Saaz").AddEvent(CommandEvent(tldDelete));
  AddSnapshot();
  terminal.AddText("y");
  AddSnapshot();
  terminal.AddKey(kbEsc);
  AddAction([] {
    std::vector<std::string> names;
    for (int i = 0; i < HopCombo->GetCount(); ++i) names.push_back(HopCombo->TxtPtr(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Cascade", "Centennial", "Fuggle"}));
    EXPECT_EQ(StoredList(), (std::vector<std::string>{"Cascade=5.5", "Centennial=9.5", "Fuggle=4.5"}));
  });
  terminal.AddKey(kbAltX);
  Play();

  ASSERT_EQ(app->Snapshots.size(), std::size(steps) + 3);
  EXPECT_EQ(app->Snapshots[0].Region(21, 7, 58, 12),
            "╔═[■]═════ Hop Maintenance ══════════╗\n"
            "║                                    ║\n"
            "║ Hop Name        AAU       Add ▄    ║\n"
            "║ Cascade          5.5▲    ▀▀▀▀▀▀    ║\n"
            "║ Fuggle           4.5■     Edit ▄   ║\n"
            "║                     ▒    ▀▀▀▀▀▀▀   ║");
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    std::string words = ScreenWords(app->Snapshots[i + 1].Screen);
    if (*steps[i].Says == '\0') {
      EXPECT_EQ(words.find("Error"), std::string::npos) << "step " << i;
    } else {
      EXPECT_NE(words.find(steps[i].Says), std::string::npos) << "step " << i;
    }
  }
  EXPECT_NE(ScreenWords(app->Snapshots[std::size(steps) + 1].Screen).find("Delete: Saaz 4.0"),
            std::string::npos);
  EXPECT_NE(app->Snapshots.back().Rows(9, 16).find("Centennial       9.5"), std::string::npos);
  EXPECT_EQ(app->Snapshots.back().Rows(9, 16).find("Saaz"), std::string::npos)
      << "only the search line still says it";
}

}  // namespace
