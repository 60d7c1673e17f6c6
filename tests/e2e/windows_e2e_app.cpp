// The small program the window end-to-end tests run in tmux: a menu bar, a status
// line and a window on a desktop, built from the framework on CursesTerminal. It logs
// the commands it carries out, one line each, to the file named first on its command
// line; a second argument becomes SHELL for the shell escape. F12 ends it, and so
// does a minute without input.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "depth_name.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"
#include "framework/terminal/curses_terminal.h"
#include "framework/window.h"

namespace {

// These numbers are part of the log: opening a window from the menu writes "CMD 1000", so changing
// one changes what the log says.
constexpr std::uint16_t cmNewWindow = 1000;
constexpr std::uint16_t cmShell = 1001;
constexpr std::uint16_t cmTileAll = 1002;
constexpr std::uint16_t cmCascadeAll = 1003;
// Idle calls (one per TProgram::kIdleTimeout without input) before the program ends.
constexpr int kIdleLimit = 600;

// The base class runs the event loop; the overrides supply the two bars, time out an idle run and
// carry out the commands that the base leaves over. The log belongs to main, which closes it after
// the desk is gone.
class TTestDesk : public TApplication {
 public:
  TTestDesk(Terminal& terminal, FILE* log) : TApplication(terminal), log_(log) {}

  std::unique_ptr<TView> InitMenuBar(TRect bounds) override {
    // Only the top row of the given area is kept, as the lower bound is exclusive.
    bounds.B.Y = bounds.A.Y + 1;
    return std::make_unique<TMenuBar>(
        bounds,
        TMenu{{SubMenu("~F~ile", hcNone,
                       {MenuItem("~N~ew window", cmNewWindow, kbF4, hcNone, "F4"),
                        MenuItem("D~O~S shell", cmShell), MenuLine(),
                        MenuItem("E~x~it", cmQuit, kbAltX, hcNone, "Alt-X")}),
               SubMenu("~W~indow", hcNone,
                       {MenuItem("~S~ize/move", cmResize, kbCtrlF5, hcNone, "Ctrl-F5"),
                        MenuItem("~Z~oom", cmZoom, kbF5, hcNone, "F5"), MenuItem("~T~ile", cmTileAll),
                        MenuItem("C~a~scade", cmCascadeAll), MenuItem("~N~ext", cmNext, kbF6, hcNone, "F6"),
                        MenuItem("~C~lose", cmClose, kbAltF3, hcNone, "Alt-F3")})}});
  }

  std::unique_ptr<TView> InitStatusLine(TRect bounds) override {
    // Likewise the bottom row alone: in 25 rows, from 24 up to 25.
    bounds.A.Y = bounds.B.Y - 1;
    // The two entries with an empty text show nothing and serve only to tie a key to a command.
    return std::make_unique<TStatusLine>(bounds,
                                         std::vector<TStatusDef>{TStatusDef{0,
                                                                            0xFFFF,
                                                                            {{"~Alt-X~ Exit", kbAltX, cmQuit},
                                                                             {"~F10~ Menu", kbF10, cmMenu},
                                                                             {"~F5~ Zoom", kbF5, cmZoom},
                                                                             {"", kbCtrlF5, cmResize},
                                                                             {"", kbF12, cmQuit}}}});
  }

  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    // Input of any kind starts the count again, so only an unbroken idle stretch ends the program.
    idleCalls_ = event.What == evNothing ? idleCalls_ : 0;
  }

  void Idle() override {
    // The count must exceed the limit, so the 601st idle call in a row quits.
    if (++idleCalls_ > kIdleLimit) EndModal(cmQuit);
  }

  void HandleEvent(TEvent& event) override {
    // The base goes first; whatever is no longer a command afterwards is neither carried out nor
    // logged here.
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Command) {
      case cmNewWindow:
        NewWindow();
        break;
      case cmShell:
        DosShell();
        break;
      case cmTileAll:
        Desktop->Tile(Desktop->GetExtent());
        break;
      case cmCascadeAll:
        Desktop->Cascade(Desktop->GetExtent());
        break;
      default:
        // Other commands are left uncleared and without a log line.
        return;
    }
    Note("CMD " + std::to_string(event.Command));
    ClearEvent(event);
  }

  void NewWindow() {
    ++windows_;
    // Windows step down and to the right: the first takes columns 5 to 45 and rows 3 to 13, the
    // second starts at column 7, row 5. The count is not lowered when a window closes, so numbers
    // are not reused.
    int offset = 5 + 2 * (windows_ - 1);
    auto window = std::make_unique<TWindow>(TRect(offset, offset - 2, offset + 40, offset + 8),
                                            "Window " + std::to_string(windows_), windows_);
    // Tile and Cascade arrange only windows with this option. It is set before Insert takes over
    // the window.
    window->Options |= ofTileable;
    Desktop->Insert(std::move(window));
  }

  void Note(const std::string& line) {
    std::fprintf(log_, "%s\n", line.c_str());
    // Flushed so that each line can be read while the program still runs.
    std::fflush(log_);
  }

 private:
  FILE* log_;
  int windows_ = 0;
  int idleCalls_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LOG-FILE [SHELL]\n", argv[0]);
    return 2;
  }
  if (argc > 2) setenv("SHELL", argv[2], 1);
  FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) return 2;
  {
    // The desk refers to the terminal and so is declared after it and destroyed before it. Both
    // are gone when the block ends, so EXIT is written only once the terminal has been given up.
    CursesTerminal terminal;
    TTestDesk desk(terminal, log);
    desk.Initialize();
    // Inserts into the desktop, so Initialize must come first. Being a direct call, it leaves no
    // CMD line, and window 1 exists before READY appears.
    desk.NewWindow();
    desk.Note(std::string("READY colors=") + DepthName(terminal.Colors()));
    desk.Run();
  }
  std::fprintf(log, "EXIT\n");
  std::fclose(log);
  return 0;
}
