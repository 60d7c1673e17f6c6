// The small program the terminal end-to-end tests run in tmux: it draws a fixed
// test picture (box glyphs, PC symbols, every colour) through CursesTerminal and
// logs every event it reads, one line each, to the file named on its command line.
// F11 runs the shell command given as second argument between Suspend and Resume;
// F12 ends the program; so does a minute without input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "depth_name.h"
#include "framework/terminal/curses_terminal.h"
#include "framework/terminal/keys.h"

namespace {

constexpr Millis kIdleLimit{60'000};

class TFrame {
 public:
  explicit TFrame(TPoint size) : size_(size), cells_(static_cast<std::size_t>(size.X * size.Y)) {}

  void Put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    if (x >= 0 && y >= 0 && x < size_.X && y < size_.Y)
      cells_[static_cast<std::size_t>(y * size_.X + x)] = {ch, attr};
  }
  void Text(int x, int y, const std::string& text, std::uint8_t attr) {
    for (char ch : text) Put(x++, y, static_cast<std::uint8_t>(ch), attr);
  }
  void Show(Terminal& terminal) { terminal.Write(cells_, size_, {0, 20}, CursorShape::Underline); }

 private:
  TPoint size_;
  std::vector<ScreenCell> cells_;
};

// The picture the tests read back: rows 1-5 a double-line box (yellow on blue) with
// symbols inside, rows 1-3 at column 30 a single-line box (black on light grey),
// row 7 the glyphs 0x00-0x1F and 0x7F (light grey on black), rows 9 and 10 the 16
// foreground colours on black and the 16 background colours under white (row 10,
// bright backgrounds under black), row 20 the last event, and a glyph in the
// bottom-right corner.
void Draw(Terminal& terminal, const std::string& lastEvent) {
  TFrame frame(terminal.Size());
  frame.Text(0, 0, "QUAF terminal test", 0x1F);
  const std::string inside = std::string("\x01\x03\x10\x11\x18\x19 \xB0\xB1\xB2\xDB");
  frame.Text(0, 1, "\xC9" + std::string(12, '\xCD') + "\xBB", 0x1E);
  frame.Text(0, 2, "\xBA" + inside + " \xBA", 0x1E);
  frame.Text(0, 3, "\xCC" + std::string(12, '\xCD') + "\xB9", 0x1E);
  frame.Text(0, 4, "\xBA" + std::string(12, ' ') + "\xBA", 0x1E);
  frame.Text(0, 5, "\xC8" + std::string(12, '\xCD') + "\xBC", 0x1E);
  frame.Text(30, 1, "\xDA\xC4\xC4\xC2\xC4\xBF", 0x70);
  frame.Text(30, 2, "\xB3  \xC5 \xB3", 0x70);
  frame.Text(30, 3, "\xC0\xC4\xC4\xC1\xC4\xD9", 0x70);
  for (int ch = 0; ch < 32; ++ch) frame.Put(ch, 7, static_cast<std::uint8_t>(ch), 0x07);
  frame.Put(32, 7, 0x7F, 0x07);
  for (int color = 0; color < 16; ++color) {
    frame.Put(color, 9, 'A' + color, static_cast<std::uint8_t>(color));
    frame.Put(color, 10, 'a' + color, static_cast<std::uint8_t>(color << 4 | (color < 8 ? 0x0F : 0x00)));
  }
  frame.Text(0, 20, lastEvent, 0x07);
  TPoint size = terminal.Size();
  frame.Put(size.X - 1, size.Y - 1, 0x11, 0x4E);
  frame.Show(terminal);
}

std::string Describe(const TEvent& event) {
  char text[96];
  auto mouse = [&](const char* kind) {
    std::snprintf(text, sizeof text, "%s x=%d y=%d buttons=%02X double=%d shift=%04X", kind, event.Where.X,
                  event.Where.Y, event.Buttons, event.Double ? 1 : 0, event.ShiftState);
  };
  switch (event.What) {
    case evKeyDown:
      std::snprintf(text, sizeof text, "KEY %04X shift=%04X", event.KeyCode, event.ShiftState);
      break;
    case evMouseDown:
      mouse("DOWN");
      break;
    case evMouseUp:
      mouse("UP");
      break;
    case evMouseMove:
      mouse("MOVE");
      break;
    case evMouseAuto:
      mouse("AUTO");
      break;
    case evMouseWheel:
      std::snprintf(text, sizeof text, "WHEEL x=%d y=%d %s", event.Where.X, event.Where.Y,
                    event.Wheel == mwUp ? "up" : "down");
      break;
    case evResize:
      std::snprintf(text, sizeof text, "RESIZE %d %d", event.Where.X, event.Where.Y);
      break;
    default:
      std::snprintf(text, sizeof text, "OTHER %04X", event.What);
      break;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LOG-FILE [SHELL-COMMAND]\n", argv[0]);
    return 2;
  }
  FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) return 2;
  auto note = [&](const std::string& line) {
    std::fprintf(log, "%s\n", line.c_str());
    std::fflush(log);
  };
  {
    CursesTerminal terminal;
    Draw(terminal, "ready");
    TPoint size = terminal.Size();
    note("READY " + std::to_string(size.X) + " " + std::to_string(size.Y) +
         " colors=" + DepthName(terminal.Colors()) + " unicode=" + (terminal.DrawsUnicode() ? "1" : "0"));
    for (;;) {
      TEvent event = terminal.ReadEvent(kIdleLimit);
      if (event.What == evNothing || (event.What == evKeyDown && event.KeyCode == kbF12)) break;
      if (event.What == evKeyDown && event.KeyCode == kbF11 && argc > 2) {
        terminal.Suspend();
        int status = std::system(argv[2]);
        terminal.Resume();
        note("RESUMED " + std::to_string(status));
      } else {
        note(Describe(event));
      }
      Draw(terminal, Describe(event));
    }
  }
  note("EXIT");
  std::fclose(log);
  return 0;
}
