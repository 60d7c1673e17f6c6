// QUAF's menu bar and status line as data: every entry's text, key label, key code,
// command and help context. TQuafApp's InitMenuBar and InitStatusLine show them.
#pragma once

#include <vector>

#include "framework/menu.h"
#include "framework/status_line.h"

// File, Edit, Search, Options, Tools and Windows, each titled with help context
// hcNoContext, then the plain "~H~elp" entry (F1, cmHelp).
TMenu QuafMenu();

// One status definition for every help context (0-0xFFFF): F1 Help, F2 Save,
// F3 Open, Alt-F3 Close, F5 Zoom, F6 Next, F10 Menu, and Ctrl-F5 resize unshown.
std::vector<TStatusDef> QuafStatusDefs();
