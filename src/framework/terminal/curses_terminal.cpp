#include "framework/terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "framework/terminal/color_map.h"
#include "framework/terminal/cp437.h"
#include "framework/terminal/keys.h"

namespace {

// Modes set by hand, which ncurses neither knows nor restores: mouse reports of
// presses, releases and drags (1000, 1002) in the SGR encoding (1006), and XTerm's
// metaSendsEscape (1036, saved first and restored after) so that Alt-letter arrives
// as ESC letter instead of an accented character.
constexpr char kEnterModes[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?1036s\x1b[?1036h";
constexpr char kLeaveModes[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1036r";

// DECSCUSR shapes (blinking, like the PC cursor).
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

constexpr Millis kDefaultEscapeDelay{50};

// SIGWINCH only writes a byte here; ReadEvent sees it and asks for the new size.
int gResizePipe[2] = {-1, -1};
struct sigaction gPreviousResizeAction;

void OnResizeSignal(int) {
  int savedErrno = errno;
  [[maybe_unused]] ssize_t written = write(gResizePipe[1], "r", 1);
  errno = savedErrno;
}

// ESCDELAY (milliseconds), as ncurses programs honour it; 50 ms otherwise.
Millis EscapeDelay() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscapeDelay;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 10000) return kDefaultEscapeDelay;
  return Millis(value);
}

// The unmodified keys every terminfo entry describes; sequences that differ from
// the xterm ones (the Linux console's F1 is ESC [ [ A, rxvt's Home ESC [ 7 ~) are
// found this way. Modified keys follow xterm everywhere and are decoded generically.
struct TerminfoKey {
  const char* Capability;
  std::uint16_t KeyCode;
  std::uint16_t ShiftState;
};

constexpr TerminfoKey kTerminfoKeys[] = {
    {"kf1", kbF1, 0},
    {"kf2", kbF2, 0},
    {"kf3", kbF3, 0},
    {"kf4", kbF4, 0},
    {"kf5", kbF5, 0},
    {"kf6", kbF6, 0},
    {"kf7", kbF7, 0},
    {"kf8", kbF8, 0},
    {"kf9", kbF9, 0},
    {"kf10", kbF10, 0},
    {"kf11", kbF11, 0},
    {"kf12", kbF12, 0},
    {"kcuu1", kbUp, 0},
    {"kcud1", kbDown, 0},
    {"kcub1", kbLeft, 0},
    {"kcuf1", kbRight, 0},
    {"khome", kbHome, 0},
    {"kend", kbEnd, 0},
    {"kpp", kbPgUp, 0},
    {"knp", kbPgDn, 0},
    {"kich1", kbIns, 0},
    {"kdch1", kbDel, 0},
    {"kent", kbEnter, 0},
    {"kcbt", kbShiftTab, kbLeftShift},
    {"kDC", kbShiftDel, kbLeftShift},
    {"kIC", kbShiftIns, kbLeftShift},
};

bool HasString(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

// A terminfo string without its padding marks ($<50>, $<2*/>), delays that only the
// slow terminals of old needed.
std::string WithoutPadding(std::string_view capability) {
  std::string bytes;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    std::size_t end = capability.find('>', i);
    if (capability.compare(i, 2, "$<") == 0 && end != std::string_view::npos) {
      i = end;
    } else {
      bytes += capability[i];
    }
  }
  return bytes;
}

}  // namespace

struct CursesTerminal::Screen {
  FILE* Output = nullptr;
  FILE* Input = nullptr;
  SCREEN* Handle = nullptr;

  ~Screen() {
    if (Handle != nullptr) delscreen(Handle);
    if (Output != nullptr) std::fclose(Output);
    if (Input != nullptr) std::fclose(Input);
  }
};

CursesTerminal::CursesTerminal() {
  const char* term = std::getenv("TERM");
  Start(STDIN_FILENO, STDOUT_FILENO, term != nullptr ? term : "");
}

CursesTerminal::CursesTerminal(int inputFd, int outputFd, const std::string& termName) {
  Start(inputFd, outputFd, termName);
}

void CursesTerminal::Start(int inputFd, int outputFd, const std::string& termName) {
  inputFd_ = inputFd;
  outputFd_ = outputFd;
  // Only the character type: numbers must keep printing with a decimal point.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  screen_ = std::make_unique<Screen>();
  screen_->Output = fdopen(dup(outputFd), "w");
  screen_->Input = fdopen(dup(inputFd), "r");
  if (screen_->Output != nullptr && screen_->Input != nullptr && !termName.empty()) {
    screen_->Handle = newterm(termName.c_str(), screen_->Output, screen_->Input);
  }
  if (screen_->Handle == nullptr) {
    screen_.reset();
    throw std::runtime_error("cannot use the terminal (TERM=\"" + termName + "\")");
  }
  set_term(screen_->Handle);
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z and Ctrl-\ arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  typeahead(-1);  // a frame is always written whole, even while input waits
  use_extended_names(TRUE);
  SetUpColors();
  const attr_t video = term_attrs();
  dimAttribute_ = (video & A_DIM) ? A_DIM : (video & A_UNDERLINE) ? A_UNDERLINE : A_NORMAL;
  if (!unicode_) FindAlternateGlyphs();
  // Without an alternate screen, leaving full-screen mode would leave the last frame
  // on the terminal for the shell to write over; it is cleared instead.
  if (const char* alternate = tigetstr("smcup"); !HasString(alternate) || *alternate == '\0') {
    if (const char* clear = tigetstr("clear"); HasString(clear)) clearOnLeave_ = WithoutPadding(clear);
  }
  if (const char* format = tigetstr("Ss"); HasString(format)) cursorShapeFormat_ = format;
  if (const char* reset = tigetstr("Se"); HasString(reset)) cursorShapeReset_ = reset;

  DecoderOptions options;
  options.Utf8 = unicode_;
  options.EscapeDelay = EscapeDelay();
  options.Sequences = TerminfoKeys();
  decoder_ = TInputDecoder(std::move(options));

  if (gResizePipe[0] < 0 && pipe2(gResizePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction action {};
    action.sa_handler = OnResizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &gPreviousResizeAction);
  }
  size_ = {COLS, LINES};
  wrefresh(stdscr);
  EnterModes();
}

CursesTerminal::~CursesTerminal() {
  if (!suspended_) LeaveFullScreen();
  screen_.reset();
  if (gResizePipe[0] >= 0) {
    sigaction(SIGWINCH, &gPreviousResizeAction, nullptr);
    close(gResizePipe[0]);
    close(gResizePipe[1]);
    gResizePipe[0] = gResizePipe[1] = -1;
  }
}

void CursesTerminal::SetUpColors() {
  depth_ = ColorDepth::Monochrome;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= PairsUsed(ColorDepth::Colors16)) {
    depth_ = ColorDepth::Colors16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= PairsUsed(ColorDepth::Colors8)) {
    depth_ = ColorDepth::Colors8;
  } else {
    return;
  }
  // Pair 0 cannot be set with init_pair; this makes it light grey on black, written
  // out as explicit colours rather than the terminal's own default.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int attr = 0; attr < 256; ++attr) {
    CellStyle style = StyleOf(static_cast<std::uint8_t>(attr), depth_);
    if (style.Pair != 0) init_extended_pair(style.Pair, style.Foreground, style.Background);
  }
}

std::vector<KeySequence> CursesTerminal::TerminfoKeys() const {
  std::vector<KeySequence> keys;
  for (const TerminfoKey& key : kTerminfoKeys) {
    const char* bytes = tigetstr(key.Capability);
    if (HasString(bytes) && bytes[0] == '\x1b' && bytes[1] != '\0') {
      keys.push_back({bytes, key.KeyCode, key.ShiftState});
    }
  }
  return keys;
}

void CursesTerminal::EnterModes() {
  WriteRaw(kEnterModes);
  shapeKnown_ = false;
}

void CursesTerminal::LeaveModes() {
  WriteRaw(kLeaveModes);
  if (!cursorShapeReset_.empty()) WriteRaw(cursorShapeReset_);
}

void CursesTerminal::LeaveFullScreen() {
  LeaveModes();
  def_prog_mode();
  endwin();
  std::fflush(screen_->Output);  // what ncurses still holds goes out before the clearing
  WriteRaw(clearOnLeave_);
}

void CursesTerminal::WriteRaw(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone; nothing more to tell it
    done += static_cast<std::size_t>(written);
  }
}

TPoint CursesTerminal::Size() const {
  return size_;
}

void CursesTerminal::FindAlternateGlyphs() {
  // terminfo's acsc pairs each letter the terminal offers with what it sends for it;
  // ncurses would draw the letters it lacks as ASCII guesses of its own, which
  // Cp437ToAscii does better.
  const char* acsc = tigetstr("acsc");
  if (!HasString(acsc)) return;
  const std::string_view pairs(acsc);
  for (int ch = 0; ch < 256; ++ch) {
    const char letter = Cp437ToAcs(static_cast<std::uint8_t>(ch));
    for (std::size_t i = 0; letter != 0 && i + 1 < pairs.size(); i += 2) {
      if (pairs[i] == letter) alternate_[static_cast<std::size_t>(ch)] = letter;
    }
  }
}

void CursesTerminal::DrawCell(int x, int y, ScreenCell cell) {
  CellStyle style = StyleOf(cell.Attr, depth_);
  attr_t attrs = (style.Bold ? A_BOLD : A_NORMAL) | (style.Reverse ? A_REVERSE : A_NORMAL) |
                 (style.Dim ? static_cast<attr_t>(dimAttribute_) : A_NORMAL);
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.Char)), L'\0'};
  if (!unicode_) {
    const char letter = alternate_[cell.Char];
    text[0] = static_cast<wchar_t>(letter != 0 ? letter : Cp437ToAscii(cell.Char));
    if (letter != 0) attrs |= A_ALTCHARSET;
  }
  int pair = style.Pair;  // passed beside the attributes: COLOR_PAIR() cannot hold pairs above 255
  cchar_t glyph;
  setcchar(&glyph, text, attrs, 0, &pair);
  mvwadd_wch(stdscr, y, x, &glyph);  // reports an error in the bottom-right corner, yet draws it
}

void CursesTerminal::Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor, CursorShape shape) {
  if (suspended_) return;
  bool redrawAll = shown_.empty() || shownSize_ != size_;
  if (redrawAll) {
    shown_.assign(static_cast<std::size_t>(size_.X) * static_cast<std::size_t>(size_.Y), ScreenCell{});
    shownSize_ = size_;
  }
  for (int y = 0; y < size_.Y; ++y) {
    for (int x = 0; x < size_.X; ++x) {
      std::size_t from =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(size.X) + static_cast<std::size_t>(x);
      ScreenCell cell = x < size.X && y < size.Y && from < cells.size() ? cells[from] : ScreenCell{};
      ScreenCell& shown = shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.X) +
                                 static_cast<std::size_t>(x)];
      if (redrawAll || shown != cell) {
        DrawCell(x, y, cell);
        shown = cell;
      }
    }
  }
  ApplyCursor(cursor, shape);
}

void CursesTerminal::ApplyCursor(TPoint cursor, CursorShape shape) {
  bool visible = shape != CursorShape::Hidden && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < size_.X &&
                 cursor.Y < size_.Y;
  if (visible) wmove(stdscr, cursor.Y, cursor.X);
  bool shapeByEscape = !cursorShapeFormat_.empty();
  curs_set(!visible ? 0 : (shape == CursorShape::Block && !shapeByEscape) ? 2 : 1);
  wrefresh(stdscr);
  if (visible && shapeByEscape && (!shapeKnown_ || shape != shape_)) {
    WriteRaw(tiparm(cursorShapeFormat_.c_str(),
                    shape == CursorShape::Block ? kBlinkingBlock : kBlinkingUnderline));
    shape_ = shape;
    shapeKnown_ = true;
  }
}

void CursesTerminal::CheckSize() {
  struct winsize window {};
  if (ioctl(outputFd_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return;
  TPoint size{window.ws_col, window.ws_row};
  if (size == size_) return;
  resize_term(size.Y, size.X);
  clearok(curscr, TRUE);  // what the terminal shows after a resize is anyone's guess
  size_ = size;
  shown_.clear();
  TEvent event;
  event.What = evResize;
  event.Where = size;
  events_.push_back(event);
}

void CursesTerminal::Queue(std::vector<TEvent>& events) {
  Millis now = Now();
  for (TEvent& event : events) {
    mouse_.Process(event, now);
    events_.push_back(event);
  }
  events.clear();
}

void CursesTerminal::ReadInput(Millis wait) {
  pollfd sources[2] = {{inputFd_, POLLIN, 0}, {gResizePipe[0], POLLIN, 0}};
  constexpr Millis kLongestPoll{60'000};  // a wait without end is a series of long ones
  int ready = poll(sources, gResizePipe[0] >= 0 ? 2 : 1,
                   wait < Millis(0) ? -1 : static_cast<int>(std::min(wait, kLongestPoll).count()));
  if (ready <= 0) return;
  if (gResizePipe[0] >= 0 && (sources[1].revents & POLLIN)) {
    char drained[64];
    while (read(gResizePipe[0], drained, sizeof drained) > 0) {
    }
    CheckSize();
  }
  if (sources[0].revents == 0) return;
  char bytes[4096];
  ssize_t count = read(inputFd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) throw std::runtime_error("the terminal's input has closed");
  decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), Now(), decoded_);
  Queue(decoded_);
}

TEvent CursesTerminal::ReadEvent(Millis limit) {
  const Millis deadline = limit < Millis(0) ? Millis::max() : Now() + limit;
  for (bool polled = false;; polled = true) {
    if (!events_.empty()) {
      TEvent event = events_.front();
      events_.pop_front();
      return event;
    }
    Millis now = Now();
    decoder_.Expire(now, decoded_);
    Queue(decoded_);
    if (!events_.empty()) continue;
    if (std::optional<TEvent> repeat = mouse_.Poll(now)) return *repeat;
    if (polled && now >= deadline) return TEvent{};
    Millis wake = deadline;
    if (std::optional<Millis> due = decoder_.Deadline()) wake = std::min(wake, *due);
    if (std::optional<Millis> due = mouse_.Deadline()) wake = std::min(wake, *due);
    ReadInput(wake == Millis::max() ? kWaitForever : std::max(wake - now, Millis(0)));
  }
}

void CursesTerminal::Beep() {
  if (!suspended_) beep();
}

void CursesTerminal::Suspend() {
  if (suspended_) return;
  LeaveFullScreen();
  suspended_ = true;
}

void CursesTerminal::Resume() {
  if (!suspended_) return;
  reset_prog_mode();
  keypad(stdscr, TRUE);  // endwin left the keypad's application mode; this sends it again
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  EnterModes();
  suspended_ = false;
  CheckSize();
}

Millis CursesTerminal::Now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}
