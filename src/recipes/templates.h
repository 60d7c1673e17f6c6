// Templates: recipes whose names begin with "Template" (exact case). Get Template
// lists them and opens a copy of one as a new, unsaved recipe, so a recipe can be
// written from it and saved under a name of its own; the template stays as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "controls/list_dialog.h"
#include "recipes/recipe_list.h"
#include "recipes/recipe_window.h"

// Whether `name` (a recipe name field as held) is a template's: its first 8
// characters are "Template".
bool IsTemplateName(std::string_view name);
// IsTemplateName of the recipe in the record buffer QUAFRCP: the while test of
// BuildTmplList.
bool Template();

// Fills `list` (emptied first) with the templates of the recipe table, their list
// texts in the sort order in force. The recipe filter does not apply. The current
// work area and the recipe table's order, position and buffer are as they were
// afterwards.
void BuildTmplList(TRcpList& list);

// The template selection over `list` (which it never frees): "Recipe Selection"
// with the type-ahead line and the heading "Name" in either sort order, centred,
// help context hcSelScreens, the list focused.
std::unique_ptr<TSortedListDialog> TmplRecipeDialog(TRcpList& list);

// A recipe window holding a copy of a template: untitled, modified, for a new
// recipe.
class TTemplateWindow : public TRecipeWindow {
 public:
  using TRecipeWindow::TRecipeWindow;

  // The window for template `recipeId` (named `name` in the list): its text loaded
  // as DBGet loads a recipe's, then the window holds an unsaved recipe ("Untitled",
  // no name, identifier 0) and starts modified, so saving it writes a new recipe
  // with the template's text, and closing it asks first. A template that is gone
  // gives "<name> not found." and an empty window.
  static std::unique_ptr<TTemplateWindow> DBGet(const TRect& bounds, std::int32_t recipeId,
                                                std::string_view name, TWindowTicket ticket);
};
