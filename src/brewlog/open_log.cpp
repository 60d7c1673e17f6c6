/*
 * Opens log windows in two steps: BuildLogList fills the shared LogList, then PickLogEntry runs
 * the dialog and hands an identifier to OpenLogWindow. The build has to come first, since the
 * count test and the dialog both read that list. The dialog's record lands in the shared SelLog
 * and replaces the previous choice.
 */
#include "brewlog/open_log.h"

#include <memory>
#include <optional>

#include "app/window_numbers.h"
#include "brewlog/log_list.h"
#include "brewlog/log_window.h"
#include "framework/desktop.h"
#include "framework/program.h"

namespace {

// Runs the log selection dialog over LogList; the identifier of the entry picked
// (0 for the new-entry line), or none when cancelled.
std::optional<std::int32_t> PickLogEntry() {
  auto dialog = TProgram::Application->ValidView(LogDialog());
  if (!dialog) return std::nullopt;
  std::uint16_t command = TProgram::Application->Desktop->ExecView(dialog.get());
  if (command == cmCancel) return std::nullopt;
  dialog->GetData(&SelLog);
  // The dialog can end with a command other than cmCancel while its record holds no item, so the
  // pointer is tested before the cast, which itself is unchecked and relies on LogList holding
  // TLogRecords items.
  if (SelLog.Item == nullptr) return std::nullopt;
  return static_cast<TLogRecords*>(SelLog.Item)->LogID;
}

}  // namespace

TLogWindow* OpenLogWindow(std::int32_t rcpID, std::int32_t logID) {
  auto window = MakeNumberedWindow<TLogWindow>([rcpID, logID](const TRect& bounds, TWindowTicket ticket) {
    return std::make_unique<TLogWindow>(bounds, "Log Details", std::move(ticket), rcpID, logID);
  });
  if (!window) return nullptr;
  // Loading comes before Insert, which hands ownership to the desktop; the caller gets a borrowed
  // pointer.
  window->LoadDBFields();
  return TProgram::Application->Desktop->Insert(std::move(window));
}

void OpenRecipeLog(std::int32_t recipeID) {
  BuildLogList(recipeID);
  std::int32_t logID = 0;
  if (LogList->GetCount() > 0) {
    std::optional<std::int32_t> picked = PickLogEntry();
    if (!picked) return;
    logID = *picked;
  }
  OpenLogWindow(recipeID, logID);
}

void OpenLogFromMenu() {
  BuildLogList(0);
  if (LogList->GetCount() == 0) return;
  if (std::optional<std::int32_t> picked = PickLogEntry()) OpenLogWindow(0, *picked);
}
