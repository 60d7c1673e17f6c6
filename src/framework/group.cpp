/*
 * Holds a list of subviews and passes events, state changes, drawing, resizing and data transfer
 * on to them. The list runs from back to front, and current_ is the subview that gets focused
 * events. Callbacks into subviews may insert, remove or select views, so current_ is checked again
 * after them, and event delivery and validation walk a snapshot guarded by generation_ and serial
 * numbers. ExecView makes a subview modal and runs its Execute, which loops until EndModal sets
 * endState_ and Valid agrees.
 */
#include "framework/group.h"

#include <algorithm>

#include "framework/program.h"

namespace {

// The two strips a shadow darkens, in the owner's coordinates of a view on `bounds`.
void ShadowStrips(const TRect& bounds, TRect& right, TRect& below) {
  // The right strip includes the corner below the view and the lower strip stops at B.X, so the
  // two never overlap and no cell is darkened twice.
  right =
      TRect(bounds.B.X, bounds.A.Y + kShadowSize.Y, bounds.B.X + kShadowSize.X, bounds.B.Y + kShadowSize.Y);
  below = TRect(bounds.A.X + kShadowSize.X, bounds.B.Y, bounds.B.X, bounds.B.Y + kShadowSize.Y);
}

bool CanTakeFocus(const TView* view) {
  return (view->State() & (sfVisible | sfDisabled)) == sfVisible && (view->Options & ofSelectable);
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  // A group must accept every kind of event to be able to pass it on; the subviews' own masks
  // filter later, in Deliver.
  EventMask = 0xFFFF;
}

TGroup::~TGroup() {
  DeleteAll();
}

void TGroup::DeleteAll() {
  // The list is emptied and the owners cleared before any destructor runs, so a dying view finds
  // neither an owner to call back nor siblings. Borrowed views are only detached, since their
  // caller owns them.
  std::vector<TView*> children = std::move(children_);
  children_.clear();
  current_ = nullptr;
  ++generation_;
  for (TView* child : children) child->owner_ = nullptr;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!(*it)->borrowed_) delete *it;
  }
}

// --- Membership.

void TGroup::InsertView(TView* view, TView* target) {
  if (view == nullptr) return;
  TView* modal = ModalChild();
  // A target that is not a subview here counts as none. The view then goes just behind the modal
  // subview, or in front of everything when nothing is modal.
  if (target == nullptr || target->owner_ != this) target = modal;
  Attach(view, target != nullptr ? IndexOf(target) : children_.size());
  // During a modal run a new view must not take the selection away from the modal one.
  if (view->GetState(sfVisible) && (view->Options & ofSelectable) && modal == nullptr) {
    SetCurrent(view, SelectMode::kNormal);
  }
  if (view->owner_ == this) view->DrawView();
}

void TGroup::Attach(TView* view, std::size_t index) {
  if (view->Options & ofCenterX) view->origin_.X = (Size().X - view->size_.X) / 2;
  if (view->Options & ofCenterY) view->origin_.Y = (Size().Y - view->size_.Y) / 2;
  // InsertOrigin has the last word on the position, after centring: a view 30 wide in a group 80
  // wide arrives here with X = 25.
  view->origin_ = view->InsertOrigin(Size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), view);
  // The owner is set before the state changes below, so a view reacting to them already finds
  // itself in the group.
  view->owner_ = this;
  ++generation_;
  if (GetState(sfActive)) view->SetState(sfActive, true);
  if (view->GetState(sfVisible) && Exposed()) view->SetState(sfExposed, true);
}

std::unique_ptr<TView> TGroup::Delete(TView* view) {
  if (view == nullptr || view->owner_ != this) return nullptr;
  bool wasExposed = view->Exposed();
  // The selection moves on while the view is still a member, so it is told that it loses focus and
  // selection.
  if (current_ == view) SetCurrent(FrontmostSelectable(view), SelectMode::kNormal);
  // A callback above may have taken it out already.
  if (view->owner_ != this) return nullptr;
  if (wasExposed) view->SetState(sfExposed, false);
  Unlink(view);
  view->owner_ = nullptr;
  if (wasExposed && Exposed()) DrawView();
  // A borrowed view already has an owner in its caller. Otherwise ownership passes to the result,
  // and ignoring that destroys the view.
  if (view->borrowed_) return nullptr;
  return std::unique_ptr<TView>(view);
}

void TGroup::ForgetDestroyed(TView* view) {
  bool wasExposed = view->Exposed();
  Unlink(view);
  view->owner_ = nullptr;
  if (current_ == view) {
    // Cleared before SetCurrent, which would otherwise send state changes to the view being
    // forgotten. Delete, by contrast, does notify its view.
    current_ = nullptr;
    SetCurrent(FrontmostSelectable(), SelectMode::kNormal);
  }
  if (wasExposed && Exposed()) DrawView();
}

void TGroup::Unlink(TView* view) {
  std::size_t index = IndexOf(view);
  if (index < children_.size()) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  ++generation_;
}

// Gives children_.size() when the view is not found. It compares addresses without following them,
// so it may be asked about a view that no longer exists.
std::size_t TGroup::IndexOf(const TView* view) const {
  return static_cast<std::size_t>(std::find(children_.begin(), children_.end(), view) - children_.begin());
}

TView* TGroup::ModalChild() const {
  return current_ != nullptr && current_->GetState(sfModal) ? current_ : nullptr;
}

// --- Selection and focus.

void TGroup::SetCurrent(TView* view, SelectMode mode) {
  if (current_ == view) return;
  TView* old = current_;
  // The group's own idea changes first, so views that react to the callbacks below
  // (even by inserting or selecting views) see a consistent group.
  current_ = view;
  bool focused = GetState(sfFocused);
  if (old != nullptr && old->owner_ == this) {
    // Focus is taken away before selection, and given after it below, so a view is not left
    // focused but unselected. kEnter leaves the old view selected for the length of a modal run;
    // kLeave is its counterpart and does not select that view again.
    if (focused) old->SetState(sfFocused, false);
    if (mode != SelectMode::kEnter) old->SetState(sfSelected, false);
  }
  // A callback may have selected another view; that nested call has then finished the work, and
  // going on would leave two views selected.
  if (view == nullptr || current_ != view) return;
  if (mode != SelectMode::kLeave) view->SetState(sfSelected, true);
  if (focused && current_ == view) view->SetState(sfFocused, true);
}

TView* TGroup::FrontmostSelectable(const TView* except) const {
  return FirstThat([except](const TView* view) { return view != except && CanTakeFocus(view); });
}

TView* TGroup::FindNext(bool backwards) const {
  if (children_.empty()) return nullptr;
  std::size_t count = children_.size();
  // Without a current view the walk starts one step outside, so the first candidate is index 0
  // forwards and the last index backwards. With four subviews and current 1, forwards tries 2, 3,
  // 0 and backwards 0, 3, 2.
  std::size_t start = current_ != nullptr ? IndexOf(current_) : (backwards ? 0 : count - 1);
  for (std::size_t step = 1; step <= count; ++step) {
    std::size_t index = backwards ? (start + count - step % count) % count : (start + step) % count;
    TView* view = children_[index];
    if (view == current_) break;
    if (CanTakeFocus(view)) return view;
  }
  return nullptr;
}

void TGroup::SelectNext(bool backwards) {
  if (TView* next = FindNext(backwards)) next->Select();
}

bool TGroup::FocusNext(bool backwards) {
  TView* next = FindNext(backwards);
  // Having no other view to go to counts as success; false means that the next view's Focus
  // failed.
  return next == nullptr || next->Focus();
}

// --- Modal runs.

std::uint16_t TGroup::Execute() {
  do {
    // Zero means "still running", so a command of 0 cannot end a run. When Valid refuses the
    // command, the outer loop resets this and the run goes on.
    endState_ = 0;
    do {
      TEvent event;
      GetEvent(event);
      DispatchScope scope;
      HandleEvent(event);
    } while (endState_ == 0);
  } while (!Valid(endState_));
  return endState_;
}

std::uint16_t TGroup::ExecView(TView* view) {
  // A view that belongs to another group is refused with cmCancel, before anything is changed.
  if (view == nullptr || (view->owner_ != nullptr && view->owner_ != this)) return cmCancel;
  // Restores everything on the way out, also when an exception (a fatal database
  // error) leaves the run, so the caller's ownership of the view stays intact.
  struct Restore {
    TGroup* group;
    TView* view;
    std::uint16_t options;
    TView* current;
    std::uint64_t currentSerial;
    TCommandSet commands;
    bool inserted;
    ~Restore() {
      // The earlier current view may have been destroyed during the run. It is looked up by
      // address first and only then followed for its serial, which exposes a new view at the same
      // address.
      TView* back = current != nullptr && group->IndexOf(current) < group->children_.size() &&
                            current->serial_ == currentSerial
                        ? current
                        : group->FrontmostSelectable(view);
      // The earlier view kept its selected state through kEnter, so kLeave only gives it back the
      // focus; a substitute needs the full kNormal change. Doing this before Delete keeps Delete
      // from choosing a successor of its own.
      group->SetCurrent(back, back == current ? SelectMode::kLeave : SelectMode::kNormal);
      if (inserted) group->Delete(view);
      // Reset only after Delete, which looks at this flag: without it, Delete would return an
      // owning pointer, and dropping that would destroy the caller's view.
      view->borrowed_ = false;
      view->SetState(sfModal, false);
      view->Options = options;
      SetCommands(commands);
    }
  };
  Restore restore{this,
                  view,
                  view->Options,
                  current_,
                  current_ != nullptr ? current_->serial_ : 0,
                  GetCommands(),
                  view->owner_ == nullptr};
  if (restore.inserted) {
    view->borrowed_ = true;
    // In front of everything, even of a view that runs modally already (nested runs).
    Attach(view, children_.size());
  }
  // Keeps the modal view out of CanTakeFocus, so searches for a selectable view pass over it;
  // Restore puts the options back.
  view->Options &= static_cast<std::uint16_t>(~ofSelectable);
  // Set before SetCurrent, so that a callback inserting a view already finds a modal subview and
  // places the new one behind it.
  view->SetState(sfModal, true);
  SetCurrent(view, SelectMode::kEnter);
  view->DrawView();
  return view->Execute();
}

void TGroup::EndModal(std::uint16_t command) {
  if (GetState(sfModal)) {
    // Only noted here: Execute's inner loop sees it once the current event has been handled.
    endState_ = command;
  } else {
    TView::EndModal(command);
  }
}

// --- Drawing.

bool TGroup::CoveredInFront(const TView* child, TPoint local) const {
  // Later subviews lie in front, so the search starts just after the child. A shadow counts as
  // cover too, or drawing the child would overwrite the darkened cells.
  for (std::size_t index = IndexOf(child) + 1; index < children_.size(); ++index) {
    const TView* view = children_[index];
    if (!view->GetState(sfVisible)) continue;
    TRect bounds = view->GetBounds();
    if (bounds.Contains(local)) return true;
    if (view->GetState(sfShadow)) {
      TRect right;
      TRect below;
      ShadowStrips(bounds, right, below);
      if (right.Contains(local) || below.Contains(local)) return true;
    }
  }
  return false;
}

void TGroup::DarkenShadow(const TView* child) {
  TProgram* program = TProgram::Application;
  if (program == nullptr || !program->Screen().Composing()) return;
  TRect clip = ClipRect();
  TPoint offset = MakeGlobal({0, 0});
  TRect right;
  TRect below;
  ShadowStrips(child->GetBounds(), right, below);
  for (TRect strip : {right, below}) {
    // The strips are in the group's coordinates, while the clip rectangle and the screen use
    // global ones, so they are moved before being cut.
    strip.Move(offset.X, offset.Y);
    strip.Intersect(clip);
    program->Screen().SetAttributes(strip, ShadowAttribute());
  }
}

void TGroup::Draw() {
  // By index: a Draw has no business changing the group, but must not break it.
  for (std::size_t index = 0; index < children_.size(); ++index) {
    TView* child = children_[index];
    if (!child->GetState(sfVisible)) continue;
    child->Draw();
    // Darkened right after its view is drawn, so the shadow falls on what lies behind, and views
    // further in front still paint over it.
    if (child->GetState(sfShadow)) DarkenShadow(child);
  }
}

// --- Events.

TGroup::Snapshot TGroup::TakeSnapshot() const {
  Snapshot snapshot;
  snapshot.Generation = generation_;
  snapshot.Views.reserve(children_.size());
  for (TView* child : children_) snapshot.Views.emplace_back(child, child->serial_);
  return snapshot;
}

TView* TGroup::StillHere(const Snapshot& snapshot, std::size_t index) const {
  auto [view, serial] = snapshot.Views[index];
  // An unchanged generation means no view came or went since the snapshot, so the search can be
  // skipped.
  if (snapshot.Generation == generation_) return view;
  // Only a pointer found among the subviews may be followed; the serial tells it
  // from a newer view that took a freed one's address.
  if (IndexOf(view) == children_.size() || view->serial_ != serial) return nullptr;
  return view;
}

void TGroup::Deliver(TView* view, TEvent& event) {
  if (view == nullptr || event.What == evNothing) return;
  // A disabled view misses mouse and keyboard events but still receives broadcasts.
  if (view->GetState(sfDisabled) && (event.What & (kPositionalEvents | kFocusedEvents))) return;
  if (Phase == DispatchPhase::kPreProcess && (view->Options & ofPreProcess) == 0) return;
  if (Phase == DispatchPhase::kPostProcess && (view->Options & ofPostProcess) == 0) return;
  if (event.What & view->EventMask) view->HandleEvent(event);
}

void TGroup::DeliverToAll(TEvent& event) {
  Snapshot snapshot = TakeSnapshot();
  // Runs from the frontmost view to the back and stops as soon as a view has cleared the event.
  for (std::size_t i = snapshot.Views.size(); i-- > 0 && event.What != evNothing;) {
    Deliver(StillHere(snapshot, i), event);
  }
}

void TGroup::HandleEvent(TEvent& event) {
  DispatchScope scope;
  TView::HandleEvent(event);
  DispatchPhase outerPhase = Phase;
  if (event.What & kFocusedEvents) {
    Phase = DispatchPhase::kPreProcess;
    DeliverToAll(event);
    Phase = DispatchPhase::kFocused;
    Deliver(current_, event);
    Phase = DispatchPhase::kPostProcess;
    DeliverToAll(event);
  } else {
    // Outside the pre- and post-process phases Deliver ignores those two options, so broadcasts
    // reach views that have neither.
    Phase = DispatchPhase::kFocused;
    if (event.What & kPositionalEvents) {
      TPoint where = event.Where;
      // One view at most gets a mouse event. If it is disabled, the event is not offered to the
      // views behind it.
      Deliver(FirstThat([where](const TView* view) {
                return view->GetState(sfVisible) && view->MouseInView(where);
              }),
              event);
    } else {
      DeliverToAll(event);
    }
  }
  // Put back because this call may be nested in a delivery that is still in the middle of its own
  // phase.
  Phase = outerPhase;
}

void TGroup::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  std::uint16_t passedOn = flags & (sfActive | sfDragging);
  if (passedOn != 0) {
    ForEach([passedOn, enable](TView* view) { view->SetState(passedOn, enable); });
  }
  if ((flags & sfFocused) && current_ != nullptr) current_->SetState(sfFocused, enable);
  if (flags & sfExposed) {
    ForEach([enable](TView* view) {
      // Exposure is given to visible subviews only, but taken from hidden ones as well, so none
      // keeps a stale flag.
      if (view->GetState(sfVisible) || !enable) view->SetState(sfExposed, enable);
    });
  }
}

bool TGroup::Valid(std::uint16_t command) {
  // Moving the focus away concerns the current view alone, and only if it asked for validation;
  // for other commands the first refusal decides.
  if (command == cmReleasedFocus) {
    return current_ == nullptr || (current_->Options & ofValidate) == 0 || current_->Valid(command);
  }
  Snapshot snapshot = TakeSnapshot();
  for (std::size_t i = 0; i < snapshot.Views.size(); ++i) {
    TView* view = StillHere(snapshot, i);
    if (view != nullptr && !view->Valid(command)) return false;
  }
  return true;
}

std::uint16_t TGroup::GetHelpCtx() const {
  std::uint16_t context = current_ != nullptr ? current_->GetHelpCtx() : hcNone;
  return context != hcNone ? context : TView::GetHelpCtx();
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Kept from before the change, because subviews adjust by the difference. A mere move leaves the
  // size equal and they need no change.
  TPoint oldSize = Size();
  TView::ChangeBounds(bounds);
  if (Size() == oldSize) return;
  ForEach([oldSize](TView* view) { view->FollowOwner(oldSize); });
}

// --- Data transfer.

std::size_t TGroup::DataSize() const {
  // The record is the subviews' data laid end to end: sizes 4, 0 and 2 make 6 bytes, at offsets 0,
  // 4 and 4. Reordering subviews therefore changes the layout.
  std::size_t size = 0;
  for (const TView* child : children_) size += child->DataSize();
  return size;
}

void TGroup::GetData(void* record) {
  // The caller's record must have room for DataSize() bytes; nothing here checks it.
  auto* bytes = static_cast<unsigned char*>(record);
  ForEach([&bytes](TView* view) {
    view->GetData(bytes);
    bytes += view->DataSize();
  });
}

void TGroup::SetData(const void* record) {
  // Walks the subviews exactly as GetData does, so a record filled by one can be read by the other
  // as long as the subviews and their sizes stay the same.
  const auto* bytes = static_cast<const unsigned char*>(record);
  ForEach([&bytes](TView* view) {
    view->SetData(bytes);
    bytes += view->DataSize();
  });
}
