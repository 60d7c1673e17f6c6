// Shared ground for the tests of the program layer: a plain application on an
// 80 x 25 VirtualTerminal, set up as every QUAF program starts its windows (the
// window-number pool made, the window-dependent commands disabled).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/terminal/virtual_terminal.h"
#include "stand_in_windows.h"

// An application that counts the views it was told could not be made, and keeps a
// picture of the screen in Pictures whenever the script delivers the command
// kSnapshot (which no view sees).
class TTestApp : public TApplication {
 public:
  static constexpr std::uint16_t kSnapshot = 999;

  explicit TTestApp(VirtualTerminal& terminal);
  void OutOfMemory() override { ++Shortages; }
  void GetEvent(TEvent& event) override;
  int Shortages = 0;
  std::vector<std::string> Pictures;

 private:
  VirtualTerminal& terminal_;
};

// The application initialised on the terminal, with the pool of window numbers and
// the start state of the window commands; the pool is freed after the application.
class AppTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds to the script: a picture of the screen at this point goes to app->Pictures.
  void AddSnapshot();

  VirtualTerminal terminal{{80, 25}};
  std::unique_ptr<TTestApp> app;
};
