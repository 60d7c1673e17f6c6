/*
 * Snapshots travel through the same scripted event queue as input, so each picture is taken when
 * the script reaches it.
 */
#include "app_test_support.h"

#include "app/window_commands.h"
#include "app/window_numbers.h"

TTestApp::TTestApp(VirtualTerminal& terminal) : TApplication(terminal), terminal_(terminal) {
  Initialize();
}

void TTestApp::GetEvent(TEvent& event) {
  // A snapshot command is consumed here and the loop fetches again, so the caller receives only
  // other events.
  for (;;) {
    TApplication::GetEvent(event);
    if (event.What != evCommand || event.Command != kSnapshot) return;
    Pictures.push_back(terminal_.Picture());
  }
}

void AppTest::AddSnapshot() {
  TEvent event;
  event.What = evCommand;
  event.Command = TTestApp::kSnapshot;
  terminal.AddEvent(event);
}

void AppTest::SetUp() {
  app = std::make_unique<TTestApp>(terminal);
  CreateWindowNumberPool();
  DisableWindowDependentCommands();
}

void AppTest::TearDown() {
  app.reset();
  FreeWindowNumberPool();
}
