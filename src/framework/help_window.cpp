/*
 * Shows the topics of a help file in a scrolling view inside a window. The viewer keeps a layout
 * of the current topic for its present width; loading a topic or changing the size rebuilds it,
 * and drawing, mouse hits and selection all work from it. Following a reference saves the context,
 * scroll position and selection in a history, from which going back restores them. Separately, the
 * viewer remembers the position last reached outside a resize, so that resizing can return to it.
 */
#include "framework/help_window.h"

#include <algorithm>

#include "framework/draw_buffer.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

namespace {

// What a context without a topic shows.
const HelpTopic& NoHelpTopic() {
  // Static because the viewer keeps a pointer to this topic after the call.
  static const HelpTopic kTopic{"No help",
                                {{HelpBlockKind::kParagraph, "There is no help for this item.", {}}}};
  return kTopic;
}

constexpr int kWheelLines = 3;

}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         const THelpFile& file, std::uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), file_(file) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  // A group consults a view's event mask before it delivers, so the wheel must be in it to reach
  // HandleEvent.
  EventMask |= evMouseWheel;
  Load(context);
  // A resize may come before any input, so the starting position is recorded at once.
  NoteReaderPosition();
}

void THelpViewer::Load(std::uint16_t context) {
  context_ = context;
  topic_ = file_.GetTopic(context);
  if (topic_ == nullptr) topic_ = &NoHelpTopic();
  // The old number belongs to the previous layout, so it is dropped before the new one is built.
  // Afterwards the first reference is selected, so that Enter works without Tab. The scroll
  // position is left to the caller.
  selected_ = -1;
  Relayout();
  if (!layout_.RefTargets.empty()) selected_ = 0;
}

void THelpViewer::Relayout() {
  layout_ = LayoutHelpTopic(*topic_, Size().X);
  SetLimit(layout_.Width, static_cast<int>(layout_.Lines.size()));
}

void THelpViewer::SwitchToTopic(std::uint16_t context) {
  // Must come before Load, which overwrites the context and the selection saved here.
  history_.push_back({context_, Delta, selected_});
  Load(context);
  ScrollToDelta({0, 0});
}

bool THelpViewer::GoBack() {
  if (history_.empty()) return false;
  Visit visit = history_.back();
  history_.pop_back();
  Load(visit.Context);
  // Replaces the selection Load made. Reference numbers do not depend on the width, so the saved
  // one still fits if the window was resized meanwhile.
  selected_ = visit.Selected;
  ScrollToDelta(visit.Delta);
  return true;
}

void THelpViewer::ScrollToDelta(TPoint delta) {
  ScrollTo(delta.X, delta.Y);
  // Without bars the scroller keeps its position itself.
  if (HScrollBar == nullptr) Delta.X = std::clamp(delta.X, 0, std::max(0, Limit.X - Size().X));
  // With 50 lines and a height of 20, the top line is held between 0 and 30. When everything fits,
  // the inner max makes the range 0 to 0, as clamp needs an upper bound that is not below the
  // lower.
  if (VScrollBar == nullptr) Delta.Y = std::clamp(delta.Y, 0, std::max(0, Limit.Y - Size().Y));
  NoteReaderPosition();
  DrawView();
}

void THelpViewer::NoteReaderPosition() {
  // Positions passed through during a resize are not the reader's choice. Recording them would
  // lose the original place once a window is made small and then large again.
  if (changingBounds_) return;
  readerDelta_ = Delta;
  // The selection counts as seen when showing it would need no scrolling.
  readerSawSelection_ = selected_ >= 0 && DeltaShowing(selected_) == Delta;
}

void THelpViewer::Select(int ref) {
  selected_ = ref;
  ShowRef(ref);
  NoteReaderPosition();
  DrawView();
}

void THelpViewer::ShowRef(int ref) {
  TPoint delta = DeltaShowing(ref);
  if (delta != Delta) ScrollToDelta(delta);
}

TPoint THelpViewer::DeltaShowing(int ref) const {
  int line = 0;
  const HelpLinePiece* piece = layout_.FirstPiece(ref, line);
  TPoint delta = Delta;
  if (piece == nullptr) return delta;
  if (line < delta.Y) delta.Y = line;
  if (line >= delta.Y + Size().Y) delta.Y = line - Size().Y + 1;
  if (piece->Column < delta.X) delta.X = piece->Column;
  if (piece->Column + piece->Length > delta.X + Size().X) delta.X = piece->Column + piece->Length - Size().X;
  return delta;
}

int THelpViewer::RefAt(TPoint where) const {
  const int line = where.Y + Delta.Y;
  const int column = where.X + Delta.X;
  if (where.Y < 0 || line >= static_cast<int>(layout_.Lines.size())) return -1;
  for (const HelpLinePiece& piece : layout_.Lines[static_cast<std::size_t>(line)].Pieces) {
    if (column >= piece.Column && column < piece.Column + piece.Length) return piece.Ref;
  }
  return -1;
}

void THelpViewer::Draw() {
  const std::uint8_t normal = MapColor(1);
  const std::uint8_t reference = MapColor(2);
  const std::uint8_t selected = MapColor(3);
  for (int y = 0; y < Size().Y; ++y) {
    TDrawBuffer buffer;
    // Filling the row first wipes what was there before, to the right of short lines and below the
    // last one.
    buffer.MoveChar(0, ' ', normal, Size().X);
    const std::size_t line = static_cast<std::size_t>(y + Delta.Y);
    if (line < layout_.Lines.size()) {
      const HelpLine& shown = layout_.Lines[line];
      // The test is needed because substr throws when it starts beyond the end, as it would for a
      // short line scrolled far to the right.
      if (static_cast<std::size_t>(Delta.X) < shown.Text.size())
        buffer.MoveStr(0, shown.Text.substr(Delta.X), normal);
      for (const HelpLinePiece& piece : shown.Pieces) {
        const std::uint8_t color = piece.Ref == selected_ ? selected : reference;
        buffer.MoveChar(piece.Column - Delta.X, 0, color, piece.Length);
      }
    }
    WriteLine(0, y, Size().X, 1, buffer);
  }
}

void THelpViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  // The base class has handled the broadcast by now, so the position is noted after its work.
  if (event.What == evBroadcast && event.Command == cmScrollBarChanged) NoteReaderPosition();
  const int refs = static_cast<int>(layout_.RefTargets.size());
  switch (event.What) {
    case evKeyDown:
      if ((event.KeyCode == kbTab || event.KeyCode == kbShiftTab) && refs > 0) {
        // Going back is a step of refs - 1 modulo refs: with three references, Shift-Tab on number
        // 0 gives (0 + 2) % 3 = 2.
        const int step = event.KeyCode == kbTab ? 1 : refs - 1;
        Select(selected_ < 0 ? 0 : (selected_ + step) % refs);
      } else if (event.KeyCode == kbEnter && selected_ >= 0) {
        SwitchToTopic(layout_.RefTargets[static_cast<std::size_t>(selected_)]);
      } else if (event.KeyCode == kbBack || event.KeyCode == kbAltF1) {
        GoBack();
      } else {
        // Other keys leave uncleared, so that further views can still use them.
        return;
      }
      ClearEvent(event);
      break;
    case evMouseDown: {
      const int ref = RefAt(MakeLocal(event.Where));
      if (ref >= 0) {
        // Selecting comes before switching, so the history records the clicked reference and going
        // back selects it again.
        Select(ref);
        if (event.Double) SwitchToTopic(layout_.RefTargets[static_cast<std::size_t>(ref)]);
      }
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      ScrollToDelta({Delta.X, Delta.Y + (event.Wheel == mwUp ? -kWheelLines : kWheelLines)});
      ClearEvent(event);
      break;
    default:
      break;
  }
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  // Keeps NoteReaderPosition from replacing readerDelta_ and readerSawSelection_, which the steps
  // below still read.
  changingBounds_ = true;
  TScroller::ChangeBounds(bounds);
  // Needs the new size, so it follows the base class call. Wrapping anew may put the selected
  // reference on another line, which is why it is brought back into view if it was visible before.
  Relayout();
  ScrollToDelta(readerDelta_);
  if (readerSawSelection_) ShowRef(selected_);
  changingBounds_ = false;
}

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context)
    : TWindow(TRect(0, 0, 72, 20), "Help", wnNoNumber), file_(std::move(file)) {
  Options |= ofCentered;
  // The bars come first because the viewer's constructor takes them.
  TScrollBar* vertical = StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* horizontal = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  // The file is dereferenced here, so the window must not be created with a null one.
  Viewer = Insert(std::make_unique<THelpViewer>(inside, horizontal, vertical, *file_, context));
}

void THelpWindow::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.KeyCode == kbEsc) {
    // Esc is rewritten in place as a close command, so the base class handles it as it would any
    // other. Clearing InfoPtr keeps leftovers of the key event out of the command.
    event.What = evCommand;
    event.Command = cmClose;
    event.InfoPtr = nullptr;
  }
  TWindow::HandleEvent(event);
}
