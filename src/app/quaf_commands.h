// The program's command vocabulary: the commands of QUAF's menus, status line and
// dialogs, beside the framework's own (framework/commands.h). Values 101-130 and
// 2200 are QUAF's; the framework never uses them.
#pragma once

#include <cstdint>

#include "framework/commands.h"

inline constexpr std::uint16_t cmRcpCreate = 101;      // new recipe window
inline constexpr std::uint16_t cmRcpEdit = 102;        // pick a recipe and open it
inline constexpr std::uint16_t cmQuafSave = 103;       // save the active recipe or log window's record
inline constexpr std::uint16_t cmFileOpen = 104;       // open a text file in a recipe window
inline constexpr std::uint16_t cmPrint = 105;          // print the active window's report
inline constexpr std::uint16_t cmAbout = 106;          // the About box
inline constexpr std::uint16_t cmChgDir = 107;         // change the current directory
inline constexpr std::uint16_t cmDosShell = 108;       // run the operating system's command shell
inline constexpr std::uint16_t cmCalculator = 109;     // open the calculator window
inline constexpr std::uint16_t cmShowClip = 110;       // show the clipboard window
inline constexpr std::uint16_t cmTile = 111;           // tile the windows
inline constexpr std::uint16_t cmCascade = 112;        // cascade the windows
inline constexpr std::uint16_t cmFileExport = 113;     // member of QuafCommands; no menu entry, no handler
inline constexpr std::uint16_t cmSortOrder = 114;      // recipe sort order dialog
inline constexpr std::uint16_t cmDelete = 115;         // delete a recipe or the active window's record
inline constexpr std::uint16_t cmPack = 116;           // reorganise the database
inline constexpr std::uint16_t cmOpenLog = 117;        // open a log entry
inline constexpr std::uint16_t cmCalendar = 118;       // open the calendar window
inline constexpr std::uint16_t cmHops = 119;           // hop IBU worksheet of the active log window
inline constexpr std::uint16_t cmLabels = 120;         // print beer labels of the active log window
inline constexpr std::uint16_t cmImport = 121;         // import an exchange file
inline constexpr std::uint16_t cmExpQRX = 122;         // export recipes to an exchange file
inline constexpr std::uint16_t cmrcpTemplate = 123;    // pick a template and open it
inline constexpr std::uint16_t cmFilter = 124;         // recipe filter dialog
inline constexpr std::uint16_t cmUnFilter = 125;       // ends a recipe selection and drops the filter
inline constexpr std::uint16_t cmExpTXT = 126;         // export recipes to a text file
inline constexpr std::uint16_t cmHopMnt = 127;         // hop maintenance
inline constexpr std::uint16_t cmJudge = 128;          // judging list of the active log window
inline constexpr std::uint16_t cmImportBeerXML = 129;  // import a BeerXML file
inline constexpr std::uint16_t cmExportBeerXML = 130;  // export recipes to a BeerXML file
// Ends a combo box's drop-down with a choice and moves on to the next control.
inline constexpr std::uint16_t cmOkNext = 2200;
