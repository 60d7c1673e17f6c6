// Opening log windows: on the entries of a recipe (its log list, or a new entry
// when it has none), on any entry from the File menu, and the window itself.
#pragma once

#include <cstdint>

class TLogWindow;

// Opens a log window on entry `logID` (0: a new entry of recipe `rcpID`; a stored
// entry names its recipe itself): numbered from the pool, titled "Log Details", its
// fields loaded, inserted into the desktop. Returns it; null when it could not be
// made (memory shortage, reported by ValidView).
TLogWindow* OpenLogWindow(std::int32_t rcpID, std::int32_t logID);

// A recipe window's Open Log for recipe `recipeID`: its log list; a recipe without
// entries opens a new entry at once, otherwise the log selection dialog runs and the
// line picked opens (the new-entry line a new entry); Cancel opens nothing.
void OpenRecipeLog(std::int32_t recipeID);

// File, Open Log without a recipe window: the log selection dialog over every log
// entry, the one picked opens; nothing happens while the log has no entries.
void OpenLogFromMenu();
