// Shared pieces of the framework's headless tests: a screen picture comparison, an
// event log, and small views (a control, a window, a status line, an application)
// that real view trees are built from on a VirtualTerminal.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/group.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"
#include "framework/view.h"

// Whether the screen area from (left, top) to (right, bottom), both inclusive,
// shows `expected`: one line per row, joined by '\n'. A leading newline of
// `expected` is ignored, so pictures can be written as raw string literals.
testing::AssertionResult ShowsPicture(const VirtualTerminal& terminal, int left, int top, int right,
                                      int bottom, std::string_view expected);

// The text of `picture` (a screen as VirtualTerminal::Picture gives it) with every
// run of blanks, line breaks and drawing glyphs made one blank, so a message wrapped
// in its box reads as one sentence.
std::string ScreenWords(std::string_view picture);

// A short text for an event, as the logs keep it: "key 0x3B00", "cmd 10",
// "bcast 50", "down 3,4", "auto 3,4", "up 3,4", "nothing".
std::string Describe(const TEvent& event);

// Views append what happened to them here, "<name> <what>", so a test can check
// who saw what in which order.
struct EventLog {
  std::vector<std::string> Entries;
  void Add(std::string_view who, std::string_view what) {
    Entries.push_back(std::string(who) + " " + std::string(what));
  }
  std::string Joined() const;
};

// A selectable one-row control: draws its name in colour 1 (2 while focused)
// through a palette of input-line entries, logs every event it receives, and
// consumes the keys listed in Takes, then calls OnKey with them. Its transfer data
// is the bytes of Data.
class TTestControl : public TView {
 public:
  TTestControl(const TRect& bounds, std::string name, EventLog* log = nullptr);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(std::uint16_t flags, bool enable) override;
  bool Valid(std::uint16_t command) override;
  std::size_t DataSize() const override { return Data.size(); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  std::string Name;
  EventLog* Log;
  std::vector<std::uint16_t> Takes;                                    // key codes it consumes
  std::vector<std::uint16_t> Refuses;                                  // commands Valid refuses
  std::vector<std::uint8_t> Data;                                      // its transfer data
  std::function<void(TTestControl&, std::uint16_t, bool)> OnSetState;  // called after SetState
  std::function<void(TTestControl&, std::uint16_t)> OnKey;             // called for a key it took
};

// A small window: a frame (double lines while active) with its title, the
// interior in colour 6, then its subviews. Tab and Shift-Tab move the focus;
// cmClose destroys it; Alt-<Number> selects it. Run modally it acts as a dialog:
// Enter ends with cmOK, Esc with cmCancel, and the commands cmOK, cmCancel, cmYes
// and cmNo end it with themselves.
class TTestWindow : public TGroup {
 public:
  TTestWindow(const TRect& bounds, std::string title, const TPalette& palette = kBlueWindowPalette,
              int number = 0);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override { return palette_; }
  void SetState(std::uint16_t flags, bool enable) override;
  bool Valid(std::uint16_t command) override;

  std::string Title;
  int Number;
  // Asked by Valid for cmQuit and cmClose; the default agrees.
  std::function<bool(std::uint16_t)> OnValid;

 private:
  const TPalette& palette_;
};

// A status line on one row: shows "F1 Help" and turns the keys in Keys into their
// commands, as the program's status line will.
class TTestStatusLine : public TView {
 public:
  explicit TTestStatusLine(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override { return kMenuPalette; }

  std::map<std::uint16_t, std::uint16_t> Keys{{kbF1, cmHelp}, {kbAltX, cmQuit}};
};

// The application of the tests: a TTestStatusLine, help entries 128-135 appended to
// its palette, and a GetEvent override that, after the inherited one, logs every
// command and answers cmHelp itself ("app help <context>").
class TTestApp : public TApplication {
 public:
  explicit TTestApp(Terminal& terminal, EventLog* log = nullptr);

  std::unique_ptr<TView> InitStatusLine(TRect bounds) override;
  void GetEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void OutOfMemory() override { ++OutOfMemoryCalls; }

  EventLog* Log;
  int OutOfMemoryCalls = 0;
};

// A terminal and an initialised TTestApp on it, with helpers to play a script.
class AppTest : public testing::Test {
 protected:
  explicit AppTest(TPoint size = {40, 12});

  // Appends cmQuit to the script and runs the program until it ends.
  void RunToQuit();
  // The command event `command`.
  static TEvent Command(std::uint16_t command);

  EventLog log;     // what the test's views saw
  EventLog appLog;  // what the application's GetEvent saw
  VirtualTerminal terminal;
  std::unique_ptr<TTestApp> app;
  TDesktop* desktop = nullptr;
};
