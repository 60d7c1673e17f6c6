// Measures typing into a large text: 100,000 single keystrokes (characters with a
// line break after every 60, so lines and the line count change too) into a 1 MB
// text in an 80x25 edit window, each handled by the program and followed by a full
// recomposition of the screen (target: at most 50 us a keystroke). Also reports
// the same for typing into the middle of a single line of 10,000 characters.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"

namespace {

constexpr int kKeystrokes = 100000;
constexpr std::size_t kTextSize = 1 << 20;
constexpr int kLongLine = 10000;
constexpr int kLongLineKeystrokes = 10000;

// About 1 MB of recipe-like lines ending in CR LF.
std::string LargeText() {
  std::string text;
  for (int line = 0; text.size() < kTextSize; ++line) {
    text += "Line " + std::to_string(line) + ": 8 lb pale malt, 1 oz Cascade at 60 minutes, ale yeast\r\n";
  }
  return text;
}

// Types `keystrokes` keys into `editor` at its cursor, each followed by a
// recomposition of the screen; returns the microseconds a keystroke took.
double TypeInto(TApplication& app, int keystrokes, bool breakLines) {
  const std::string typed = "Mash at 152 F for 60 minutes, then sparge with 170 F water ";
  auto start = std::chrono::steady_clock::now();
  for (int key = 0; key < keystrokes; ++key) {
    int column = key % 61;
    std::uint16_t code =
        breakLines && column == 60
            ? kbEnter
            : CharKeyCode(static_cast<std::uint8_t>(typed[static_cast<std::size_t>(column) % typed.size()]));
    TEvent event = MakeKeyEvent(code);
    {
      TView::DispatchScope scope;
      app.HandleEvent(event);
    }
    app.Redraw();
  }
  std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / keystrokes;
}

}  // namespace

int main() {
  VirtualTerminal terminal({80, 25});
  TApplication app(terminal);
  app.Initialize();
  auto* window =
      app.Desktop->Insert(std::make_unique<TEditWindow>(app.Desktop->GetExtent(), std::string(), 1));
  TFileEditor* editor = window->Editor;
  std::string text = LargeText();
  if (!editor->SetText(text)) {
    std::printf("the text did not fit\n");
    return 1;
  }
  // Typing in the middle of the text: the buffer's gap and line numbers work there.
  editor->SetCurPtr(editor->Buffer().LinePos(editor->Buffer().LineCount() / 2), 0);
  editor->TrackCursor(true);
  app.Redraw();
  double perKey = TypeInto(app, kKeystrokes, true);
  int expected = static_cast<int>(text.size()) + kKeystrokes + kKeystrokes / 61;  // Enter adds two
  if (editor->BufLen() != expected || terminal.Picture().find("Mash at 152 F") == std::string::npos) {
    std::printf("the keystrokes did not arrive: %d characters instead of %d\n", editor->BufLen(), expected);
    return 1;
  }
  std::printf("typing into a %zu-byte text with a redraw after each key: %.2f us a keystroke (%d keys)\n",
              text.size(), perKey, kKeystrokes);

  editor->SetText(std::string(kLongLine, 'x'));
  editor->SetCurPtr(kLongLine / 2, 0);
  double perLongLineKey = TypeInto(app, kLongLineKeystrokes, false);
  std::printf("typing into the middle of a %d-character line: %.2f us a keystroke (%d keys)\n", kLongLine,
              perLongLineKey, kLongLineKeystrokes);

  bool met = perKey <= 50;
  std::printf("target: at most 50 us a keystroke into the large text: %s\n", met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
