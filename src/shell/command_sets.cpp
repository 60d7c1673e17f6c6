/*
 * Switches command sets on and off in TView's shared state as windows come and go; nothing here
 * counts windows, so the caller passes the number left.
 */
#include "shell/command_sets.h"

#include "framework/view.h"
#include "shell/quaf_commands.h"

const TCommandSet QuafCommands{cmCut,   cmCopy, cmPaste,   cmUndo,        cmClear,
                               cmSave,  cmFind, cmReplace, cmSearchAgain, cmQuafSave,
                               cmPrint, cmTile, cmCascade, cmFileExport};

const TCommandSet LogWindowCommands{cmHops, cmLabels, cmJudge};

void DisableWindowDependentCommands() {
  TView::DisableCommands(QuafCommands);
  TView::DisableCommands(LogWindowCommands);
}

void RecipeWindowCreated() {
  TView::EnableCommands(QuafCommands);
}

void LogWindowCreated() {
  TView::EnableCommands(QuafCommands);
  // Must follow the enabling, since QuafCommands contains cmSave and would switch it back on.
  TView::DisableCommands(TCommandSet{cmSave, cmPack});
}

void LogWindowSelected(bool selected) {
  if (selected) {
    TView::EnableCommands(LogWindowCommands);
  } else {
    TView::DisableCommands(LogWindowCommands);
  }
}

void CountedWindowDestroyed(int remaining) {
  if (remaining != 0) return;
  TView::DisableCommands(QuafCommands);
  // cmPack is not in QuafCommands, so it needs its own call.
  TView::EnableCommands(TCommandSet{cmPack});
}
