/*
 * Builds a small application over a virtual terminal and lets tests drive it with a scripted run.
 * The fixture's constructor passes the menu and status definitions on, initialises the application
 * and then takes its desktop pointer. Tests queue events on the terminal, and RunToQuit appends
 * the quit command before it starts the loop. A command passes GetEvent first, and what is still
 * uncleared after the inherited handling reaches HandleEvent; both write to the fixture's one log.
 */
#include "desk_test_support.h"

TDeskApp::TDeskApp(VirtualTerminal& terminal, TMenu menu, std::vector<TStatusDef> defs, EventLog* log)
    : TApplication(terminal),
      terminal_(terminal),
      menu_(std::move(menu)),
      defs_(std::move(defs)),
      log_(log) {}

std::unique_ptr<TView> TDeskApp::InitMenuBar(TRect bounds) {
  if (menu_.Items.empty()) return nullptr;
  bounds.B.Y = bounds.A.Y + 1;
  // The bounds exclude B, so B.Y = A.Y + 1 is one row. The menu is moved out, so this can build
  // the bar only once.
  return std::make_unique<TMenuBar>(bounds, std::move(menu_));
}

std::unique_ptr<TView> TDeskApp::InitStatusLine(TRect bounds) {
  if (defs_.empty()) return nullptr;
  bounds.A.Y = bounds.B.Y - 1;
  return std::make_unique<TStatusLine>(bounds, std::move(defs_));
}

void TDeskApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  if (event.What == evCommand && event.Command == kSnapshot) {
    Snapshot snapshot{
        terminal_.Picture(), {}, {}, terminal_.Size().X, Watched != nullptr ? Watched->GetBounds() : TRect()};
    for (int y = 0; y < terminal_.Size().Y; ++y) {
      std::string run;
      for (int x = 0; x < terminal_.Size().X; ++x) {
        snapshot.Attrs.push_back(terminal_.AttrAt({x, y}));
        // The high four bits are the background: 0x2F >> 4 is 2, so that cell's character joins
        // the run.
        if (terminal_.AttrAt({x, y}) >> 4 == 0x2) run += terminal_.Picture(x, y, x, y);
      }
      if (run.empty()) continue;
      if (!snapshot.Highlighted.empty()) snapshot.Highlighted += '|';
      snapshot.Highlighted += run;
    }
    Snapshots.push_back(snapshot);
    // Clearing the event also makes the test below return, so a snapshot is never logged.
    ClearEvent(event);
  }
  if (event.What != evCommand || event.Command == cmQuit) return;
  log_->Add("get", std::to_string(event.Command));
  if (event.Command == cmHelp) {
    log_->Add("help", std::to_string(GetHelpCtx()));
    ClearEvent(event);
  }
}

void TDeskApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  log_->Add("app", std::to_string(event.Command));
  ClearEvent(event);
}

TEvent CommandEvent(std::uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  return event;
}

std::vector<TStatusDef> WindowStatusKeys() {
  return {TStatusDef{0,
                     0xFFFF,
                     {{"~F5~ Zoom", kbF5, cmZoom},
                      {"~F6~ Next", kbF6, cmNext},
                      {"~Alt-F3~ Close", kbAltF3, cmClose},
                      {"", kbCtrlF5, cmResize},
                      {"", kbAltX, cmQuit}}}};
}

DeskTest::DeskTest(TMenu menu, std::vector<TStatusDef> defs, TPoint size) : terminal(size) {
  // The application keeps a pointer to log, which is declared before app and so outlives it.
  app = std::make_unique<TDeskApp>(terminal, std::move(menu), std::move(defs), &log);
  app->Initialize();
  desktop = app->Desktop;
}

void DeskTest::RunToQuit() {
  terminal.AddEvent(CommandEvent(cmQuit));
  app->Run();
}

void DeskTest::AddSnapshot() {
  terminal.AddEvent(CommandEvent(TDeskApp::kSnapshot));
}

TWindow* DeskTest::AddWindow(const TRect& bounds, const std::string& title, int number) {
  return desktop->Insert(std::make_unique<TWindow>(bounds, title, number));
}
