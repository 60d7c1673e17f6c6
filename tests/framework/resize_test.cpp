// Terminal resizes with windows open: every window comes back from a round trip of
// resizes exactly as it was, the desktop, menu bar and status line with it; windows
// that may not be resized keep their size; and every window stays in reach (title
// row on the desktop, close icon inside it), also one opened while the desktop was
// smaller than it.
#include <functional>
#include <sstream>

#include "desk_test_support.h"
#include "framework/button.h"
#include "framework/calculator.h"
#include "framework/calendar.h"
#include "framework/dialog.h"
#include "framework/edit_window.h"
#include "framework/frame.h"
#include "framework/help_window.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/static_text.h"

namespace {

TMenu OneMenu() {
  return TMenu{{SubMenu("~F~ile", hcNone, {MenuItem("E~x~it", cmQuit, kbAltX, hcNone, "Alt-X")})}};
}

// A topic long enough to scroll, with cross-references on its first and last lines.
std::unique_ptr<THelpFile> LongHelp() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Boil the wort for an hour and add the hops in steps. ";
  const HelpTopics topics = {
      {1,
       {"Brewing",
        {{HelpBlockKind::kParagraph, "See Hops first.", {{4, 4, 2}}},
         {HelpBlockKind::kParagraph, text, {}},
         {HelpBlockKind::kParagraph, "Then Yeast.", {{5, 5, 2}}}}}},
      {2, {"Hops", {{HelpBlockKind::kParagraph, "Bitter flowers.", {}}}}},
  };
  constexpr std::string_view kSignature{"TESTHLP\x1A", 8};
  std::istringstream stream(EncodeHelpFile(topics, kSignature));
  return std::make_unique<THelpFile>(stream, kSignature);
}

std::unique_ptr<TDialog> NameDialog() {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 46, 12), "Recipe name");
  dialog->Options |= ofCentered;
  dialog->Insert(std::make_unique<TStaticText>(TRect(2, 2, 44, 3), "Give the new recipe a name."));
  auto* input = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 5, 43, 6), 40));
  dialog->Insert(std::make_unique<TLabel>(TRect(2, 4, 8, 5), "~N~ame", input));
  dialog->Insert(std::make_unique<TButton>(TRect(10, 8, 20, 10), "O~K~", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(24, 8, 34, 10), "Cancel", cmCancel, bfNormal));
  input->Focus();
  return dialog;
}

// A program on an 80 x 25 (or `size`) terminal with a menu bar and a status line.
struct Desk {
  explicit Desk(TPoint size = {80, 25}) : terminal(size) {
    app = std::make_unique<TDeskApp>(terminal, OneMenu(), WindowStatusKeys(), &log);
    app->Initialize();
  }
  void Snapshot() { terminal.AddEvent(CommandEvent(TDeskApp::kSnapshot)); }
  void Quit() {
    terminal.AddEvent(CommandEvent(cmQuit));
    app->Run();
  }

  EventLog log;
  VirtualTerminal terminal;
  std::unique_ptr<TDeskApp> app;
};

// Sequences of terminal sizes that end at 80 x 25, where they start.
struct Trip {
  const char* Name;
  std::vector<TPoint> Sizes;
};
const Trip kTrips[] = {
    {"shrink and back", {{40, 12}, {80, 25}}},
    {"several steps", {{70, 22}, {52, 16}, {33, 9}, {61, 20}, {80, 25}}},
    {"1 x 1 and back", {{1, 1}, {80, 25}}},
    {"growth and back", {{132, 50}, {80, 25}}},
    {"every way", {{100, 30}, {20, 6}, {1, 1}, {120, 40}, {45, 30}, {2, 60}, {80, 25}}},
};

// A kind of window: how it is opened on the desktop, whether it may be resized, and
// whether it runs modally.
struct Kind {
  const char* Name;
  bool Resizable;
  std::function<std::unique_ptr<TWindow>()> Make;
  bool Modal = false;
};

const Kind kKinds[] = {
    {"calculator", false, [] { return std::make_unique<TCalculator>(); }},
    {"calendar", false,
     [] {
       auto window = std::make_unique<TCalendarWindow>(CalendarDate{2024, 12, 10});
       window->MoveTo(50, 11);  // near the bottom right, where a shrinking desktop crowds it
       return window;
     }},
    {"help window", true,
     [] {
       auto window = std::make_unique<THelpWindow>(LongHelp(), 1);
       window->Viewer->ScrollTo(0, 6);  // read on, past the selected cross-reference
       return window;
     }},
    {"editor window", true,
     [] {
       auto window = std::make_unique<TEditWindow>(TRect(6, 3, 70, 20), "", wnNoNumber);
       std::string text;
       for (int line = 1; line <= 30; ++line) text += "Line " + std::to_string(line) + " of the recipe\r\n";
       window->Editor->SetText(text);
       return window;
     }},
    {"dialog", false, [] { return NameDialog(); }, true},
};

// Whether `bounds` on a desktop of `desktop` has its title row on the desktop and
// its close icon inside it (as far as the desktop is wide enough).
bool InReach(const TRect& bounds, TPoint desktop) {
  const bool rowOn = bounds.A.Y >= 0 && bounds.A.Y < std::max(1, desktop.Y);
  const int closeRight = bounds.A.X + TFrame::kCloseIconRight;
  const bool closeIn = bounds.A.X + TFrame::kCloseIconLeft >= 0 &&
                       (closeRight < desktop.X || bounds.A.X <= -TFrame::kCloseIconLeft);
  return rowOn && closeIn;
}

// Whether two snapshots show the same screen, text and colours; the failure shows
// both pictures.
testing::AssertionResult SameScreen(const TDeskApp::Snapshot& before, const TDeskApp::Snapshot& after) {
  if (before.Screen != after.Screen) {
    return testing::AssertionFailure() << "before:\n" << before.Screen << "\nafter:\n" << after.Screen;
  }
  for (std::size_t cell = 0; cell < before.Attrs.size(); ++cell) {
    if (before.Attrs[cell] != after.Attrs.at(cell)) {
      return testing::AssertionFailure()
             << "the colour of cell (" << cell % before.Width << ", " << cell / before.Width << ") changed:\n"
             << after.Screen;
    }
  }
  return testing::AssertionSuccess();
}

TEST(Resize, EveryWindowComesBackFromARoundTripAsItWas) {
  for (const Kind& kind : kKinds) {
    for (const Trip& trip : kTrips) {
      SCOPED_TRACE(std::string(kind.Name) + ", " + trip.Name);
      Desk desk;
      std::unique_ptr<TWindow> modal;
      TWindow* window = nullptr;
      if (kind.Modal) {
        modal = kind.Make();
        window = modal.get();
      } else {
        window = desk.app->Desktop->Insert(kind.Make());
      }
      const TPoint size = window->Size();
      desk.app->Watched = window;
      desk.Snapshot();
      for (TPoint screen : trip.Sizes) {
        desk.terminal.AddResize(screen);
        desk.Snapshot();
      }
      if (kind.Modal) {
        desk.terminal.AddKey(kbEsc);
        EXPECT_EQ(desk.app->Desktop->ExecView(window), cmCancel);
      }
      desk.Quit();

      const auto& shots = desk.app->Snapshots;
      ASSERT_EQ(shots.size(), trip.Sizes.size() + 1);
      EXPECT_TRUE(SameScreen(shots.front(), shots.back()));
      for (std::size_t step = 1; step < shots.size(); ++step) {
        const TPoint screen = trip.Sizes[step - 1];
        const TRect bounds = shots[step].WatchedBounds;
        const TPoint desktop{screen.X, std::max(0, screen.Y - 2)};
        EXPECT_TRUE(InReach(bounds, desktop)) << "at " << screen.X << " x " << screen.Y;
        if (!kind.Resizable) {
          EXPECT_EQ(bounds.B - bounds.A, size) << "at " << screen.X << " x " << screen.Y;
        }
      }
    }
  }
}

TEST(Resize, TheDesktopMenuBarAndStatusLineFollowEverySize) {
  Desk desk;
  const TPoint sizes[] = {{40, 12}, {1, 1}, {3, 2}, {132, 50}, {80, 25}};
  for (TPoint size : sizes) {
    desk.terminal.AddResize(size);
    desk.Snapshot();
  }
  desk.Quit();
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const TPoint size = sizes[i];
    if (size.X < 20) continue;  // too narrow to show the texts
    SCOPED_TRACE(std::to_string(size.X) + " x " + std::to_string(size.Y));
    const std::string& screen = desk.app->Snapshots[i].Screen;
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "  File" + std::string(size.X - 6, ' '));
    EXPECT_EQ(screen.substr(screen.rfind('\n') + 1, 17), " F5 Zoom  F6 Next");
  }
  EXPECT_EQ(desk.app->Desktop->GetBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(desk.app->MenuBar->GetBounds(), TRect(0, 0, 80, 1));
  EXPECT_EQ(desk.app->StatusLine->GetBounds(), TRect(0, 24, 80, 25));
}

// Windows opened on a 30 x 8 terminal (a 30 x 6 desktop), then the terminal grown.
TEST(Resize, WindowsOpenedOnASmallDesktopAreInReachAndStayThereAsItGrows) {
  Desk desk({30, 8});
  TDesktop& desktop = *desk.app->Desktop;
  struct Case {
    const char* Name;
    std::unique_ptr<TWindow> Window;
    TPoint Opened;  // where it must open
  };
  Case cases[] = {
      {"centred calculator, taller and wider than the desktop", std::make_unique<TCalculator>(), {2, 0}},
      {"the ninth numbered window, below the desktop",
       std::make_unique<TWindow>(TRect(8, 8, 80, 23), "Ninth", 9),
       {8, 0}},
      {"a window right of the desktop", std::make_unique<TWindow>(TRect(40, 2, 60, 8), "Right", 2), {10, 2}},
      {"a centred dialog that fits", std::make_unique<TDialog>(TRect(0, 0, 20, 6), "Fits"), {5, 0}},
  };
  cases[3].Window->Options |= ofCentered;
  std::vector<TWindow*> windows;
  for (Case& c : cases) {
    TWindow* window = desktop.Insert(std::move(c.Window));
    EXPECT_EQ(window->Origin(), c.Opened) << c.Name;
    windows.push_back(window);
  }
  for (TPoint size : {TPoint{50, 14}, TPoint{80, 25}, TPoint{132, 50}}) {
    desk.terminal.AddResize(size);
    desk.Snapshot();
  }
  desk.Quit();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    EXPECT_TRUE(InReach(windows[i]->GetBounds(), desktop.Size())) << cases[i].Name;
    EXPECT_TRUE(TRect(TPoint{}, desktop.Size()).Contains(windows[i]->Origin())) << cases[i].Name;
  }
  EXPECT_EQ(windows[0]->Size(), (TPoint{25, 15}));  // the calculator keeps its size
}

TEST(Resize, AWindowPlacedAboveTheDesktopOpensThereAndComesIntoReachAfterAResize) {
  Desk desk;
  auto* tenth =
      desk.app->Desktop->Insert(std::make_unique<TWindow>(TRect(-1, -1, 80, 23), "Tenth", wnNoNumber));
  EXPECT_EQ(tenth->Origin(), (TPoint{-1, -1}));
  desk.terminal.AddResize({60, 20});
  desk.terminal.AddResize({80, 25});
  desk.Quit();
  EXPECT_EQ(tenth->GetBounds(), TRect(-1, 0, 80, 24));
}

TEST(Resize, AFixedWindowDraggedOnASmallDesktopKeepsItsSize) {
  Desk desk({40, 12});
  auto* calculator = desk.app->Desktop->Insert(std::make_unique<TCalculator>());
  calculator->Select();
  const TPoint title = calculator->MakeGlobal({12, 0});
  desk.terminal.AddPress(title).AddMove(title + TPoint{3, 2}).AddRelease(title + TPoint{3, 2});
  desk.Quit();
  EXPECT_EQ(calculator->Size(), (TPoint{25, 15}));
  EXPECT_EQ(calculator->Origin(), (TPoint{10, 2}));
}

}  // namespace
