// The recipe sort order dialog: by category or by recipe name, the order of the
// recipe and template lists (SortOrder, kept in the history file).
#pragma once

#include <memory>

#include "framework/dialog.h"

// "Quaf Recipe Sort Order", 35 x 6 at column 21, row 7 of the desktop, help
// context hcOSort: radio buttons "By Category" (0) and "By Recipe Name" (1), which
// have the focus, OK (default) and Cancel. Its data is one 16-bit value, the
// choice. The caller loads, runs, reads and disposes of it.
std::unique_ptr<TDialog> RcpSortDialog();
