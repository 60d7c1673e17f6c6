// Shared ground for the program tests: the real TQuafApp on a VirtualTerminal in a
// scratch data directory (with screen snapshots taken at points of the script), a
// help file made to order, and a terminal for whole runs of RunQuaf that records
// what it shows; the stand-ins for the numbered windows come from the program
// layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../app/stand_in_windows.h"
#include "../db/kit/scratch_dir.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"
#include "shell/quaf_app.h"

// TQuafApp, unchanged but for two commands no view sees: kSnapshot, when the script
// delivers it, keeps a picture of the screen of `inspected` (the terminal behind
// `terminal`) in Snapshots, and kAction runs the next function of Actions right
// there (a test's step that is not a key: opening a window, looking at its state).
class TTestQuafApp : public TQuafApp {
 public:
  static constexpr std::uint16_t kSnapshot = 999;
  static constexpr std::uint16_t kAction = 998;
  std::deque<std::function<void()>> Actions;

  TTestQuafApp(Terminal& terminal, VirtualTerminal& inspected);
  void GetEvent(TEvent& event) override;
  // With ShellStandIn set, the shell escape suspends and resumes the terminal as the
  // real one does but runs nothing: ShellStandIn is its result.
  InterpreterRun DosShell(const std::string& hint) override;
  std::optional<InterpreterRun> ShellStandIn;

  struct Snapshot {
    std::string Screen;  // the whole screen as VirtualTerminal::Picture gives it
    std::vector<ScreenCell> Cells;
    std::vector<std::string> Glyphs;  // each cell's character in UTF-8
    int Width = 0;
    int Height = 0;
    ScreenCell At(TPoint where) const { return Cells.at(Index(where)); }
    // Columns `left` to `right` of rows `top` to `bottom` (all inclusive), a line
    // each, joined with '\n'.
    std::string Region(int left, int top, int right, int bottom) const;
    std::string Rows(int top, int bottom) const { return Region(0, top, Width - 1, bottom); }

   private:
    std::size_t Index(TPoint where) const { return static_cast<std::size_t>(where.Y * Width + where.X); }
  };
  std::vector<Snapshot> Snapshots;

 private:
  VirtualTerminal& terminal_;
};

// A help file at `path` with a topic titled "Topic <n>" for each context in
// [first, last].
void WriteHelpFile(const std::string& path, std::uint16_t first, std::uint16_t last);

// Puts the kit's settings back as a fresh process has them and closes every table.
void ResetKit();

// What a TRecordingTerminal saw, kept beyond its lifetime.
struct TerminalRecord {
  std::vector<std::string> Frames;  // the screen after each Write
  bool Left = false;                // the terminal was destroyed
};

// A terminal for RunQuaf that passes everything on to a VirtualTerminal and notes
// each frame in `record`. When destroyed it writes "[terminal left]" and a line feed
// to `mark` (when given), so a report written after it shows the order. With
// `signalAfterReads` above 0 it raises `signal` at that ReadEvent.
class TRecordingTerminal : public Terminal {
 public:
  TRecordingTerminal(VirtualTerminal& inner, TerminalRecord& record, std::FILE* mark = nullptr,
                     int signalAfterReads = 0, int signal = 0);
  ~TRecordingTerminal() override;

  TPoint Size() const override { return inner_.Size(); }
  ColorDepth Colors() const override { return inner_.Colors(); }
  void Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor, CursorShape shape) override;
  TEvent ReadEvent(Millis timeout) override;
  void Beep() override { inner_.Beep(); }
  void Suspend() override { inner_.Suspend(); }
  void Resume() override { inner_.Resume(); }
  Millis Now() const override { return inner_.Now(); }

 private:
  VirtualTerminal& inner_;
  TerminalRecord& record_;
  std::FILE* mark_;
  int signalAfterReads_;
  int signal_;
  int reads_ = 0;
};

// A scratch data directory as QUAFPath, an 80 x 25 VirtualTerminal seen through a
// TRecordingTerminal (every frame shown is in `record`), and the application on it
// once Start is called.
class QuafAppTest : public testing::Test {
 protected:
  explicit QuafAppTest(TPoint size = {80, 25});
  void SetUp() override;
  void TearDown() override;

  // Builds the application (Init: the data files are opened or created).
  void Start();
  // The session, played to the end of the script (which must quit), then Done.
  void Play();
  // Adds to the script: a picture of the screen at this point goes to app->Snapshots.
  void AddSnapshot();
  // Adds to the script: `action` runs at this point, within the session (Start first).
  void AddAction(std::function<void()> action);
  // The command event `command`, as a menu would post it.
  static TEvent CommandEvent(std::uint16_t command);

  // Whether any frame shown so far held `text` on row `y`.
  bool EverShown(const std::string& text, int y) const;

  ScratchDir dir;
  VirtualTerminal terminal;
  TerminalRecord record;
  TRecordingTerminal recorder{terminal, record};
  std::unique_ptr<TTestQuafApp> app;
};

// The whole content of `file`, read from its start.
std::string FileText(std::FILE* file);
