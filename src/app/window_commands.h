// Which of QUAF's commands need a window (QuafCommands, LogWindowCommands), and the
// calls by which the recipe, template and log windows and their numbering enable
// and grey them as the windows open, close and get selected.
#pragma once

#include "framework/command_set.h"

// The commands that need an open recipe, template or log window: the editing and
// searching commands, save, print, tile, cascade and cmFileExport.
extern const TCommandSet QuafCommands;

// The commands that need a selected log window: hops, labels and judging.
extern const TCommandSet LogWindowCommands;

// Called once at start: disables QuafCommands and LogWindowCommands; the rest of
// the command set stays as it is.
void DisableWindowDependentCommands();

// Called by a recipe or template window when it is created: enables QuafCommands.
void EnableQuafCommands();

// Called by a log window when it is created: enables QuafCommands, then disables
// cmSave and cmPack (the log window has no text to save to a file, and packing
// would move the record under it).
void EnableQuafCommandsButSaveAndPack();

// Enables LogWindowCommands when `enable`, disables them otherwise. Log windows call
// it from SetState as they become selected or stop being selected, and from their
// destructor when destroyed while still selected.
void EnableLogWindowCommands(bool enable);

// Called when a counted window has gone and WinCount is now `remaining`: at 0,
// disables QuafCommands and enables cmPack again; otherwise does nothing.
void DisableQuafCommandsIfNoneOpen(int remaining);
