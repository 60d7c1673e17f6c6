// The help window: THelpViewer shows one topic of a help file (help_file.h) wrapped
// to its width, with cross-references to move between and follow and a way back;
// THelpWindow is the resizable window around it that the program runs modally when
// F1 is pressed, in the help entries 128-135 of the application palette.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/help_file.h"
#include "framework/help_topic.h"
#include "framework/scroller.h"
#include "framework/window.h"

// The help window's palette: the application palette's entries 128-135 (frame
// passive, frame active, frame icons, scroll bar page, scroll bar arrows, text,
// cross-reference, selected cross-reference), which the program appends to its own.
inline constexpr TPalette kHelpWindowPalette{128, 129, 130, 131, 132, 133, 134, 135};
// The viewer's colours in its window: text, cross-reference, selected cross-reference.
inline constexpr TPalette kHelpViewerPalette{6, 7, 8};

class THelpViewer : public TScroller {
 public:
  // A viewer on `bounds` showing the topic of `context` from `file` (which must
  // outlive it), or a plain "no help" topic when the file has none for it. The
  // first cross-reference is selected.
  THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, const THelpFile& file,
              std::uint16_t context);

  // Shows the topic of `context` from the top, remembering the one shown so far
  // (with its scroll position and selection) for GoBack.
  void SwitchToTopic(std::uint16_t context);
  // Goes back to the topic shown before the last SwitchToTopic; false when there is
  // none.
  bool GoBack();

  std::uint16_t Context() const { return context_; }
  // The number of the selected cross-reference in reading order; -1 when the topic
  // has none.
  int SelectedRef() const { return selected_; }
  const HelpLayout& Layout() const { return layout_; }

  // The visible part of the layout: text in colour 1, cross-references in 2, the
  // selected one in 3.
  void Draw() override;
  // Tab and Shift-Tab select the next and previous cross-reference (scrolling it
  // into view), Enter follows the selected one, Backspace and Alt-F1 go back. A
  // click selects the cross-reference under the mouse and a double click follows
  // it; the wheel scrolls three lines. The arrow and page keys are the scroll bars'.
  void HandleEvent(TEvent& event) override;
  // Lays the topic out again for the new width at the scroll position the reader
  // last chose (as far as the new layout reaches), keeping the selected
  // cross-reference in view if it was; so a round trip of sizes shows the same.
  void ChangeBounds(const TRect& bounds) override;
  const TPalette& GetPalette() const override { return kHelpViewerPalette; }

 private:
  struct Visit {
    std::uint16_t Context;
    TPoint Delta;
    int Selected;
  };

  void Load(std::uint16_t context);
  void Relayout();
  void Select(int ref);
  // Scrolls so that the first piece of reference `ref` is in view.
  void ShowRef(int ref);
  // The scroll position nearest to the present one that shows the first piece of
  // reference `ref` (the present one when it is in view, or when there is no such
  // reference).
  TPoint DeltaShowing(int ref) const;
  void ScrollToDelta(TPoint delta);
  // The reference with a piece at the viewer's local cell `where`; -1 for none.
  int RefAt(TPoint where) const;

  const THelpFile& file_;
  std::uint16_t context_ = 0;
  const HelpTopic* topic_ = nullptr;
  HelpLayout layout_;
  int selected_ = -1;
  std::vector<Visit> history_;
  // Notes the scroll position as the reader's choice, unless a change of bounds
  // (not the reader) is scrolling.
  void NoteReaderPosition();

  // The scroll position the reader chose last, whether the selected cross-reference
  // was in view there, and whether a change of bounds is under way.
  TPoint readerDelta_;
  bool readerSawSelection_ = false;
  bool changingBounds_ = false;
};

class THelpWindow : public TWindow {
 public:
  // A help window, 72 x 20 and centred when inserted, titled "Help", showing the
  // topic of `context`. It owns `file`, so disposing of the window closes the help
  // file.
  THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context);

  // Esc closes the window (ending its modal run with cmCancel).
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override { return kHelpWindowPalette; }

  THelpViewer* Viewer = nullptr;

 private:
  std::unique_ptr<THelpFile> file_;
};
