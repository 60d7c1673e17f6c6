// TQuafApp's recipe commands that need no window: new, get and delete recipe, get
// template, open file, the sort order and the filter.
#include <cstdint>
#include <string>

#include "app/help_contexts.h"
#include "app/history.h"
#include "app/quaf_commands.h"
#include "db/kit/kit.h"
#include "db/records.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "recipes/filter_dialog.h"
#include "recipes/recipe_filter.h"
#include "recipes/recipe_list.h"
#include "recipes/recipe_window.h"
#include "recipes/sort_order_dialog.h"
#include "recipes/templates.h"
#include "shell/quaf_app.h"

namespace {

constexpr std::uint8_t kFileHistory = 100;

// A recipe picked from a selection: its identifier and the name its list text
// shows; Id 0 when nothing was picked.
struct RecipePick {
  std::int32_t Id = 0;
  std::string Name;
};

// Runs the selection `dialog` on `desktop` and reads what was picked; UnFilter
// picks nothing and drops the filter.
RecipePick RunSelection(TDesktop& desktop, TSortedListDialog& dialog) {
  const std::uint16_t ended = desktop.ExecView(&dialog);
  // The filter is dropped here, so callers see UnFilter as an ordinary empty pick, just like a
  // cancel.
  if (ended == cmUnFilter) DropFilter();
  if (ended == cmCancel || ended == cmUnFilter) return {};
  const TRcpRecords* entry = PickedRecipe(dialog);
  if (entry == nullptr) return {};
  // Number and name are taken out while the dialog still exists; callers destroy it before they
  // use them.
  return {entry->RcpID, RecipeNameOfListText(entry->RcpName(), SortOrder)};
}

}  // namespace

// The list is built only when it is empty, so a filled one is reused from call to call. A count
// still at zero after BuildList means nothing matched; the filter is then dropped before the
// message.
void TQuafApp::GetRecipe() {
  kit::Select(dbQUAFRCP);
  if (RcpList->GetCount() == 0) BuildList();
  if (RcpList->GetCount() == 0) {
    DropFilter();
    MessageBox("No matching recipes found.", mfError | mfOKButton);
    return;
  }
  auto dialog = ValidView(RecipeDialog());
  if (!dialog) return;
  const RecipePick pick = RunSelection(*Desktop, *dialog);
  dialog.reset();
  if (pick.Id != 0) OpenEditor('S', pick.Name, true, pick.Id);
}

void TQuafApp::DeleteRecipeFromList() {
  auto dialog = ValidView(RecipeDialog());
  if (!dialog) return;
  const RecipePick pick = RunSelection(*Desktop, *dialog);
  dialog.reset();
  if (pick.Id != 0) EraseRecipe(pick.Id, pick.Name);
}

// The list is local and declared before the dialog made from it, so it outlives the dialog on
// every return path. The letter given to OpenEditor tells the source: 'T' here, 'S' in GetRecipe,
// 'F' in OpenFile.
void TQuafApp::GetTemplate() {
  TRcpList templates(20, 5);
  BuildTmplList(templates);
  auto dialog = ValidView(TmplRecipeDialog(templates));
  if (!dialog) return;
  const RecipePick pick = RunSelection(*Desktop, *dialog);
  dialog.reset();
  if (pick.Id != 0) OpenEditor('T', pick.Name, true, pick.Id);
}

void TQuafApp::OpenFile() {
  auto dialog = ValidView(
      std::make_unique<TFileDialog>("*.*", "Open file", "~N~ame", fdOpenButton | fdHelpButton, kFileHistory));
  if (!dialog) return;
  dialog->HelpCtx = hcFFileOpen;
  PathText path;
  if (Desktop->ExecView(dialog.get()) == cmCancel) return;
  dialog->GetData(&path);
  dialog.reset();
  if (!path.View().empty()) OpenEditor('F', path.View(), true);
}

// FilterRec is kept between calls, so the dialog opens with the criteria last accepted; it must
// exist before SetData reads it. Cancel leaves filter and list as they were.
void TQuafApp::Filter() {
  auto dialog = ValidView(FilterDialog());
  if (!dialog) return;
  if (FilterRec == nullptr) FilterRec = std::make_unique<TFilterRec>();
  dialog->SetData(FilterRec.get());
  if (Desktop->ExecView(dialog.get()) == cmCancel) return;
  RecipeFiltered = true;
  // Emptying the list is what makes GetRecipe rebuild it; otherwise it would show the recipes of
  // the earlier filter.
  RcpList->FreeAll();
  dialog->GetData(FilterRec.get());
  dialog.reset();
  GetRecipe();
}

void TQuafApp::ChangeSortOrder() {
  const std::uint16_t before = static_cast<std::uint16_t>(SortOrder);
  auto dialog = ValidView(RcpSortDialog());
  if (!dialog) return;
  std::uint16_t chosen = before;
  dialog->SetData(&chosen);
  if (Desktop->ExecView(dialog.get()) == cmCancel) return;
  dialog->GetData(&chosen);
  dialog.reset();
  // Stored before BuildList runs, and the list is rebuilt only if the choice differs from the old
  // order.
  SortOrder = static_cast<std::int16_t>(chosen);
  if (chosen != before) BuildList();
}
