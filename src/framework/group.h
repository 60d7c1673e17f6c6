// TGroup: a view that owns other views. It keeps them in Z-order (back to front,
// which is also the tab order: insertion order unless a view is moved to the front),
// knows its current view, routes events to them, paints them, runs a view modally
// and carries validation and data transfer over all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/view.h"

// The dispatch phase of a group's focused events (TGroup::Phase): pre-process views,
// then the current view, then post-process views.
enum class DispatchPhase { kFocused, kPreProcess, kPostProcess };

// How SetCurrent treats the selected state: kNormal moves it, kEnter (a modal run
// starts) leaves the old view selected, kLeave (it ends) leaves the new one as it is.
enum class SelectMode { kNormal, kEnter, kLeave };

class TGroup : public TView {
 public:
  // An empty selectable group; it receives every kind of event so it can pass them
  // on.
  explicit TGroup(const TRect& bounds);
  // Deletes the subviews without selection or state callbacks to them.
  ~TGroup() override;

  // The phase of the focused event being dispatched (read by subviews that act
  // differently in the post-process phase).
  DispatchPhase Phase = DispatchPhase::kFocused;

  // Takes `view` into the group, in front of all others, and returns it. Centring
  // (ofCenterX/Y) is applied here. A visible selectable view becomes the current
  // view, except while the group runs another view modally: then it goes just
  // behind the modal view and does not become current. Redraws at once when the
  // view is on screen.
  template <class V>
  V* Insert(std::unique_ptr<V> view) {
    V* inserted = view.release();
    InsertView(inserted, nullptr);
    return inserted;
  }
  // As Insert, but placed just behind sibling `target`.
  template <class V>
  V* InsertBefore(std::unique_ptr<V> view, TView* target) {
    V* inserted = view.release();
    InsertView(inserted, target);
    return inserted;
  }
  // Takes `view` out of the group (and off the screen, at once) and gives it back
  // to the caller; the frontmost remaining selectable view becomes current if it
  // was. Empty for a view that is not a subview, or that ExecView borrowed.
  std::unique_ptr<TView> Delete(TView* view);

  TView* Current() const { return current_; }
  // Makes `view` (a subview or null) the current view, moving sfSelected as `mode`
  // says and sfFocused when the group is focused.
  void SetCurrent(TView* view, SelectMode mode);
  // Selects the next (or previous) visible, enabled, selectable view in tab order,
  // without validation.
  void SelectNext(bool backwards);
  // Moves the focus as Tab (or Shift-Tab) does: through Focus, so a current view with
  // ofValidate may refuse. Returns whether the focus moved (or had nowhere to go).
  bool FocusNext(bool backwards);

  // Calls `action(view)` for every subview in tab order (back to front). Views
  // inserted or removed by the action are safe: the walk uses a snapshot and skips
  // views that left.
  template <class F>
  void ForEach(F&& action) {
    Snapshot snapshot = TakeSnapshot();
    for (std::size_t i = 0; i < snapshot.Views.size(); ++i) {
      if (TView* view = StillHere(snapshot, i)) action(view);
    }
  }
  // The frontmost subview for which `test(view)` holds; null when none does.
  template <class F>
  TView* FirstThat(F&& test) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      if (test(*it)) return *it;
    }
    return nullptr;
  }
  // The number of subviews.
  std::size_t Count() const { return children_.size(); }

  // Runs the group modally: reads and handles events until EndModal, and ends only
  // when Valid agrees to the ending command. Returns that command.
  std::uint16_t Execute() override;
  // Runs `view` modally on this group and returns its ending command. A view without
  // an owner is inserted for the run (borrowed: the caller keeps it) and removed
  // after; one already in this group stays. The command set is saved and restored,
  // and the selection and focus go back to the view that had them (which stays
  // selected during the run). cmCancel for null or a view of another group.
  std::uint16_t ExecView(TView* view);
  // Ends this group's modal run when it runs modally, else the nearest one above.
  void EndModal(std::uint16_t command) override;

  // Paints the subviews back to front, each shadow right after its view. A subclass
  // may call it and then draw over them.
  void Draw() override;
  // Routes `event`: mouse events to the topmost visible view under the mouse; keys
  // and commands to ofPreProcess views, the current view, then ofPostProcess views;
  // broadcasts to every view front to back until one clears it. Disabled views get
  // only broadcasts; without an enabled current view the group's own override sees
  // the keys.
  void HandleEvent(TEvent& event) override;
  // Passes sfActive and sfDragging to every subview, sfFocused to the current one,
  // and sfExposed to the visible ones.
  void SetState(std::uint16_t flags, bool enable) override;
  // cmReleasedFocus asks the current view (when it has ofValidate); any other
  // command asks every subview in tab order and stops at the first refusal.
  bool Valid(std::uint16_t command) override;
  std::uint16_t GetHelpCtx() const override;
  // Takes `bounds`; when the size changed, each subview takes its CalcBounds for the
  // new size.
  void ChangeBounds(const TRect& bounds) override;
  // The sum of the subviews' sizes; GetData and SetData move each subview's part in
  // tab order.
  std::size_t DataSize() const override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

 protected:
  // Deletes every subview without callbacks (as the destructor does), for a
  // subclass that must free them while its own parts still exist.
  void DeleteAll();
  // The frontmost visible, enabled, selectable subview other than `except`.
  TView* FrontmostSelectable(const TView* except = nullptr) const;

 private:
  friend class TView;

  struct Snapshot {
    std::vector<std::pair<TView*, std::uint64_t>> Views;
    std::uint64_t Generation = 0;
  };

  void InsertView(TView* view, TView* target);
  // Links `view` in at Z-order position `index`, centred as its options ask, with
  // the group's active and exposed states.
  void Attach(TView* view, std::size_t index);
  // A destroyed subview leaves without any call to it.
  void ForgetDestroyed(TView* view);
  void Unlink(TView* view);
  std::size_t IndexOf(const TView* view) const;
  // The subview that runs modally in this group, if any.
  TView* ModalChild() const;
  TView* FindNext(bool backwards) const;
  // Whether a visible subview in front of `child` (or its shadow) covers the point
  // `local` of this group's coordinates.
  bool CoveredInFront(const TView* child, TPoint local) const;
  void DarkenShadow(const TView* child);
  // Delivers `event` to `view` when its state, options and event mask allow it.
  void Deliver(TView* view, TEvent& event);
  // Delivers to every subview front to back, stopping when the event is cleared.
  void DeliverToAll(TEvent& event);

  Snapshot TakeSnapshot() const;
  // The snapshot's view `index` if it is still a subview, else null.
  TView* StillHere(const Snapshot& snapshot, std::size_t index) const;

  std::vector<TView*> children_;  // back to front; owned unless borrowed
  TView* current_ = nullptr;
  std::uint16_t endState_ = 0;
  // Counts changes of children_, so a snapshot can tell it is still accurate.
  std::uint64_t generation_ = 0;
};
