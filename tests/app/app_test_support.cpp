#include "app_test_support.h"

#include "app/window_commands.h"
#include "app/window_numbers.h"

TTestApp::TTestApp(Terminal& terminal) : TApplication(terminal) {
  Initialize();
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
