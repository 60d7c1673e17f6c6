/*
 * Runs the application from start to orderly end. The constructor sets up the screen, database,
 * lists and clipboard in that order; Session then reads the history, builds the recipe list and
 * enters the event loop, and Done saves and closes. Events pass through GetEvent, which also turns
 * noted signals into exceptions and serves the help key. FreeAll is shared by the failed
 * constructor, Done and the destructor, with done_ keeping the last two from both running it.
 */
#include "shell/quaf_app.h"

#include <fstream>
#include <stdexcept>

#include "app/editor_dialogs.h"
#include "app/help_contexts.h"
#include "app/history.h"
#include "app/pick_lists.h"
#include "app/window_commands.h"
#include "app/window_numbers.h"
#include "brewlog/log_list.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "framework/chdir_dialog.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/help_window.h"
#include "framework/menu_bar.h"
#include "framework/message_box.h"
#include "framework/status_line.h"
#include "recipes/recipe_filter.h"
#include "recipes/recipe_list.h"
#include "recipes/recipe_window.h"
#include "recipes/templates.h"
#include "shell/about_box.h"
#include "shell/quaf_menus.h"
#include "shell/quaf_palette.h"
#include "shell/shutdown_signals.h"

TQuafApp* QuafApp = nullptr;
TEditWindow* ClipWindow = nullptr;

TQuafApp::TQuafApp(Terminal& terminal) : TApplication(terminal) {
  QuafApp = this;
  // A constructor that throws gets no destructor call, so the handler must free whatever was made
  // before passing the error on.
  try {
    Initialize();
    CreateWindowNumberPool();
    OpenQUAF();
    CreatePickLists();
    // RecCount counts the selected work area, so the recipe table must be selected first.
    kit::Select(dbQUAFRCP);
    CreateRecipeList(kit::RecCount());
    CreateLogList();
    DisableWindowDependentCommands();
    TEditor::EditorDialog = DoEditDialog;
    ClipWindow = OpenEditor('C', "", false);
    if (ClipWindow != nullptr) {
      TEditor::Clipboard = ClipWindow->Editor;
      TEditor::Clipboard->SetCanUndo(false);
    }
  } catch (...) {
    FreeAll();
    QuafApp = nullptr;
    throw;
  }
}

TQuafApp::~TQuafApp() {
  if (!done_) FreeAll();
  QuafApp = nullptr;
}

void TQuafApp::FreeAll() {
  // The windows go first, while the lists and the number pool behind them still exist.
  CloseAllViews();
  DropFilter();
  FreeRecipeList();
  FreeLogList();
  FreePickLists();
  FreeWindowNumberPool();
  TEditor::EditorDialog = DefEditorDialog;
}

void TQuafApp::Session() {
  // Read before BuildList, because the history file holds the sort order that the list follows.
  if (std::string problem = GetHistory(); !problem.empty()) MessageBox(problem, mfError | mfOKButton);
  BuildList();
  About();
  Run();
}

void TQuafApp::Done(bool bySignal) {
  if (done_) return;
  done_ = true;
  // Saved while the views still exist, since a failure may need an error box.
  if (std::string problem = SaveHistory(); !problem.empty()) ReportAtShutDown(problem, bySignal);
  FreeAll();
  CloseQUAF();
}

void TQuafApp::ReportAtShutDown(const std::string& problem, bool bySignal) {
  if (!bySignal) {
    try {
      MessageBox(problem, mfError | mfOKButton);
      return;
    } catch (const ShutdownRequest& request) {
      // The signal arrived while the box was waiting; it is noted here, and the problem then goes
      // to LateNotices below.
      ShutdownSignal = request.Signal;
    }
  }
  LateNotices.push_back(problem);
}

void TQuafApp::CloseAllViews() {
  // Nulled before DeleteAll destroys the window, so that no code run by the destructors finds a
  // stale pointer here.
  ClipWindow = nullptr;
  DeleteAll();
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
}

void TQuafApp::GetEvent(TEvent& event) {
  try {
    TApplication::GetEvent(event);
  } catch (const std::runtime_error&) {
    // A hang-up closes the terminal's input, which may be noticed before the signal.
    CheckShutdownSignal();
    throw;
  }
  CheckShutdownSignal();
  // Events are still fetched through here while help is up, so a second cmHelp is passed on
  // untouched as long as helpInUse_ is set.
  if (event.What != evCommand || event.Command != cmHelp || helpInUse_) return;
  helpInUse_ = true;
  // Resets the flag on every way out, including a ShutdownRequest thrown while the help window
  // runs.
  struct InUse {
    bool& flag;
    ~InUse() { flag = false; }
  } inUse{helpInUse_};
  if (ShowHelp(GetHelpCtx())) ClearEvent(event);
}

bool TQuafApp::ShowHelp(std::uint16_t context) {
  std::ifstream stream(QUAFPath + "QUAFHELP.HLP", std::ios::binary);
  auto file = std::make_unique<THelpFile>(stream, kQuafHelpSignature);
  // A file that is missing needs no test of its own: the unopened stream shows up in this status.
  if (file->Status() != HelpFileStatus::kOk) {
    MessageBox("Could not open help file.", mfError | mfOKButton);
    return false;
  }
  if (auto window = ValidView(std::make_unique<THelpWindow>(std::move(file), context))) {
    ExecView(window.get());
  }
  return true;
}

const TPalette& TQuafApp::GetPalette() const {
  return QuafPalette(AppPalette);
}

std::unique_ptr<TView> TQuafApp::InitMenuBar(TRect bounds) {
  bounds.B.Y = bounds.A.Y + 1;
  return std::make_unique<TMenuBar>(bounds, QuafMenu());
}

std::unique_ptr<TView> TQuafApp::InitStatusLine(TRect bounds) {
  bounds.A.Y = bounds.B.Y - 1;
  return std::make_unique<TStatusLine>(bounds, QuafStatusDefs());
}

void TQuafApp::OutOfMemory() {
  MessageBox("Not enough memory for this operation.", mfError | mfOKButton);
}

void TQuafApp::About() {
  auto dialog = ValidView(AboutDialog(QUAFPath));
  if (!dialog) return;
  TRect bounds = dialog->GetBounds();
  // The box ends at column 61 and row 17, so a desktop 60 columns wide centres it, while one of 80
  // by 23 leaves it in place.
  if (bounds.B.X > Desktop->Size().X || bounds.B.Y > Desktop->Size().Y) dialog->Options |= ofCentered;
  Desktop->ExecView(dialog.get());
}

TEditWindow* TQuafApp::OpenEditor(char kind, std::string_view fileName, bool visible, std::int32_t recipeId) {
  std::unique_ptr<TEditWindow> window;
  switch (kind) {
    case 'C':
      window =
          ValidView(std::make_unique<TEditWindow>(TRect(0, 0, 80, 23), std::string(fileName), wnNoNumber));
      break;
    case 'F':
      window = MakeNumberedWindow<TRecipeWindow>([fileName](TRect bounds, TWindowTicket ticket) {
        return std::make_unique<TRecipeWindow>(bounds, std::string(fileName), std::move(ticket));
      });
      break;
    case 'S':
      window = MakeNumberedWindow<TRecipeWindow>([fileName, recipeId](TRect bounds, TWindowTicket ticket) {
        return TRecipeWindow::DBGet(bounds, recipeId, fileName, std::move(ticket));
      });
      break;
    case 'T':
      window = MakeNumberedWindow<TTemplateWindow>([fileName, recipeId](TRect bounds, TWindowTicket ticket) {
        return TTemplateWindow::DBGet(bounds, recipeId, fileName, std::move(ticket));
      });
      break;
    default:
      break;
  }
  if (!window) return nullptr;
  window->HelpCtx = hcEditor;
  if (!visible) window->Hide();
  // The desktop takes ownership; the pointer returned does not keep the window alive.
  return Desktop->Insert(std::move(window));
}

void TQuafApp::ChangeDir() {
  auto dialog = ValidView(std::make_unique<TChDirDialog>(cdHelpButton, 101));
  if (!dialog) return;
  dialog->HelpCtx = hcFChgDir;
  Desktop->ExecView(dialog.get());
}
