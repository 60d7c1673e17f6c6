// QUAF's help file QUAFHELP.HLP: the signature it starts with, and the help
// contexts, the numbers by which views, menu entries and dialogs name their topic
// in it (help/quafhelp.txt has a topic for each).
#pragma once

#include <cstdint>
#include <string_view>

// The signature of QUAF's compiled help file, which the help compiler writes and
// QUAF checks: "QUAFHLP" followed by 0x1A.
inline constexpr std::string_view kQuafHelpSignature{"QUAFHLP\x1A", 8};

// The contexts run from 0 to 76 without a gap, and only 3 is used twice. A view and its topic meet
// through the number alone, so changing one here without the help file would open another topic or
// none. Zero is a context like the others, not a mark for "no help".
inline constexpr std::uint16_t hcMain = 0;
inline constexpr std::uint16_t hcQUAFIntro = 1;
inline constexpr std::uint16_t hcCalculator = 2;
// Equal to hcNoContext, so code cannot tell the two apart by number, and a switch with a case for
// each would not compile.
inline constexpr std::uint16_t hcCalendar = 3;
// The menu titles' context; it shares its topic with the calendar's.
inline constexpr std::uint16_t hcNoContext = 3;
inline constexpr std::uint16_t hcFAbout = 4;
inline constexpr std::uint16_t hcFile = 5;
inline constexpr std::uint16_t hcFrcpCreate = 6;
inline constexpr std::uint16_t hcFrcpTemplate = 7;
inline constexpr std::uint16_t hcFrcpEdit = 8;
// The numbers are not grouped strictly by prefix: this hcS name stands among the hcF ones, and
// hcTHopIBUWS (53) follows the hcW ones. A range of numbers therefore cannot stand for a prefix.
inline constexpr std::uint16_t hcSFilterQUAF = 9;
inline constexpr std::uint16_t hcRecipeWindow = 10;
inline constexpr std::uint16_t hcSelScreens = 11;
inline constexpr std::uint16_t hcFQuafSave = 12;
inline constexpr std::uint16_t hcRcpDetails = 13;
inline constexpr std::uint16_t hcFDelete = 14;
inline constexpr std::uint16_t hcFFileOpen = 15;
// DoEditDialog gives this context to the Save As file dialog. hcFQuafSave (12) and hcRcpSave (72)
// are separate contexts despite the similar names.
inline constexpr std::uint16_t hcFSave = 16;
inline constexpr std::uint16_t hcFOpenLog = 17;
inline constexpr std::uint16_t hcLogWindow = 18;
inline constexpr std::uint16_t hcFPrint = 19;
inline constexpr std::uint16_t hcPRcpDlg = 20;
inline constexpr std::uint16_t hcHopIBU = 21;
inline constexpr std::uint16_t hcFDosShell = 22;
inline constexpr std::uint16_t hcFExit = 23;
inline constexpr std::uint16_t hcEdit = 24;
inline constexpr std::uint16_t hcEUndo = 25;
inline constexpr std::uint16_t hcECut = 26;
inline constexpr std::uint16_t hcECopy = 27;
inline constexpr std::uint16_t hcEPaste = 28;
inline constexpr std::uint16_t hcEShowClip = 29;
inline constexpr std::uint16_t hcEClear = 30;
inline constexpr std::uint16_t hcSearch = 31;
// Set on the dialog by CreateFindDialog; hcSReplace, the next number, is set by
// CreateReplaceDialog.
inline constexpr std::uint16_t hcSFind = 32;
inline constexpr std::uint16_t hcSReplace = 33;
inline constexpr std::uint16_t hcSSearchAgain = 34;
inline constexpr std::uint16_t hcOptions = 35;
inline constexpr std::uint16_t hcOSort = 36;
inline constexpr std::uint16_t hcOPack = 37;
inline constexpr std::uint16_t hcOExport = 38;
inline constexpr std::uint16_t hcOImport = 39;
inline constexpr std::uint16_t hcOHopMaint = 40;
inline constexpr std::uint16_t hcTools = 41;
inline constexpr std::uint16_t hcTJudgeEntry = 42;
inline constexpr std::uint16_t hcdbJudgeEntry = 43;
inline constexpr std::uint16_t hcTLabels = 44;
inline constexpr std::uint16_t hcWindows = 45;
inline constexpr std::uint16_t hcWSizeMove = 46;
inline constexpr std::uint16_t hcWZoom = 47;
inline constexpr std::uint16_t hcWTile = 48;
inline constexpr std::uint16_t hcWCascade = 49;
inline constexpr std::uint16_t hcWNext = 50;
inline constexpr std::uint16_t hcWPrevious = 51;
inline constexpr std::uint16_t hcWClose = 52;
inline constexpr std::uint16_t hcTHopIBUWS = 53;
inline constexpr std::uint16_t hcFOFileOpenDBox = 54;
inline constexpr std::uint16_t hcFOName = 55;
inline constexpr std::uint16_t hcFOFiles = 56;
inline constexpr std::uint16_t hcFOOpenBtn = 57;
inline constexpr std::uint16_t hcCancelBtn = 58;
inline constexpr std::uint16_t hcOpenBtn = 59;
inline constexpr std::uint16_t hcFChgDir = 60;
inline constexpr std::uint16_t hcEditor = 61;
inline constexpr std::uint16_t hcEditWin = 62;
inline constexpr std::uint16_t hcCursor = 63;
inline constexpr std::uint16_t hcInsDel = 64;
inline constexpr std::uint16_t hcBlock = 65;
inline constexpr std::uint16_t hcMisc = 66;
inline constexpr std::uint16_t hcEnterRecipe = 67;
inline constexpr std::uint16_t hcRcpFromScratch = 68;
inline constexpr std::uint16_t hcRcpCopyFile = 69;
inline constexpr std::uint16_t hcRcpFromTemplate = 70;
inline constexpr std::uint16_t hcRcpFromQRX = 71;
inline constexpr std::uint16_t hcRcpSave = 72;
inline constexpr std::uint16_t hcLogEntry = 73;
inline constexpr std::uint16_t hcRcpExchange = 74;
// Numbered at the end, away from hcOExport (38) and hcOImport (39), and in the opposite order:
// import comes first here, export second.
inline constexpr std::uint16_t hcOImportBeerXML = 75;
// The highest number in use. A new context can take 77; inserting one earlier would shift the
// numbers after it away from their topics.
inline constexpr std::uint16_t hcOExportBeerXML = 76;
