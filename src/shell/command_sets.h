// Which of QUAF's commands are enabled: the window-dependent commands (QuafCommands),
// the log-window commands, and the rules by which the recipe, template and log
// windows grey them out and enable them again as they open, close and get selected.
#pragma once

#include "framework/command_set.h"

// The commands that need an open recipe, template or log window: the editing and
// searching commands, save, print, tile, cascade and cmFileExport.
extern const TCommandSet QuafCommands;

// The commands that need a selected log window: hops, labels and judging.
extern const TCommandSet LogWindowCommands;

// Rule 1, at start: QuafCommands and the log-window commands are disabled; the
// rest of the command set stays as it is.
void DisableWindowDependentCommands();

// Rule 2: a recipe or template window was created; enables QuafCommands.
void RecipeWindowCreated();

// Rule 3: a log window was created; enables QuafCommands, then disables cmSave and
// cmPack (the log window has no text to save to a file, and packing would move the
// record under it).
void LogWindowCreated();

// Rule 4: a log window became selected (enables the log-window commands) or stopped
// being selected (disables them). Log windows call it from SetState, and from their
// destructor when destroyed while still selected.
void LogWindowSelected(bool selected);

// Rule 5: a counted window was destroyed and WinCount is now `remaining`. At 0,
// QuafCommands is disabled and cmPack enabled again.
void CountedWindowDestroyed(int remaining);
