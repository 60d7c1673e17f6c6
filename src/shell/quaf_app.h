// TQuafApp: QUAF's application object. It builds the desktop with QUAF's menu bar
// and status line, opens the database, starts the window numbering with the
// window-dependent commands greyed, answers the help key and the commands that need
// no window, and shuts down in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/application.h"

class TEditWindow;

class TQuafApp : public TApplication {
 public:
  // Init: lays out the desktop, menu bar and status line on `terminal`, makes the
  // window-number pool, opens the database (OpenQUAF: tables, memo files and indexes
  // created or rebuilt as needed), disables the window-dependent commands and makes
  // the hidden clipboard window (ClipWindow, whose editor becomes the framework's
  // Clipboard, with undo off). A database failure throws kit::FatalError, with
  // everything made so far freed.
  explicit TQuafApp(Terminal& terminal);
  // Frees what Done has not; never touches the database, so it is safe while a
  // fatal error unwinds.
  ~TQuafApp() override;

  // The run: the About box, then the event loop until cmQuit.
  void Session();
  // The orderly shut-down, once: closes every window (their destructors run), frees
  // the window-number pool and closes the tables (CloseQUAF). Failures follow the
  // kit's error rule.
  void Done();

  // The inherited event input, then: a noted shutdown signal throws
  // ShutdownRequest; cmHelp, unless the help window is already up, opens the help
  // file QUAFPath + "QUAFHELP.HLP" and runs the help window on the focus chain's
  // help context (the event is then cleared), or, when the file is missing,
  // unreadable or damaged, says "Could not open help file." and leaves the event.
  void GetEvent(TEvent& event) override;
  // QuafPalette of the current palette mode (the standard one and the help window's).
  const TPalette& GetPalette() const override;
  // After the inherited handling (so the selected window sees commands first):
  // cmAbout, cmChgDir, cmDosShell, cmCalculator, cmCalendar, cmShowClip, cmTile,
  // cmCascade and cmPack, each cleared.
  void HandleEvent(TEvent& event) override;
  // The menu bar on the top row of `bounds` (QuafMenu).
  std::unique_ptr<TView> InitMenuBar(TRect bounds) override;
  // The status line on the bottom row of `bounds` (QuafStatusDefs).
  std::unique_ptr<TView> InitStatusLine(TRect bounds) override;
  // "Not enough memory for this operation." in an error box.
  void OutOfMemory() override;

  // Runs the About box modally on the desktop; centred instead when the desktop is
  // too small to hold it at its place.
  virtual void About();
  // Creates an editor window of kind `kind` and inserts it into the desktop, with
  // help context hcEditor and hidden unless `visible`; returns it, or null when
  // none was made. "C" is the clipboard window: (0, 0)-(80, 23), no file, no
  // number, not counted in WinCount. The recipe kinds ("F" a file or a new recipe,
  // "S" a recipe by name, "T" a template by name) belong to the recipe windows; like
  // any other letter they make nothing here yet.
  virtual TEditWindow* OpenEditor(char kind, std::string_view fileName, bool visible);
  // Runs the change-directory dialog (with its Help button, history list 101,
  // help context hcFChgDir) modally on the desktop. QUAFPath is not affected.
  virtual void ChangeDir();

 private:
  // The help window on `context`; false when the help file could not be used.
  bool ShowHelp(std::uint16_t context);
  // Packs the four tables with "Reorganizing QUAF database..." on show meanwhile.
  void Reorganise();
  // The shell escape: table headers written, then the command interpreter; an
  // error box when none could be started.
  void ShellEscape();
  // Shows the clipboard window and makes it the selected one; nothing without one.
  void ShowClipboard();
  // Inserts a tools window with help context `helpCtx` when it passes ValidView.
  void InsertTool(std::unique_ptr<TView> window, std::uint16_t helpCtx);
  // Deletes the desktop, status line and menu bar with every window (the clipboard
  // window's too: ClipWindow becomes null).
  void CloseAllViews();

  bool helpInUse_ = false;
  bool done_ = false;
};

// The one application object of the run; null outside it.
extern TQuafApp* QuafApp;

// The clipboard window: made hidden at start, shown by cmShowClip, hidden again when
// closed, alive for the whole run; null when it could not be made (the editors then
// work without a clipboard) and outside a run.
extern TEditWindow* ClipWindow;

// The line the shell escape prints before the command interpreter starts.
inline constexpr std::string_view kShellEscapeHint = "Type exit to return to QUAF.";
