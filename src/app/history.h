// The settings that survive between runs in the history file QUAFHST.DAT of the
// data directory (its lines in history_file.h): the recipe sort order, ExtEditor,
// and the category and method pick lists; an older file's hop names join the hop
// list. Read once at start-up, written once at shut-down.
#pragma once

#include <cstdint>
#include <string>

// The order of the recipe list: 0 by category, 1 by name.
extern std::int16_t SortOrder;
// A setting of up to 80 characters that the file keeps; nothing else uses it.
extern std::string ExtEditor;

// Reads the history file, when there is one (the sort order starting at 0 and
// ExtEditor empty): the sort order, ExtEditor, the
// categories and methods into their pick lists, and each hop name of an "H" line
// not yet in the hop list appended to the hop table as a hop list entry (alpha
// acid, ounces and boil time 0). Then HopCombo takes the hop list's names and every
// empty pick list its default. Returns "Could not read the history file
// QUAFHST.DAT: <reason>." when the file is there but cannot be read (then nothing
// of it is used, and SaveHistory leaves it as it is); otherwise empty. Table
// failures follow the kit's error rule.
std::string GetHistory();

// Writes the history file: a new file beside the real one (a symbolic link is
// followed), renamed over it. Returns "Could not save the history file QUAFHST.DAT:
// <reason>. The previous file is kept." when that failed (the old file stays as it
// was), otherwise empty; also empty, with nothing written, when GetHistory could not
// read the file.
std::string SaveHistory();
