// TQuafApp's command dispatch: the commands that need no window (the recipe ones
// in recipe_dispatch.cpp).
#include <cstring>
#include <string>

#include "app/help_contexts.h"
#include "app/msg_window.h"
#include "app/quaf_commands.h"
#include "brewlog/hop_maintenance.h"
#include "brewlog/open_log.h"
#include "db/kit/kit.h"
#include "db/pack_quaf.h"
#include "framework/calculator.h"
#include "framework/calendar.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/message_box.h"
#include "shell/quaf_app.h"

void TQuafApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmRcpCreate:
      OpenEditor('F', "", true);
      break;
    case cmRcpEdit:
      GetRecipe();
      break;
    case cmFileOpen:
      OpenFile();
      break;
    case cmrcpTemplate:
      GetTemplate();
      break;
    case cmDelete:
      DeleteRecipeFromList();
      break;
    case cmSortOrder:
      ChangeSortOrder();
      break;
    case cmFilter:
      Filter();
      break;
    case cmAbout:
      About();
      break;
    case cmChgDir:
      ChangeDir();
      break;
    case cmDosShell:
      ShellEscape();
      break;
    case cmCalculator:
      InsertTool(std::make_unique<TCalculator>(), hcCalculator);
      break;
    case cmCalendar:
      InsertTool(std::make_unique<TCalendarWindow>(), hcCalendar);
      break;
    case cmShowClip:
      ShowClipboard();
      break;
    case cmTile:
      Desktop->Tile(Desktop->GetExtent());
      break;
    case cmCascade:
      Desktop->Cascade(Desktop->GetExtent());
      break;
    case cmPack:
      Reorganise();
      break;
    case cmExpQRX:
    case cmExpTXT:
    case cmExportBeerXML:
      ExportRecipes(event.Command);
      break;
    case cmImport:
    case cmImportBeerXML:
      ImportRecipes(event.Command);
      break;
    case cmOpenLog:
      OpenLogFromMenu();
      break;
    case cmHopMnt:
      HopDialog();
      break;
    default:
      return;
  }
  ClearEvent(event);
}

void TQuafApp::ShowClipboard() {
  if (ClipWindow == nullptr) return;
  // A hidden view cannot be selected: it is shown first.
  ClipWindow->Show();
  ClipWindow->Select();
}

void TQuafApp::InsertTool(std::unique_ptr<TView> window, std::uint16_t helpCtx) {
  window->HelpCtx = helpCtx;
  auto valid = ValidView(std::move(window));
  if (!valid) return;
  // Inserted while a dialog runs modally (a date line asks for the calendar), the
  // window would lie behind the dialog, out of reach: it runs modally over it.
  TView* current = Desktop->Current();
  if (current != nullptr && current->GetState(sfModal)) {
    Desktop->ExecView(valid.get());
  } else {
    Desktop->Insert(std::move(valid));
  }
}

void TQuafApp::Reorganise() {
  ShowMessage(*Desktop, "Reorganizing QUAF database...");
  PackQUAF();
  RemoveMessage();
}

void TQuafApp::ShellEscape() {
  // Whoever looks at the tables from the shell sees their record counts as they are.
  kit::FlushDatabases();
  InterpreterRun run = DosShell(std::string(kShellEscapeHint));
  if (!run.Started) {
    MessageBox("Cannot run the command shell: " + std::string(std::strerror(run.Error)) + ".",
               mfError | mfOKButton);
  }
}
