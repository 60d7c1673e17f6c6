/*
 * Runs the application on a scripted virtual terminal and keeps what it draws for tests to check.
 * Start makes the application, the test then queues keys, snapshots and actions, and Play runs the
 * session and shuts it down. Snapshots and actions travel as command events in the same script as
 * the keys, so each happens at its place between them. TRecordingTerminal passes calls on to the
 * virtual terminal and stores a picture after every write, and EverShown searches such frames for
 * text that was visible only briefly.
 */
#include "quaf_app_support.h"

#include <csignal>
#include <fstream>

#include "app/help_contexts.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "framework/help_file.h"

TTestQuafApp::TTestQuafApp(Terminal& terminal, VirtualTerminal& inspected)
    : TQuafApp(terminal), terminal_(inspected) {}

InterpreterRun TTestQuafApp::DosShell(const std::string& hint) {
  if (!ShellStandIn) return TQuafApp::DosShell(hint);
  Suspend();
  Resume();
  return *ShellStandIn;
}

// Handles the two test commands itself and goes on to the next event, so the application never
// sees them.
void TTestQuafApp::GetEvent(TEvent& event) {
  for (;;) {
    TQuafApp::GetEvent(event);
    if (event.What == evCommand && event.Command == kAction) {
      // Taken off the queue before it runs, so the action may itself queue others. Each kAction
      // event needs its own entry in Actions, which AddAction ensures.
      std::function<void()> action = std::move(Actions.front());
      Actions.pop_front();
      action();
      continue;
    }
    if (event.What != evCommand || event.Command != kSnapshot) return;
    Snapshot snapshot;
    snapshot.Screen = terminal_.Picture();
    snapshot.Width = terminal_.Size().X;
    snapshot.Height = terminal_.Size().Y;
    for (int y = 0; y < snapshot.Height; ++y) {
      for (int x = 0; x < snapshot.Width; ++x) {
        snapshot.Cells.push_back(terminal_.CellAt({x, y}));
        // One string per cell, because a glyph such as ║ takes several bytes in UTF-8 and byte
        // offsets would not match columns.
        snapshot.Glyphs.push_back(terminal_.Picture(x, y, x, y));
      }
    }
    Snapshots.push_back(std::move(snapshot));
  }
}

// All four bounds are inclusive and rows are joined without a final newline: Region(0, 1, 1, 2)
// gives two rows of two glyphs.
std::string TTestQuafApp::Snapshot::Region(int left, int top, int right, int bottom) const {
  std::string region;
  for (int y = top; y <= bottom; ++y) {
    if (y > top) region += '\n';
    for (int x = left; x <= right; ++x) region += Glyphs.at(Index({x, y}));
  }
  return region;
}

void WriteHelpFile(const std::string& path, std::uint16_t first, std::uint16_t last) {
  HelpTopics topics;
  // The counter is wider than 16 bits, so the loop ends even when `last` is 65535.
  for (unsigned context = first; context <= last; ++context) {
    topics[static_cast<std::uint16_t>(context)] =
        HelpTopic{"Topic " + std::to_string(context), {{HelpBlockKind::kParagraph, "Some help.", {}}}};
  }
  std::ofstream(path, std::ios::binary) << EncodeHelpFile(topics, kQuafHelpSignature);
}

void ResetKit() {
  kit::Set_AutoHalt_Off();
  kit::CloseDatabases();
  kit::Select(1);
  kit::Set_Deleted_Off();
  kit::Set_Century_Off();
  kit::Set_AutoHalt_On();
}

QuafAppTest::QuafAppTest(TPoint size) : terminal(size) {}

void QuafAppTest::SetUp() {
  kit::Set_AutoHalt_On();
  QUAFPath = dir.Prefix();
}

void QuafAppTest::TearDown() {
  // The application goes first, while the tables and the data path it may use are still in place.
  app.reset();
  ResetKit();
  QUAFPath.clear();
}

void QuafAppTest::Start() {
  // The one application of a run goes before the next is made: its destructor
  // forgets the program-wide application pointers.
  app.reset();
  app = std::make_unique<TTestQuafApp>(recorder, terminal);
}

// Row `y` counts from 0 and is found by skipping `y` newlines. The text must lie within that one
// row; frames with too few rows are passed over.
bool QuafAppTest::EverShown(const std::string& text, int y) const {
  for (const std::string& frame : record.Frames) {
    std::size_t start = 0;
    for (int row = 0; row < y && start != std::string::npos; ++row) {
      start = frame.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) continue;
    std::size_t end = frame.find('\n', start);
    if (frame.substr(start, end == std::string::npos ? std::string::npos : end - start).find(text) !=
        std::string::npos)
      return true;
  }
  return false;
}

void QuafAppTest::Play() {
  app->Session();
  app->Done();
}

void QuafAppTest::AddSnapshot() {
  terminal.AddEvent(CommandEvent(TTestQuafApp::kSnapshot));
}

// Start must have been called, as the queue lives in the application. Queue and events grow
// together, which keeps them in the same order.
void QuafAppTest::AddAction(std::function<void()> action) {
  app->Actions.push_back(std::move(action));
  terminal.AddEvent(CommandEvent(TTestQuafApp::kAction));
}

TEvent QuafAppTest::CommandEvent(std::uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  return event;
}

TRecordingTerminal::TRecordingTerminal(VirtualTerminal& inner, TerminalRecord& record, std::FILE* mark,
                                       int signalAfterReads, int signal)
    : inner_(inner), record_(record), mark_(mark), signalAfterReads_(signalAfterReads), signal_(signal) {}

TRecordingTerminal::~TRecordingTerminal() {
  record_.Left = true;
  // Written into the caller's stream, so its position shows which other output there came before
  // the terminal was left.
  if (mark_ != nullptr) std::fputs("[terminal left]\n", mark_);
}

void TRecordingTerminal::Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor,
                               CursorShape shape) {
  // The inner terminal is written first, so that the stored picture includes this write.
  inner_.Write(cells, size, cursor, shape);
  record_.Frames.push_back(inner_.Picture());
}

TEvent TRecordingTerminal::ReadEvent(Millis timeout) {
  // Raised before the read whose count matches, and only at that one, so the signal arrives at a
  // fixed point of the script.
  if (++reads_ == signalAfterReads_) std::raise(signal_);
  return inner_.ReadEvent(timeout);
}

std::string FileText(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, count);
  return text;
}
