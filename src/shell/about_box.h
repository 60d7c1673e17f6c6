// The About box: the program's name and version, what it is, and where its data
// lives; shown once at every start and on the About command.
#pragma once

#include <memory>
#include <string_view>

#include "framework/dialog.h"

// The About dialog, 44 x 11 at (17, 6) of the desktop, titled "About", help context
// hcFAbout: "QUAF 2.2", "A Brewer's cookbook and log program", "Data directory:"
// with `dataDirectory` (UTF-8, shown in CP437 with '?' for what cannot be shown) under
// it, cut at its start with "..." to fit the row, and
// an "OK" button (cmOK, not the default) that has the focus.
std::unique_ptr<TDialog> AboutDialog(std::string_view dataDirectory);
