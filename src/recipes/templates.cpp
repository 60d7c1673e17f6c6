/*
 * Finds recipes by the start of their names, lists them, and turns a loaded one into an unsaved
 * copy. One prefix constant serves both the index search and the test that ends the walk.
 */
#include "recipes/templates.h"

#include "app/help_contexts.h"
#include "db/kit/kit.h"
#include "db/records.h"
#include "db/walk_guard.h"

namespace {

constexpr std::string_view kTemplatePrefix = "Template";

}  // namespace

bool IsTemplateName(std::string_view name) {
  return name.starts_with(kTemplatePrefix);
}

bool Template() {
  return IsTemplateName(QUAFRCP._NAM_RCP.View());
}

void BuildTmplList(TRcpList& list) {
  list.FreeAll();
  WalkGuard guard(dbQUAFRCP);
  kit::Select(dbQUAFRCP);
  kit::GoTop();
  kit::Set_Order_To(ixRCPNAM);
  kit::Find(kTemplatePrefix);
  if (!kit::Found) return;
  // Names sharing the prefix lie together in ixRCPNAM, so the walk ends at the first one that
  // fails the test.
  kit::Set_While_To(Template);
  for (; !kit::dEOF(); kit::Skip(1)) list.AddEntry(QUAFRCP._ID_RCP, LBString());
  // The test would otherwise stay in force and cut short later walks.
  kit::Set_While_To();
}

std::unique_ptr<TSortedListDialog> TmplRecipeDialog(TRcpList& list) {
  TRect bounds(5, 5, 0, 18);
  auto dialog =
      std::make_unique<TSortedListDialog>(bounds, "Recipe Selection", listflags::sfSearch, &list, "Name");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSelScreens;
  return dialog;
}

std::unique_ptr<TTemplateWindow> TTemplateWindow::DBGet(const TRect& bounds, std::int32_t recipeId,
                                                        std::string_view name, TWindowTicket ticket) {
  auto window = std::make_unique<TTemplateWindow>(bounds, std::string(), std::move(ticket));
  if (!window->LoadRecipe(recipeId, name)) return window;
  // Clearing the name and identifier cuts the tie to the template, so saving writes a new recipe.
  window->RecipeName = "";
  window->QUAFRcpID = 0;
  window->SetIndicator();
  return window;
}
