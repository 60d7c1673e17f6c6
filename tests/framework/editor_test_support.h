// Shared pieces of the editor tests: an application on a VirtualTerminal that a
// script of keys and mouse actions drives until it stops, edit windows on its
// desktop, and an editor dialog hook that records each question and answers it as
// the test says.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/editor.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"
#include "view_test_support.h"

// The application of the editor tests: the command kStop ends its run (a run
// ending with cmQuit would ask the editors whether to save).
class TEditorTestApp : public TApplication {
 public:
  static constexpr std::uint16_t kStop = 998;
  using TApplication::TApplication;
  void HandleEvent(TEvent& event) override;
};

class EditorTest : public testing::Test {
 protected:
  explicit EditorTest(TPoint size = {40, 12});
  // Puts the program-wide editor state (hook, clipboard, last search) back.
  ~EditorTest() override;

  // An edit window on the desktop at `bounds` on no file, with `text` loaded (not
  // modified, nothing to undo, cursor at the start).
  TFileEditor* AddEditor(std::string_view text, const TRect& bounds = TRect(0, 0, 30, 8));
  // Adds keys to the script: each code as a key press.
  void Keys(std::initializer_list<std::uint16_t> keys, std::uint16_t shiftState = 0);
  // Adds the characters of `text` as typed keys; '\n' is Enter and '\t' is Tab.
  void Type(std::string_view text);
  // Adds the command `command` to the script, as a menu would send it.
  void Command(std::uint16_t command);
  // Plays the script, then stops the program.
  void Play();

  // The questions the editors asked, one text each: "out of memory", "read error
  // <name>", "write error <name>", "create error <name>", "save modified <name>",
  // "save untitled", "save as <name>", "find <text> <options>", "search failed",
  // "replace <text> <new text> <options>", "replace prompt <x>,<y>".
  std::vector<std::string> Asked;
  // The answers to give, in order; cmCancel once they run out.
  std::deque<std::uint16_t> Answers;
  // Called with each question before it is answered (to fill in a record).
  std::function<void(int dialog, void* info)> OnAsk;

  VirtualTerminal terminal;
  std::unique_ptr<TEditorTestApp> app;
  TDesktop* desktop = nullptr;
};
