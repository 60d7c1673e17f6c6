/*
 * Gives views their shared behaviour: placing and resizing within an owner, state flags, focus,
 * colour lookup, clipped output, event defaults and delayed deletion. Changes to bounds,
 * visibility or stacking order end in a redraw of the whole screen when the view is exposed. In
 * the other direction, the Write operations turn palette indexes into attributes and pass through
 * WriteCells, which clips against the owner chain and stores cells in the program's screen. The
 * command set, its change mark, the dispatch depth and the list of views awaiting deletion belong
 * to the file, not to a view, so they are shared by all views.
 */
#include "framework/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/program.h"

namespace {

std::uint64_t nextSerial = 1;

// Built on first use, so code that runs during static initialisation elsewhere can already call
// it.
TCommandSet& CurrentCommands() {
  static TCommandSet commands = TCommandSet::All();
  return commands;
}
// Raised by SetCommands on a real change and lowered by TakeCommandSetChanged, so several changes
// between two checks count as one.
bool commandSetChanged = false;

// Views destroyed during dispatch, deleted when the outermost dispatch ends.
int dispatchDepth = 0;
std::vector<std::unique_ptr<TView>>& DeferredDeletions() {
  static std::vector<std::unique_ptr<TView>> views;
  return views;
}

// Recomposes the screen when a program shows one.
void RedrawScreen() {
  if (TProgram::Application != nullptr) TProgram::Application->Redraw();
}

}  // namespace

TView::TView(const TRect& bounds) : origin_(bounds.A), size_(bounds.B - bounds.A), serial_(nextSerial++) {}

// By now the derived parts are gone, so a virtual call on this view from the owner would reach
// TView's own versions.
TView::~TView() {
  if (owner_ != nullptr) owner_->ForgetDestroyed(this);
}

// --- Geometry.

void TView::ChangeBounds(const TRect& bounds) {
  origin_ = bounds.A;
  size_ = bounds.B - bounds.A;
}

void TView::SizeLimits(TPoint& min, TPoint& max) const {
  min = {0, 0};
  max = owner_ != nullptr ? owner_->Size() : TPoint{INT_MAX, INT_MAX};
}

// Example with an owner growing from 80 to 100 columns: an edge at 27 moves to 47 without
// gfGrowRel. With it, (27 * 100 + 40) / 80 gives 34, the exact 33.75 rounded to nearest.
TRect TView::CalcBounds(TPoint ownerSize) const {
  const TPoint from = placement_.OwnerSize;
  // Returning before the size limits are applied gives back even a placement that exceeds them
  // unchanged.
  if (ownerSize == from) return placement_.Bounds;
  TRect bounds = placement_.Bounds;
  // With gfGrowRel an edge keeps its place relative to the owner's size; else it
  // moves with the owner's bottom-right corner.
  auto grow = [this](int& edge, int before, int after) {
    // A relative position needs a positive old size; falling back to the plain shift also avoids
    // dividing by zero.
    if ((GrowMode & gfGrowRel) == 0 || before <= 0) {
      edge += after - before;
    } else {
      edge = (edge * after + before / 2) / before;
    }
  };
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, from.X, ownerSize.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, from.X, ownerSize.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, from.Y, ownerSize.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, from.Y, ownerSize.Y);
  return WithinSizeLimits(bounds);
}

TPoint TView::InsertOrigin(TPoint) const {
  return origin_;
}

// Needs an owner that already has its new size, since the old one arrives as the argument.
void TView::FollowOwner(TPoint oldOwnerSize) {
  if (!placement_.Known || GetBounds() != placement_.LaidOut) {
    placement_.Bounds = GetBounds();
    placement_.OwnerSize = oldOwnerSize;
    placement_.Known = true;
  }
  ChangeBounds(CalcBounds(owner_->Size()));
  // Read back rather than taken from CalcBounds, so a ChangeBounds override that settles on other
  // bounds is not mistaken for a move by someone else next time.
  placement_.LaidOut = GetBounds();
}

TRect TView::WithinSizeLimits(TRect bounds) const {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // std::clamp requires its lower limit not to exceed the upper one. The inner max ensures that,
  // and lets the minimum win: limits of 16 and 10 give a width of 16.
  bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
  return bounds;
}

void TView::Locate(TRect bounds) {
  bounds = WithinSizeLimits(bounds);
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  DrawView();
}

// Goes through the size limits too, so moving a view that exceeds them also shrinks it.
void TView::MoveTo(int x, int y) {
  Locate(TRect(TPoint{x, y}, TPoint{x, y} + size_));
}

void TView::GrowTo(int x, int y) {
  Locate(TRect(origin_, origin_ + TPoint{x, y}));
}

// Adds up the origins along the owner chain: (0, 0) in a view at (2, 1), inside a window at (10,
// 5) of a program at (0, 0), becomes (12, 6).
TPoint TView::MakeGlobal(TPoint local) const {
  for (const TView* view = this; view != nullptr; view = view->owner_) local += view->origin_;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* view = this; view != nullptr; view = view->owner_) global -= view->origin_;
  return global;
}

bool TView::MouseInView(TPoint global) const {
  return GetExtent().Contains(MakeLocal(global));
}

// --- State.

void TView::SetState(std::uint16_t flags, bool enable) {
  std::uint16_t before = state_;
  if (enable) {
    state_ |= flags;
  } else {
    state_ &= static_cast<std::uint16_t>(~flags);
  }
  if (owner_ == nullptr) return;
  // Only flags that really flipped have effects below, so setting a flag twice neither redraws nor
  // broadcasts again.
  std::uint16_t changed = before ^ state_;
  if (changed & sfVisible) {
    // The exposed flag follows visibility only under an exposed owner; under any other it has to
    // stay as it is.
    if (owner_->Exposed()) SetState(sfExposed, enable);
    if (!enable && owner_->current_ == this)
      owner_->SetCurrent(owner_->FrontmostSelectable(this), SelectMode::kNormal);
    if (enable && owner_->current_ == nullptr && (Options & ofSelectable)) Select();
    // The owner is tested again because the calls above can reach overrides that take the view out
    // of its group.
    if (owner_ != nullptr && owner_->Exposed()) RedrawScreen();
  }
  if ((changed & sfFocused) && owner_ != nullptr) {
    Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
}

TView* TView::TopView() {
  for (TView* view = this; view != nullptr; view = view->owner_) {
    if (view->state_ & sfModal) return view;
  }
  return nullptr;
}

// --- Focus.

void TView::Select() {
  if ((Options & ofSelectable) == 0 || (state_ & sfVisible) == 0 || owner_ == nullptr) return;
  TView* modal = owner_->ModalChild();
  if (modal != nullptr && modal != this) {
    if (Options & ofTopSelect) PutInFrontOf(modal);
    return;
  }
  if (Options & ofTopSelect) MakeFirst();
  owner_->SetCurrent(this, SelectMode::kNormal);
}

bool TView::Focus() {
  if ((state_ & (sfSelected | sfModal)) != 0 || owner_ == nullptr) return true;
  // Owners take the focus first, outermost to innermost, so a refusal higher up leaves this
  // group's current view unchanged. A selected or modal view ends the climb.
  if (!owner_->Focus()) return false;
  TView* current = owner_->current_;
  if (current != nullptr && (current->Options & ofValidate) && !current->Valid(cmReleasedFocus)) return false;
  Select();
  // Select may do nothing, for instance for a hidden view, so the flag decides the answer.
  return GetState(sfSelected);
}

void TView::PutInFrontOf(TView* target) {
  if (owner_ == nullptr || target == this || (target != nullptr && target->owner_ != owner_)) return;
  TGroup* owner = owner_;
  // Unlinking comes before the index lookup because removal shifts later siblings. Children are
  // kept back to front: moving A in front of B in A, B, C first leaves B, C, then inserts at index
  // 1 for B, A, C.
  owner->Unlink(this);
  std::size_t index = target != nullptr ? owner->IndexOf(target) + 1 : owner->children_.size();
  owner->children_.insert(owner->children_.begin() + static_cast<std::ptrdiff_t>(index), this);
  ++owner->generation_;
  if (Exposed()) RedrawScreen();
}

// --- Drawing.

void TView::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', MapColor(1), size_.X);
  WriteLine(0, 0, size_.X, size_.Y, buffer);
}

void TView::DrawView() {
  if (Exposed()) RedrawScreen();
}

const TPalette& TView::GetPalette() const {
  static constexpr TPalette kNone;
  return kNone;
}

// Each non-empty palette translates the index for the next owner up, and what the last one yields
// is the attribute. Palette indexes run from 1 to Size().
std::uint8_t TView::MapColor(std::uint8_t index) const {
  if (index == 0) return kErrorAttribute;
  for (const TView* view = this; view != nullptr; view = view->owner_) {
    const TPalette& palette = view->GetPalette();
    if (palette.Size() == 0) continue;
    if (index > palette.Size()) return kErrorAttribute;
    index = palette[index];
    if (index == 0) return kErrorAttribute;
  }
  return index;
}

std::uint16_t TView::GetColor(std::uint16_t indexes) const {
  std::uint16_t low = MapColor(static_cast<std::uint8_t>(indexes & 0xFF));
  // A zero high byte means no second colour and stays 0, whereas a zero low byte becomes
  // kErrorAttribute. For 0x0201, index 1 fills the low byte and index 2 the high one.
  std::uint16_t high = (indexes >> 8) != 0 ? MapColor(static_cast<std::uint8_t>(indexes >> 8)) : 0;
  return static_cast<std::uint16_t>(high << 8 | low);
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  // Stops at the first row that would read past kMaxViewWidth cells: with w = 10, the fourth row
  // needs 40.
  for (int row = 0; row < h && (row + 1) * w <= kMaxViewWidth; ++row) {
    WriteCells(x, y + row, buffer.Data() + row * w, w);
  }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  for (int row = 0; row < h; ++row) WriteCells(x, y + row, buffer.Data(), std::min(w, kMaxViewWidth));
}

void TView::WriteStr(int x, int y, std::string_view text, std::uint8_t color) {
  TDrawBuffer buffer;
  int count = buffer.MoveStr(0, text, MapColor(color));
  WriteCells(x, y, buffer.Data(), count);
}

void TView::WriteChar(int x, int y, char ch, std::uint8_t color, int count) {
  TDrawBuffer buffer;
  buffer.MoveChar(0, ch, MapColor(color), count);
  WriteCells(x, y, buffer.Data(), std::min(count, kMaxViewWidth));
}

// The result is in screen coordinates and may be empty, which WriteCells handles by drawing
// nothing.
TRect TView::ClipRect() const {
  TRect clip(MakeGlobal({0, 0}), MakeGlobal(size_));
  for (const TGroup* owner = owner_; owner != nullptr; owner = owner->owner_) {
    clip.Intersect(TRect(owner->MakeGlobal({0, 0}), owner->MakeGlobal(owner->size_)));
  }
  return clip;
}

bool TView::IsCovered(TPoint global) const {
  // A sibling in front can hide the cell at any level, so each owner is asked about the child
  // through which the chain passes, in that owner's coordinates.
  for (const TView* view = this; view->owner_ != nullptr; view = view->owner_) {
    if (view->owner_->CoveredInFront(view, view->owner_->MakeLocal(global))) return true;
  }
  return false;
}

void TView::WriteCells(int x, int y, const ScreenCell* cells, int count) {
  TProgram* program = TProgram::Application;
  if (!Exposed() || program == nullptr || count <= 0) return;
  TScreenBuffer& screen = program->Screen();
  TRect clip = ClipRect();
  clip.Intersect(screen.Extent());
  TPoint start = MakeGlobal({x, y});
  if (start.Y < clip.A.Y || start.Y >= clip.B.Y) return;
  int begin = std::max(start.X, clip.A.X);
  int end = std::min(start.X + count, clip.B.X);
  if (begin >= end) return;
  if (screen.Composing()) {
    // The source skips the cells clipped off on the left: with start.X 5, count 10 and a clip from
    // 8 to 12, four cells are written from cells + 3. No cover test is needed, as views in front
    // paint over them later.
    screen.Put(begin, start.Y, cells + (begin - start.X), end - begin);
    return;
  }
  // Outside composition the views in front are already on screen: write around them.
  for (int column = begin; column < end; ++column) {
    if (!IsCovered({column, start.Y})) screen.Put(column, start.Y, cells + (column - start.X), 1);
  }
  program->Flush();
}

// --- Events.

void TView::HandleEvent(TEvent& event) {
  if (event.What != evMouseDown) return;
  if ((state_ & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable)) {
    // A refused focus uses up the click even with ofFirstClick, so the press does not act on a
    // view that failed to become current.
    if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (owner_ != nullptr) {
    owner_->GetEvent(event);
  } else {
    event = TEvent{};
  }
}

void TView::PutEvent(const TEvent& event) {
  if (owner_ != nullptr) owner_->PutEvent(event);
}

// Message hands this InfoPtr back to its caller as the answer.
void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.InfoPtr = this;
}

// Events outside the mask that are read meanwhile are dropped, not posted again.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  do {
    GetEvent(event);
  } while ((event.What & (mask | evMouseUp)) == 0);
  return event.What != evMouseUp;
}

std::uint16_t TView::Execute() {
  return cmCancel;
}

void TView::EndModal(std::uint16_t command) {
  TView* top = TopView();
  // Without the second test, a modal view using this default would call itself without end.
  if (top != nullptr && top != this) top->EndModal(command);
}

bool TView::Valid(std::uint16_t) {
  return true;
}

std::uint16_t TView::GetHelpCtx() const {
  return HelpCtx;
}

std::size_t TView::DataSize() const {
  return 0;
}

void TView::GetData(void*) {}

void TView::SetData(const void*) {}

// --- Commands.

bool TView::CommandEnabled(std::uint16_t command) {
  return CurrentCommands().Has(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
  SetCommands(CurrentCommands() | commands);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet remaining = CurrentCommands();
  remaining -= commands;
  SetCommands(remaining);
}

TCommandSet TView::GetCommands() {
  return CurrentCommands();
}

// Enabling and disabling come through here too; an equal set leaves the mark alone, which spares a
// needless broadcast.
void TView::SetCommands(const TCommandSet& commands) {
  if (CurrentCommands() == commands) return;
  CurrentCommands() = commands;
  commandSetChanged = true;
}

bool TView::TakeCommandSetChanged() {
  return std::exchange(commandSetChanged, false);
}

// --- Lifetime.

void TView::Destroy(TView* view) {
  if (view == nullptr || view->owner_ == nullptr || view->borrowed_) return;
  // Delete hands over ownership, so outside a dispatch the view dies when this function returns.
  std::unique_ptr<TView> removed = view->owner_->Delete(view);
  if (dispatchDepth > 0) DeferredDeletions().push_back(std::move(removed));
}

TView::DispatchScope::DispatchScope() {
  ++dispatchDepth;
}

TView::DispatchScope::~DispatchScope() {
  if (--dispatchDepth > 0) return;
  // Deleting may destroy further views (a group's subviews), which are not deferred
  // any more: the dispatch is over.
  std::vector<std::unique_ptr<TView>> views = std::move(DeferredDeletions());
  // A moved-from vector has unspecified contents, hence the clear. The views themselves die with
  // the local vector, after the depth has reached 0.
  DeferredDeletions().clear();
}

void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* info) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.What = what;
  event.Command = command;
  event.InfoPtr = info;
  // Keeps a receiver that destroys itself through Destroy alive until HandleEvent has returned.
  TView::DispatchScope scope;
  receiver->HandleEvent(event);
  return event.What == evNothing ? event.InfoPtr : nullptr;
}
