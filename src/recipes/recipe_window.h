// TRecipeWindow: a recipe in a numbered editor window. Its text is the recipe text;
// its details (name, category, method, gravities, batch size, ageing time) are kept
// beside it and edited in the details dialog when the window is saved into the
// recipe table. EraseRecipe deletes a recipe with everything that belongs to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_numbers.h"
#include "framework/edit_window.h"
#include "recipes/recipe_details.h"
#include "text/str.h"

class TRecipeWindow : public TEditWindow {
 public:
  // A window for a new recipe on `bounds`, holding `ticket`'s number and count
  // (MakeNumberedWindow). With an empty `fileName` the text is empty; otherwise it
  // is that file's (a DOS end mark 0x1A at its end left out) and the window starts
  // modified. Auto-indent on; enables QuafCommands.
  TRecipeWindow(const TRect& bounds, std::string fileName, TWindowTicket ticket);

  // A window showing recipe `recipeId` of the recipe table, its text loaded (not
  // modified, nothing to undo, the cursor at the start). When the table has no such
  // recipe, "<name> not found." in an error box and an empty window for a new
  // recipe; `name` is the recipe's name as the list shows it.
  static std::unique_ptr<TRecipeWindow> DBGet(const TRect& bounds, std::int32_t recipeId,
                                              std::string_view name, TWindowTicket ticket);

  // The recipe's name as last loaded or saved (as held, blank-padded); empty for a
  // recipe never saved.
  Str<50> RecipeName;
  // The recipe's details as the details dialog last had them.
  TRcpDetRec RcpDetRec;
  // The identifier of the recipe shown; 0 while the window holds no saved recipe.
  std::int32_t QUAFRcpID = 0;

  // Clear / set the editor's modified flag (the indicator shows it at once).
  virtual void ResetIndicator();
  virtual void SetIndicator();
  // Saves the window into the recipe table and answers whether it was written.
  // A text the memo cannot hold is refused first ("The recipe text cannot be saved:"
  // and why). A recipe never saved gets its details cleared and a name and
  // gravities proposed from its text. Then the details dialog (help context
  // hcRcpDetails): cancelled, nothing is written. A saved recipe is replaced once
  // "Replace <name>?" is answered Yes; one that is no longer in the table is saved
  // as a new recipe when "<name> is no longer in the recipe book. Save it as a new
  // recipe?" is answered Yes. A new recipe takes the next identifier ("The recipe
  // book is full (99999 recipes)." when there is none). The text is written when it
  // was changed (and whole for a recipe saved anew). RcpList follows, the modified
  // flag clears and the title shows the name. Whatever the answers, a new category
  // or method of a confirmed dialog joins its pick list.
  virtual bool SaveInQuaf();
  // Deletes the recipe shown (EraseRecipe, which asks first); nothing for a recipe
  // never saved.
  virtual void DeleteRecipe();
  // Opens the log of the recipe shown (OpenRecipeLog: its entries to pick from, or a
  // new entry); nothing for a recipe never saved.
  virtual void OpenLog();
  // Prints the recipe report. For a saved recipe the print dialog (help context
  // hcFPrint) chooses the sections; Cancel, or no section, prints nothing, and a
  // recipe no longer in the table says "<name> is no longer in the recipe book."
  // A window without a saved recipe asks "Print current file?" and on Yes prints
  // its text under a heading without a name.
  virtual void Print();

  // The recipe's name for a saved recipe, else the file name or "Untitled"; at most
  // 80 characters and `maxSize` (a file name too long for them keeps its end).
  std::string GetTitle(int maxSize) const override;
  // The editor window's own handling, except that "Save to File" leaves the text
  // modified for the recipe book; then cmQuafSave saves, cmDelete deletes and
  // closes the window (whatever the answer), a right click and cmOpenLog open the
  // recipe's log, and cmPrint prints the recipe report, each used up.
  void HandleEvent(TEvent& event) override;
  // Closing or quitting with a changed text asks "Save untitled file?" (never
  // saved) or "<name> has been modified. Save?": Yes saves into the recipe table and
  // agrees only when that was done; No agrees and forgets the change; Cancel
  // refuses. Other commands as the editor window.
  bool Valid(std::uint16_t command) override;

 protected:
  // Shows recipe `recipeId` (found by its identifier); false, after saying
  // "<name> not found.", when the table has none.
  bool LoadRecipe(std::int32_t recipeId, std::string_view name);

 private:
  // Opens the details dialog on RcpDetRec and takes its answer; false when it was
  // cancelled (or could not be made).
  bool AskDetails();
  // The two ways a save ends in the table.
  bool ReplaceRecipe(const std::vector<std::string>& lines);
  bool AppendRecipe(const std::vector<std::string>& lines, bool writeText);
  // After a save: the new name, identifier and title, the modified flag cleared.
  void Saved();
  // The proposals of SaveInQuaf for a recipe never saved.
  void ProposeDetails();

  TWindowTicket ticket_;
};

// Asks "<name> to be deleted.  Proceed with deletion?" and, on Yes, deletes recipe
// `recipeId` with its log entries, their hop additions and tastings, and takes its
// entry out of RcpList; "Error <name> not found." when there is no such recipe.
// `name` names the recipe in the questions. Answers whether it was deleted.
bool EraseRecipe(std::int32_t recipeId, std::string_view name);
