/*
 * Runs the root of the view tree: it turns terminal input and posted events into one stream and
 * recomposes the screen. The constructor leaves the program unexposed, so Redraw does nothing
 * until Initialize has inserted the views. After that, GetEvent draws before it waits, and Draw
 * fills screen_, which Flush hands to the terminal together with the cursor.
 */
#include "framework/program.h"

#include "framework/desktop.h"
#include "framework/terminal/keys.h"

TProgram* TProgram::Application = nullptr;

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect(TPoint{}, terminal.Size())), terminal_(terminal), screen_(terminal.Size()) {
  Application = this;
  AppPalette = PaletteModeFor(terminal.Colors());
  TCommandSet commands = TCommandSet::All();
  commands -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  SetCommands(commands);
  // Takes the change mark left by setting the start commands, which GetEvent would otherwise turn
  // into a broadcast.
  TakeCommandSetChanged();
  SetState(sfSelected | sfFocused | sfModal, true);
}

TProgram::~TProgram() {
  // Off the screen, without telling the views: teardown makes no state callbacks.
  state_ &= static_cast<std::uint16_t>(~sfExposed);
  DeleteAll();
  // Views closed during the last event are freed with the scope that was open then;
  // none can be waiting here.
  Application = nullptr;
}

void TProgram::Initialize() {
  TRect extent = GetExtent();
  if (auto desktop = InitDesktop(extent)) Desktop = Insert(std::move(desktop));
  if (auto statusLine = InitStatusLine(extent)) StatusLine = Insert(std::move(statusLine));
  if (auto menuBar = InitMenuBar(extent)) MenuBar = Insert(std::move(menuBar));
  SetState(sfExposed, true);
  Redraw();
}

void TProgram::Run() {
  Execute();
}

std::unique_ptr<TDesktop> TProgram::InitDesktop(TRect bounds) {
  // Leaves a row free above and below: on 25 rows the desktop covers rows 1 to 23, since B.Y = 24
  // is exclusive.
  bounds.A.Y += 1;
  bounds.B.Y -= 1;
  return std::make_unique<TDesktop>(bounds);
}

std::unique_ptr<TView> TProgram::InitStatusLine(TRect) {
  return nullptr;
}

std::unique_ptr<TView> TProgram::InitMenuBar(TRect) {
  return nullptr;
}

void TProgram::GetEvent(TEvent& event) {
  if (TakeCommandSetChanged()) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    // Reached only once the posted events are used up, so a run of them is handled without
    // composing a frame for each.
    Redraw();
    event = terminal_.ReadEvent(kIdleTimeout);
    if (event.What == evResize) {
      Resize(event.Where);
      event = TEvent{};
    }
    if (event.What == evNothing) Idle();
  }
  // A mouse press goes to the status line only if it is the first visible view found under the
  // mouse; a key goes there regardless of position.
  if (StatusLine != nullptr &&
      (event.What == evKeyDown || (event.What == evMouseDown && FirstThat([&event](const TView* view) {
                                                                  return view->GetState(sfVisible) &&
                                                                         view->MouseInView(event.Where);
                                                                }) == StatusLine))) {
    StatusLine->HandleEvent(event);
  }
}

void TProgram::PutEvent(const TEvent& event) {
  pending_.push_back(event);
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    char digit = GetAltChar(event.KeyCode);
    if (digit >= '1' && digit <= '9' &&
        Message(Desktop, evBroadcast, cmSelectWindowNum,
                reinterpret_cast<void*>(static_cast<std::intptr_t>(digit - '0'))) != nullptr) {
      ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group has handled the event, so a view that clears cmQuit keeps the loop
  // running.
  if (event.What == evCommand && event.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

const TPalette& TProgram::GetPalette() const {
  return StandardAppPalette(AppPalette);
}

void TProgram::Idle() {}

void TProgram::OutOfMemory() {}

void TProgram::Redraw() {
  // The composing test keeps a Redraw called from within Draw from starting a second frame inside
  // the first.
  if (screen_.Composing() || !Exposed()) return;
  screen_.Clear();
  screen_.SetComposing(true);
  Draw();
  screen_.SetComposing(false);
  Flush();
}

void TProgram::Flush() {
  TPoint cursor;
  CursorShape shape = CursorShape::Hidden;
  CursorPlacement(cursor, shape);
  terminal_.Write(screen_.Cells(), screen_.Size(), cursor, shape);
}

void TProgram::CursorPlacement(TPoint& where, CursorShape& shape) const {
  shape = CursorShape::Hidden;
  const TView* focused = this;
  // Follows the current views down to the innermost one, stopping at a group that has none.
  while (const auto* group = dynamic_cast<const TGroup*>(focused)) {
    if (group->Current() == nullptr) break;
    focused = group->Current();
  }
  if (!focused->GetState(sfVisible | sfCursorVis | sfFocused)) return;
  // Scrolling can carry a view's cursor outside its extent; it then stays hidden.
  if (!focused->GetExtent().Contains(focused->Cursor())) return;
  where = focused->MakeGlobal(focused->Cursor());
  if (!focused->ClipRect().Contains(where) || focused->IsCovered(where)) return;
  shape = focused->GetState(sfCursorIns) ? CursorShape::Block : CursorShape::Underline;
}

void TProgram::Resize(TPoint size) {
  // The buffer takes the new size first, so anything drawn during the layout is clipped against
  // the new screen.
  screen_.Resize(size);
  ChangeBounds(TRect(TPoint{}, size));
  Redraw();
}
