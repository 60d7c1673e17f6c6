/*
 * Helpers and small views for tests that run a view tree without a real screen. A test queues
 * events on the terminal and lets the application run. Events come in through TTestApp::GetEvent
 * and reach the windows and controls, which append what they saw to an EventLog the test owns and
 * later compares as one string. In the event handlers the inherited one runs first, so a subview
 * or base class may consume an event before the code here looks at it. What ends up on the screen
 * is compared as text.
 */
#include "view_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/draw_buffer.h"

testing::AssertionResult ShowsPicture(const VirtualTerminal& terminal, int left, int top, int right,
                                      int bottom, std::string_view expected) {
  if (!expected.empty() && expected.front() == '\n') expected.remove_prefix(1);
  std::string shown = terminal.Picture(left, top, right, bottom);
  if (shown == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the screen shows\n" << shown << "\ninstead of\n" << expected;
}

std::string ScreenWords(std::string_view picture) {
  std::string words;
  for (char c : picture) {
    // Bytes from 0x80 up fail this test whether char is signed (negative) or unsigned (above
    // 0x7f), so each byte of a multi-byte frame glyph counts as a blank.
    if (c > ' ' && c < 0x7f) {
      words += c;
    } else if (!words.empty() && words.back() != ' ') {
      // Only the first blank of a run is added and none at the start, so "║ Delete:\n║ Cy" becomes
      // "Delete: Cy". One blank may remain at the end.
      words += ' ';
    }
  }
  return words;
}

std::string Describe(const TEvent& event) {
  // The longest text is a mouse event with two 11-character coordinates: 5 + 11 + 1 + 11 is 28
  // characters plus the terminator.
  char text[32];
  switch (event.What) {
    case evKeyDown:
      std::snprintf(text, sizeof text, "key 0x%04X", event.KeyCode);
      break;
    case evCommand:
      std::snprintf(text, sizeof text, "cmd %d", event.Command);
      break;
    case evBroadcast:
      std::snprintf(text, sizeof text, "bcast %d", event.Command);
      break;
    case evMouseDown:
      std::snprintf(text, sizeof text, "down %d,%d", event.Where.X, event.Where.Y);
      break;
    case evMouseAuto:
      std::snprintf(text, sizeof text, "auto %d,%d", event.Where.X, event.Where.Y);
      break;
    case evMouseUp:
      std::snprintf(text, sizeof text, "up %d,%d", event.Where.X, event.Where.Y);
      break;
    case evMouseMove:
      std::snprintf(text, sizeof text, "move %d,%d", event.Where.X, event.Where.Y);
      break;
    default:
      std::snprintf(text, sizeof text, "nothing");
      break;
  }
  return text;
}

std::string EventLog::Joined() const {
  std::string text;
  for (const std::string& entry : Entries) {
    if (!text.empty()) text += "; ";
    text += entry;
  }
  return text;
}

// --- TTestControl.

TTestControl::TTestControl(const TRect& bounds, std::string name, EventLog* log)
    : TView(bounds), Name(std::move(name)), Log(log) {
  Options |= ofSelectable;
}

void TTestControl::Draw() {
  TDrawBuffer buffer;
  std::uint8_t attr = MapColor(GetState(sfFocused) ? 2 : 1);
  buffer.MoveChar(0, ' ', attr, Size().X);
  buffer.MoveStr(0, Name, attr);
  // The buffer holds one row, which is written for the control's full height.
  WriteLine(0, 0, Size().X, Size().Y, buffer);
}

void TTestControl::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // An event the base class consumed is not logged.
  if (event.What == evNothing) return;
  // Logged before the key is taken, since a cleared event would be described as "nothing".
  if (Log != nullptr) Log->Add(Name, Describe(event));
  if (event.What == evKeyDown && std::find(Takes.begin(), Takes.end(), event.KeyCode) != Takes.end()) {
    // The code is copied out first, so OnKey gets it whatever ClearEvent leaves in the event.
    // OnKey then runs with the key already consumed.
    std::uint16_t key = event.KeyCode;
    ClearEvent(event);
    if (OnKey) OnKey(*this, key);
  }
}

const TPalette& TTestControl::GetPalette() const {
  static constexpr TPalette kPalette{19, 20};  // input line normal, selected
  return kPalette;
}

void TTestControl::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (OnSetState) OnSetState(*this, flags, enable);
}

bool TTestControl::Valid(std::uint16_t command) {
  bool agrees = std::find(Refuses.begin(), Refuses.end(), command) == Refuses.end();
  // Each question is logged with its answer: a control "a" that has 4 in Refuses adds "a valid 4
  // no".
  if (Log != nullptr) Log->Add(Name, "valid " + std::to_string(command) + (agrees ? " yes" : " no"));
  return agrees;
}

void TTestControl::GetData(void* record) {
  // The record must have room for DataSize() bytes. With no Data nothing is copied, and the
  // pointer is not used.
  if (!Data.empty()) std::memcpy(record, Data.data(), Data.size());
}

void TTestControl::SetData(const void* record) {
  // Data keeps its size, so a test must size it before the transfer; exactly that many bytes are
  // read from the record.
  if (!Data.empty()) std::memcpy(Data.data(), record, Data.size());
  DrawView();
}

// --- TTestWindow.

TTestWindow::TTestWindow(const TRect& bounds, std::string title, const TPalette& palette, int number)
    : TGroup(bounds), Title(std::move(title)), Number(number), palette_(palette) {
  // The constructor keeps a reference to the palette, not a copy, so the caller's palette must
  // outlive the window.
  Options |= ofSelectable | ofTopSelect;
}

void TTestWindow::Draw() {
  bool active = GetState(sfActive);
  // Both strings use the same order, which the indexes below rely on: top left, horizontal, top
  // right, vertical, bottom left, bottom right.
  const char* lines = active ? "\xC9\xCD\xBB\xBA\xC8\xBC" : "\xDA\xC4\xBF\xB3\xC0\xD9";
  std::uint8_t frame = MapColor(active ? 2 : 1);
  int width = Size().X;
  TDrawBuffer buffer;
  buffer.MoveChar(0, lines[1], frame, width);
  buffer.PutChar(0, lines[0]);
  buffer.PutChar(width - 1, lines[2]);
  // Centred, but never over the left corner: width 20 and a 5-character title give column 7. With
  // 30 characters the signed result is -5, so the title starts at 1 and is cut to 18. The size is
  // cast to int first because an unsigned difference would wrap.
  int titleStart = std::max(1, (width - static_cast<int>(Title.size())) / 2);
  buffer.MoveStr(titleStart, Title.substr(0, static_cast<std::size_t>(std::max(0, width - 2))), 0);
  WriteLine(0, 0, width, 1, buffer);
  // The same buffer is reused for the interior. The fill covers columns 1 to width - 2, and the
  // side columns get the frame colour.
  buffer.MoveChar(1, ' ', MapColor(6), width - 2);
  buffer.PutChar(0, lines[3]);
  buffer.PutChar(width - 1, lines[3]);
  buffer.PutAttribute(0, frame);
  buffer.PutAttribute(width - 1, frame);
  WriteLine(0, 1, width, Size().Y - 2, buffer);
  buffer.MoveChar(0, lines[1], frame, width);
  buffer.PutChar(0, lines[4]);
  buffer.PutChar(width - 1, lines[5]);
  WriteLine(0, Size().Y - 1, width, 1, buffer);
  TGroup::Draw();
}

void TTestWindow::HandleEvent(TEvent& event) {
  // Subviews see the event first: a focused control that takes Tab or Enter clears it, and no
  // branch below matches.
  TGroup::HandleEvent(event);
  bool modal = GetState(sfModal);
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbTab:
      case kbShiftTab:
        FocusNext(event.KeyCode == kbShiftTab);
        ClearEvent(event);
        return;
      case kbEnter:
      case kbEsc:
        // Outside a modal run the key stays uncleared for whoever handles the event next.
        if (!modal) return;
        EndModal(event.KeyCode == kbEnter ? cmOK : cmCancel);
        ClearEvent(event);
        return;
      default:
        return;
    }
  }
  if (event.What == evCommand) {
    // Valid is asked last, so OnValid is not bothered by a modal window. If it refuses, the event
    // stays uncleared.
    if (event.Command == cmClose && !modal && Valid(cmClose)) {
      // The event is cleared first and Destroy comes last, so nothing in this method uses the
      // window afterwards.
      ClearEvent(event);
      Destroy(this);
    } else if (modal && (event.Command == cmOK || event.Command == cmCancel || event.Command == cmYes ||
                         event.Command == cmNo)) {
      // The command is read before ClearEvent.
      EndModal(event.Command);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum && Number != 0 &&
             reinterpret_cast<std::intptr_t>(event.InfoPtr) == Number) {
    // InfoPtr carries the window number itself, not an address. Number 0 means no number, so a
    // null InfoPtr selects no window.
    Select();
    ClearEvent(event);
  }
}

void TTestWindow::SetState(std::uint16_t flags, bool enable) {
  TGroup::SetState(flags, enable);
  // Selection carries the active state with it, which Draw shows as the other frame. The call
  // re-enters this method once, with sfSelected no longer among the flags.
  if (flags & sfSelected) SetState(sfActive, enable);
}

bool TTestWindow::Valid(std::uint16_t command) {
  // An agreeing or unset OnValid does not settle it: the subviews are still asked, and one refusal
  // is enough.
  if ((command == cmQuit || command == cmClose) && OnValid && !OnValid(command)) return false;
  return TGroup::Valid(command);
}

// --- TTestStatusLine.

TTestStatusLine::TTestStatusLine(const TRect& bounds) : TView(bounds) {
  // Top and bottom both follow the owner's lower edge, so the line stays one row high at the
  // bottom while its right side stretches.
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

void TTestStatusLine::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', MapColor(1), Size().X);
  // The low byte colours the plain text and the high byte the part between tildes: "F1" gets
  // colour 3, " Help" colour 1.
  buffer.MoveCStr(1, "~F1~ Help", GetColor(0x0301));
  WriteLine(0, 0, Size().X, 1, buffer);
}

void TTestStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evKeyDown) return;
  auto key = Keys.find(event.KeyCode);
  if (key == Keys.end() || !CommandEnabled(key->second)) return;
  // The key event is rewritten in place instead of cleared, so it travels on as the command.
  // Unknown keys and keys of disabled commands pass unchanged.
  event.What = evCommand;
  event.Command = key->second;
  event.InfoPtr = nullptr;
}

// --- TTestApp.

TTestApp::TTestApp(Terminal& terminal, EventLog* log) : TApplication(terminal), Log(log) {}

std::unique_ptr<TView> TTestApp::InitStatusLine(TRect bounds) {
  // Keeps only the last row: bounds ending at Y 12 leave row 11.
  bounds.A.Y = bounds.B.Y - 1;
  return std::make_unique<TTestStatusLine>(bounds);
}

void TTestApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  if (event.What != evCommand) return;
  if (Log != nullptr) Log->Add("app", Describe(event));
  if (event.Command == cmHelp) {
    if (Log != nullptr) Log->Add("app", "help " + std::to_string(GetHelpCtx()));
    // Cleared even without a log, so no view gets to handle cmHelp.
    ClearEvent(event);
  }
}

const TPalette& TTestApp::GetPalette() const {
  // Static because a reference is returned. The mode is looked up on each call, so a change of
  // AppPalette shows at the next one.
  static const TPalette kColor =
      StandardAppPalette(PaletteMode::kColor).With({0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E});
  static const TPalette kBlackWhite =
      StandardAppPalette(PaletteMode::kBlackWhite).With({0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70});
  static const TPalette kMonochrome =
      StandardAppPalette(PaletteMode::kMonochrome).With({0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70});
  switch (AppPalette) {
    case PaletteMode::kBlackWhite:
      return kBlackWhite;
    case PaletteMode::kMonochrome:
      return kMonochrome;
    case PaletteMode::kColor:
      break;
  }
  return kColor;
}

// --- AppTest.

AppTest::AppTest(TPoint size) : terminal(size) {
  // The terminal and appLog are declared before app, so they exist before it and are destroyed
  // after it.
  app = std::make_unique<TTestApp>(terminal, &appLog);
  app->Initialize();
  desktop = app->Desktop;
}

void AppTest::RunToQuit() {
  // Queued behind the events the test has already added, so those are played first. A test may
  // call this repeatedly; every run gets its own cmQuit.
  terminal.AddEvent(Command(cmQuit));
  app->Run();
}

TEvent AppTest::Command(std::uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  return event;
}
