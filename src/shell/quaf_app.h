// TQuafApp: QUAF's application object. It builds the desktop with QUAF's menu bar
// and status line, opens the database, starts the window numbering with the
// window-dependent commands greyed, answers the help key and the commands that need
// no window, and shuts down in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/application.h"

class TEditWindow;

class TQuafApp : public TApplication {
 public:
  // Init: lays out the desktop, menu bar and status line on `terminal`, makes the
  // window-number pool, opens the database (OpenQUAF: tables, memo files and indexes
  // created or rebuilt as needed), makes the three pick lists, the recipe list and
  // the log list (empty), disables the window-dependent commands, installs the editors' dialogs
  // (DoEditDialog) and makes the hidden clipboard window (ClipWindow, whose editor
  // becomes the framework's Clipboard, with undo off). A database failure throws
  // kit::FatalError, with everything made so far freed.
  explicit TQuafApp(Terminal& terminal);
  // Frees what Done has not; never touches the database, so it is safe while a
  // fatal error unwinds.
  ~TQuafApp() override;

  // The run: the history file read (GetHistory; a file that cannot be read is
  // reported in an error box), the recipe list built, the About box, then the event
  // loop until cmQuit.
  void Session();
  // The orderly shut-down, once: writes the history file (SaveHistory), closes every
  // window (their destructors run), frees the recipe list, the pick lists and the
  // window-number pool and closes the tables (CloseQUAF). A history file that could not be saved is
  // reported in an error box, or, `bySignal` (a shutdown without questions), kept
  // in LateNotices for after the screen is left; a shutdown signal arriving while
  // the box waits does the same and is kept in ShutdownSignal. Table failures follow
  // the kit's error rule.
  void Done(bool bySignal = false);

  // What Done could not show on the screen, for the caller to write once the
  // terminal is left.
  std::vector<std::string> LateNotices;
  // A shutdown signal that arrived during Done's questions; 0 when none did.
  int ShutdownSignal = 0;

  // The inherited event input, then: a noted shutdown signal throws
  // ShutdownRequest; cmHelp, unless the help window is already up, opens the help
  // file QUAFPath + "QUAFHELP.HLP" and runs the help window on the focus chain's
  // help context (the event is then cleared), or, when the file is missing,
  // unreadable or damaged, says "Could not open help file." and leaves the event.
  void GetEvent(TEvent& event) override;
  // QuafPalette of the current palette mode (the standard one and the help window's).
  const TPalette& GetPalette() const override;
  // After the inherited handling (so the selected window sees commands first):
  // cmRcpCreate, cmRcpEdit, cmFileOpen, cmrcpTemplate, cmDelete (no recipe window
  // took it), cmSortOrder, cmFilter, cmAbout, cmChgDir, cmDosShell, cmCalculator,
  // cmCalendar, cmShowClip, cmTile, cmCascade, cmPack, cmOpenLog (the log of every
  // recipe), cmHopMnt (hop maintenance), cmExpQRX, cmExpTXT, cmImport,
  // cmImportBeerXML and cmExportBeerXML, each cleared.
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
  // none was made (any other letter makes none). "C" is the clipboard window: (0,
  // 0)-(80, 23), no file, no number, not counted in WinCount. The recipe windows
  // take the next window number, its bounds and their place in WinCount: "F" a new
  // recipe, on the text of file `fileName` (a path of any length) unless that is
  // empty; "S" recipe `recipeId` of the recipe table and "T" a copy of template
  // `recipeId`, `fileName` then being the name the list shows for it.
  virtual TEditWindow* OpenEditor(char kind, std::string_view fileName, bool visible,
                                  std::int32_t recipeId = 0);
  // Runs the change-directory dialog (with its Help button, history list 101,
  // help context hcFChgDir) modally on the desktop. QUAFPath is not affected.
  virtual void ChangeDir();

 private:
  // The help window on `context`; false when the help file could not be used.
  bool ShowHelp(std::uint16_t context);
  // Packs the four tables with "Reorganizing QUAF database..." on show meanwhile.
  void Reorganise();
  // Get Recipe: the recipe list (built first when it is empty, through the filter
  // while one is in force) in the recipe selection, the recipe picked opened in a
  // recipe window; UnFilter there drops the filter. When there is no recipe to
  // list, the filter is dropped and "No matching recipes found." shown.
  void GetRecipe();
  // Delete with no recipe window to take it: the recipe list as it stands in the
  // recipe selection, the recipe picked deleted after its question; UnFilter there
  // drops the filter.
  void DeleteRecipeFromList();
  // Filter: the filter dialog on the criteria of the filter in force (empty ones
  // the first time); OK puts them in force, empties the recipe list and runs Get
  // Recipe on the recipes that match. Cancel changes nothing.
  void Filter();
  // Get Template: the templates in the template selection, a copy of the one picked
  // opened in a template window.
  void GetTemplate();
  // Open File: the file dialog ("Open file"), the file chosen opened as a new
  // recipe.
  void OpenFile();
  // Sort Order: the sort order dialog; a new order rebuilds the recipe list at once.
  void ChangeSortOrder();
  // The export commands (`command` cmExpQRX, cmExpTXT or cmExportBeerXML): the
  // file dialog ("Export To"), the name checked ("Filename must end with .QRX" or
  // ".xml" for an exchange or BeerXML file without that ending), the recipe list
  // built when it is empty, then the export with "Exporting files to <name>..." on
  // show, and its messages.
  void ExportRecipes(std::uint16_t command);
  // The import commands (`command` cmImport or cmImportBeerXML): the file dialog
  // ("Open file"), "<name> not found." for a file that is not there, else the import
  // with "Importing files from <name>..." on show, and its messages.
  void ImportRecipes(std::uint16_t command);
  // The shell escape: table headers written, then the command interpreter; an
  // error box when none could be started.
  void ShellEscape();
  // Shows the clipboard window and makes it the selected one; nothing without one.
  void ShowClipboard();
  // Inserts a tools window with help context `helpCtx` when it passes ValidView;
  // while a dialog runs modally on the desktop the window runs modally over it.
  void InsertTool(std::unique_ptr<TView> window, std::uint16_t helpCtx);
  // Deletes the desktop, status line and menu bar with every window (the clipboard
  // window's too: ClipWindow becomes null).
  void CloseAllViews();
  // CloseAllViews, then drops the recipe filter, frees the recipe list, the pick
  // lists and the window-number pool, and gives the editors their default dialogs
  // back.
  void FreeAll();
  // Shows `problem` in an error box, or keeps it in LateNotices when no box may be
  // shown (`bySignal`) or a shutdown signal ends the box.
  void ReportAtShutDown(const std::string& problem, bool bySignal);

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
