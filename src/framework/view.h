// TView: the base of everything on the screen. A view has bounds in its owner's
// coordinates, state flags, options, a help context and a cursor; it draws itself,
// handles the events routed to it, and takes part in focus, validation and data
// transfer. Groups (group.h) hold views; the program (program.h) holds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/command_set.h"
#include "framework/commands.h"
#include "framework/palette.h"
#include "framework/rect.h"
#include "framework/terminal/event.h"

class TDrawBuffer;
class TGroup;

// State flags (TView::State). Set through SetState, which keeps the screen, the
// focus and the owner informed.
inline constexpr std::uint16_t sfVisible = 0x0001;    // drawn, and takes part in events and focus
inline constexpr std::uint16_t sfCursorVis = 0x0002;  // the cursor shows while the view is focused
inline constexpr std::uint16_t sfCursorIns = 0x0004;  // the cursor is the large block
inline constexpr std::uint16_t sfShadow = 0x0008;     // casts a shadow right and below
inline constexpr std::uint16_t sfActive = 0x0010;     // in the active window (the selected one)
inline constexpr std::uint16_t sfSelected = 0x0020;   // the current view of its owner
inline constexpr std::uint16_t sfFocused = 0x0040;    // selected, and every owner up to the program too
inline constexpr std::uint16_t sfDragging = 0x0080;   // being moved or resized
inline constexpr std::uint16_t sfDisabled = 0x0100;   // receives broadcasts only
inline constexpr std::uint16_t sfModal = 0x0200;      // running modally (ExecView, the program's loop)
inline constexpr std::uint16_t sfExposed = 0x0800;    // visible, in a visible chain up to the program

// Options (TView::Options).
inline constexpr std::uint16_t ofSelectable = 0x0001;   // can become current (by click, Tab, Select)
inline constexpr std::uint16_t ofTopSelect = 0x0002;    // selecting brings it to the front (windows)
inline constexpr std::uint16_t ofFirstClick = 0x0004;   // the click that selects it is also processed
inline constexpr std::uint16_t ofFramed = 0x0008;       // drawn with a frame around it
inline constexpr std::uint16_t ofPreProcess = 0x0010;   // sees focused events before the current view
inline constexpr std::uint16_t ofPostProcess = 0x0020;  // sees focused events the current view left
inline constexpr std::uint16_t ofBuffered = 0x0040;  // accepted for compatibility; every frame is recomposed
inline constexpr std::uint16_t ofTileable = 0x0080;  // arranged by the desktop's tile and cascade
inline constexpr std::uint16_t ofCenterX = 0x0100;   // centred horizontally when inserted
inline constexpr std::uint16_t ofCenterY = 0x0200;   // centred vertically when inserted
inline constexpr std::uint16_t ofCentered = ofCenterX | ofCenterY;
inline constexpr std::uint16_t ofValidate = 0x0400;  // Valid(cmReleasedFocus) is asked before it loses focus

// Grow modes (TView::GrowMode): which edges follow the owner's bottom-right corner
// when the owner changes size.
inline constexpr std::uint8_t gfGrowLoX = 0x01;
inline constexpr std::uint8_t gfGrowLoY = 0x02;
inline constexpr std::uint8_t gfGrowHiX = 0x04;
inline constexpr std::uint8_t gfGrowHiY = 0x08;
inline constexpr std::uint8_t gfGrowAll = 0x0F;
inline constexpr std::uint8_t gfGrowRel = 0x10;  // the chosen edges keep their relative position instead

// Drag modes (TView::DragMode), for moving and resizing by mouse and keys.
inline constexpr std::uint8_t dmDragMove = 0x01;
inline constexpr std::uint8_t dmDragGrow = 0x02;
inline constexpr std::uint8_t dmLimitLoX = 0x10;  // the left edge stays inside the owner
inline constexpr std::uint8_t dmLimitLoY = 0x20;
inline constexpr std::uint8_t dmLimitHiX = 0x40;
inline constexpr std::uint8_t dmLimitHiY = 0x80;
inline constexpr std::uint8_t dmLimitAll = 0xF0;

// Event kinds routed by position (to the topmost view under the mouse) and by focus
// (pre-process views, the focus chain, post-process views).
inline constexpr std::uint16_t kPositionalEvents = evMouse;
inline constexpr std::uint16_t kFocusedEvents = evKeyboard | evCommand;

// The size of the shadow a view with sfShadow casts to its right and below.
inline constexpr TPoint kShadowSize{2, 1};

class TView {
 public:
  // A visible view on `bounds` (owner coordinates) with no options, the default
  // event mask (mouse presses, keys, commands) and no help context.
  explicit TView(const TRect& bounds);
  // A view still inserted in a group leaves it (and the screen) first.
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // --- Fields the program and subclasses set directly.
  std::uint16_t Options = 0;
  std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;
  std::uint8_t GrowMode = 0;
  std::uint8_t DragMode = dmLimitLoY;
  std::uint16_t HelpCtx = hcNone;

  // --- Geometry.
  TPoint Origin() const { return origin_; }
  TPoint Size() const { return size_; }
  // The bounds in the owner's coordinates.
  TRect GetBounds() const { return TRect(origin_, origin_ + size_); }
  // The view's own area: (0, 0) to its size.
  TRect GetExtent() const { return TRect(TPoint{}, size_); }
  // Takes `bounds` (owner coordinates) as they are; a group also lays out its views
  // by their grow modes. Does not redraw (Locate does).
  virtual void ChangeBounds(const TRect& bounds);
  // The smallest and largest size the view accepts: (0, 0) and its owner's size
  // (unbounded without an owner).
  virtual void SizeLimits(TPoint& min, TPoint& max) const;
  // Moves and resizes to `bounds` kept within the size limits, and redraws.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  // Converts between the view's own coordinates and screen coordinates.
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  // Whether the screen cell `global` lies inside the view's bounds.
  bool MouseInView(TPoint global) const;

  // --- State.
  std::uint16_t State() const { return state_; }
  // Whether every flag of `flags` is set.
  bool GetState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  // Sets or clears `flags`. Showing or hiding redraws the screen at once and keeps
  // the owner's current view among its visible views; a focus change sends
  // cmReceivedFocus or cmReleasedFocus to the owner with this view as information.
  // Overrides call the inherited one first.
  virtual void SetState(std::uint16_t flags, bool enable);
  void Show() { SetState(sfVisible, true); }
  void Hide() { SetState(sfVisible, false); }
  bool Exposed() const { return GetState(sfExposed); }
  TGroup* Owner() const { return owner_; }
  // The nearest modal view among this view and its owners; null when none runs.
  TView* TopView();

  // --- Focus.
  // Makes the view its owner's current view (bringing it to the front with
  // ofTopSelect). Does nothing for a view that is hidden or not selectable, or whose
  // owner runs another view modally (then an ofTopSelect view only moves to just
  // behind the modal one). Does not validate the view that loses the selection.
  void Select();
  // Selects the view and its owners as a user's move would: the owner's current
  // view, if it has ofValidate, is asked Valid(cmReleasedFocus) first and a refusal
  // keeps the focus there. Returns whether the view is now selected.
  bool Focus();
  // Puts the view in front of all its siblings.
  void MakeFirst() { PutInFrontOf(nullptr); }
  // Moves the view to just in front of sibling `target` (to the very front for
  // null), and redraws. The current view does not change.
  void PutInFrontOf(TView* target);

  // --- Cursor (shown only while the view is focused, see TProgram::Flush).
  TPoint Cursor() const { return cursor_; }
  void SetCursor(int x, int y) { cursor_ = {x, y}; }
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  // The underline cursor, and the block cursor (sfCursorIns).
  void NormalCursor() { SetState(sfCursorIns, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }

  // --- Drawing.
  // Paints the whole extent through the Write operations. Called back to front
  // while the program recomposes the screen. The default fills it with blanks in
  // colour 1.
  virtual void Draw();
  // Recomposes the screen and shows it at once, when the view is exposed.
  void DrawView();
  // The view's palette: entries into its owner's palette. The default is empty (the
  // view uses its owner's colours as they are).
  virtual const TPalette& GetPalette() const;
  // The attribute of colour index `index` after the palettes of the view and its
  // owners; kErrorAttribute for 0 or an index a palette does not have.
  std::uint8_t MapColor(std::uint8_t index) const;
  // Two colour indexes at once: the low byte's attribute in the low byte, the high
  // byte's in the high byte (for MoveCStr).
  std::uint16_t GetColor(std::uint16_t indexes) const;
  // Writes `h` rows of `w` cells at (x, y): row r is cells [r * w, r * w + w) of
  // `buffer`. Writes are clipped to the view and its owners. Made while the screen
  // is recomposed they paint the frame; made at other times they go straight to
  // the screen where no view in front covers it, and last until the next frame.
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer);
  // Writes the first `w` cells of `buffer` on each of `h` rows from (x, y).
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  // Writes `text` at (x, y) in colour index `color`.
  void WriteStr(int x, int y, std::string_view text, std::uint8_t color);
  // Writes `count` times `ch` at (x, y) in colour index `color`.
  void WriteChar(int x, int y, char ch, std::uint8_t color, int count);

  // --- Events.
  // Handles an event routed to the view. The default: a mouse press on a
  // selectable view that is not selected focuses it (Focus) and is used up, unless
  // the view has ofFirstClick and took the focus. Overrides call it first.
  virtual void HandleEvent(TEvent& event);
  // The next event, through the owner chain to the program (every modal loop
  // reads this way).
  virtual void GetEvent(TEvent& event);
  // Posts `event`: it is returned by a later GetEvent before any new input, in the
  // order posted.
  virtual void PutEvent(const TEvent& event);
  // Marks `event` handled: What becomes evNothing and InfoPtr this view.
  void ClearEvent(TEvent& event);
  // Mouse tracking while a button is held: reads events until one of the kinds in
  // `mask` (for example evMouseMove | evMouseAuto) or the button's release. Returns
  // false on the release (then `event` is the evMouseUp).
  bool MouseEvent(TEvent& event, std::uint16_t mask);
  // Runs the view modally until EndModal; returns the ending command. A plain view
  // cannot run modally and returns cmCancel.
  virtual std::uint16_t Execute();
  // Ends the nearest modal run (TopView) with `command`.
  virtual void EndModal(std::uint16_t command);
  // Whether the view agrees to `command`: cmValid after construction (ValidView),
  // cmReleasedFocus before losing the focus, the ending command of a modal run,
  // cmQuit before the program ends. The default agrees.
  virtual bool Valid(std::uint16_t command);
  // The help context of the view; a group answers its current view's unless that
  // is hcNone.
  virtual std::uint16_t GetHelpCtx() const;

  // --- Data transfer (dialog records: bytes in control order).
  virtual std::size_t DataSize() const;
  // Copy DataSize() bytes to or from `record`. The defaults move nothing.
  virtual void GetData(void* record);
  virtual void SetData(const void* record);

  // --- The program-wide command set. A change is broadcast as cmCommandSetChanged
  // before the next event is read.
  static bool CommandEnabled(std::uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);

  // --- Lifetime.
  // Removes `view` from its group and deletes it: at once, or, while an event is
  // being dispatched, once the dispatch has finished (so a window may close itself
  // from its own HandleEvent). A view that is in no group, or that ExecView borrowed,
  // is left alone: whoever holds it owns it.
  static void Destroy(TView* view);

  // Marks event dispatch under way for the scope's lifetime. Views destroyed
  // meanwhile are deleted when the outermost scope ends.
  class DispatchScope {
   public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
  };

 protected:
  // Whether the screen cell `global` is hidden by a view in front of this view or of
  // one of its owners.
  bool IsCovered(TPoint global) const;
  // The view's area on the screen after clipping by every owner.
  TRect ClipRect() const;

  // --- Layout when the owner changes size.
  // The bounds the view takes when its owner has become `ownerSize`: Placed() with
  // its edges moved by the grow mode from PlacedOwnerSize() to `ownerSize`, within
  // the size limits; exactly Placed() at PlacedOwnerSize(). Working from the
  // placement rather than from the last result, every owner size gives the same
  // bounds however the owner got there, so a round trip of resizes restores them.
  virtual TRect CalcBounds(TPoint ownerSize) const;
  // The bounds the view was last put at by anyone but its owner's layout (created,
  // inserted, moved, dragged, zoomed), and the owner's size then; CalcBounds works
  // from them.
  TRect Placed() const { return placement_.Bounds; }
  TPoint PlacedOwnerSize() const { return placement_.OwnerSize; }
  // Where the view's top-left corner goes when a group of size `ownerSize` takes it
  // in (after centring, as its options ask). The default keeps it where it is.
  virtual TPoint InsertOrigin(TPoint ownerSize) const;

 private:
  friend class TGroup;
  friend class TProgram;

  // Whether the command set changed since the last call, clearing the mark.
  static bool TakeCommandSetChanged();

  // `bounds` with its size brought within SizeLimits (the top-left corner stays).
  TRect WithinSizeLimits(TRect bounds) const;
  // Lays the view out after its owner changed from `oldOwnerSize` to its present
  // size. Bounds that differ from the last layout's result were set by someone else
  // and become the new placement.
  void FollowOwner(TPoint oldOwnerSize);
  // Writes `count` cells at local (x, y), clipped; see WriteBuf.
  void WriteCells(int x, int y, const ScreenCell* cells, int count);

  TGroup* owner_ = nullptr;
  TPoint origin_;
  TPoint size_;
  TPoint cursor_;
  std::uint16_t state_ = sfVisible;
  // Set while ExecView runs a view it inserted without owning it.
  bool borrowed_ = false;
  // What the owner's layout works from (Placed), and what it made of it last.
  struct Placement {
    TRect Bounds;
    TPoint OwnerSize;
    TRect LaidOut;
    bool Known = false;
  } placement_;
  // Unique over the run: tells a view from a later one at the same address.
  std::uint64_t serial_;
};

// Sends an event of kind `what` (evCommand or evBroadcast) with `command` and `info`
// to `receiver` at once. Returns the InfoPtr of the view that cleared it (the
// answer), or null when nobody did or `receiver` is null.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* info);
