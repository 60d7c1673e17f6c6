/*
 * Switches two fixed command sets on and off in TView as windows come and go. cmPack is in neither
 * set, so it is switched by name.
 */
#include "app/window_commands.h"

#include "app/quaf_commands.h"
#include "framework/view.h"

const TCommandSet QuafCommands{cmCut,   cmCopy, cmPaste,   cmUndo,        cmClear,
                               cmSave,  cmFind, cmReplace, cmSearchAgain, cmQuafSave,
                               cmPrint, cmTile, cmCascade, cmFileExport};

const TCommandSet LogWindowCommands{cmHops, cmLabels, cmJudge};

void DisableWindowDependentCommands() {
  TView::DisableCommands(QuafCommands);
  TView::DisableCommands(LogWindowCommands);
}

void EnableQuafCommands() {
  TView::EnableCommands(QuafCommands);
}

void EnableQuafCommandsButSaveAndPack() {
  TView::EnableCommands(QuafCommands);
  // Must follow the enabling, which has just turned cmSave on as a member of QuafCommands.
  TView::DisableCommands(TCommandSet{cmSave, cmPack});
}

void EnableLogWindowCommands(bool enable) {
  if (enable) {
    TView::EnableCommands(LogWindowCommands);
  } else {
    TView::DisableCommands(LogWindowCommands);
  }
}

void DisableQuafCommandsIfNoneOpen(int remaining) {
  if (remaining != 0) return;
  TView::DisableCommands(QuafCommands);
  // Undoes the disabling of cmPack by EnableQuafCommandsButSaveAndPack; disabling QuafCommands
  // leaves cmPack untouched.
  TView::EnableCommands(TCommandSet{cmPack});
}
