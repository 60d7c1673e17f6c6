// Shared ground for the tests of the program layer: a plain application on an
// 80 x 25 VirtualTerminal, set up as every QUAF program starts its windows (the
// window-number pool made, the window-dependent commands disabled).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/application.h"
#include "framework/terminal/virtual_terminal.h"
#include "stand_in_windows.h"

// An application that counts the views it was told could not be made.
class TTestApp : public TApplication {
 public:
  explicit TTestApp(Terminal& terminal);
  void OutOfMemory() override { ++Shortages; }
  int Shortages = 0;
};

// The application initialised on the terminal, with the pool of window numbers and
// the start state of the window commands; the pool is freed after the application.
class AppTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  VirtualTerminal terminal{{80, 25}};
  std::unique_ptr<TTestApp> app;
};
