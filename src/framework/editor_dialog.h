// The editor dialog hook: how the editors ask their questions (errors, save
// questions, the file name for Save As, the Find and Replace dialogs, the replace
// prompt) without knowing any dialog. The program installs its own function in
// TEditor::EditorDialog; the default answers cmCancel to everything.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/path_text.h"
#include "framework/unaligned.h"
#include "text/str.h"

// The questions (the hook's `dialog` argument), each with the `info` it gets.
inline constexpr int edOutOfMemory = 0;     // the text does not fit; info: none
inline constexpr int edReadError = 1;       // info: the file name, a NUL-terminated const char*
inline constexpr int edWriteError = 2;      // info: the file name, as for edReadError
inline constexpr int edCreateError = 3;     // info: the file name, as for edReadError
inline constexpr int edSaveModify = 4;      // "save the changed file?"; info: the file name
inline constexpr int edSaveUntitled = 5;    // "save the text that has no file?"; info: none
inline constexpr int edSaveAs = 6;          // info: a TEditorFileName to fill with the chosen name
inline constexpr int edFind = 7;            // info: a TFindDialogRec to show and fill
inline constexpr int edSearchFailed = 8;    // info: none
inline constexpr int edReplace = 9;         // info: a TReplaceDialogRec to show and fill
inline constexpr int edReplacePrompt = 10;  // replace this match?; info: a TPoint*, the cursor on screen

// Search options (the option word of the records, TEditor::EditorFlags).
inline constexpr std::uint16_t efCaseSensitive = 0x0001;
inline constexpr std::uint16_t efWholeWordsOnly = 0x0002;
inline constexpr std::uint16_t efPromptOnReplace = 0x0004;
inline constexpr std::uint16_t efReplaceAll = 0x0008;
// Set in TEditor::EditorFlags while the last search was a replace; never in a record.
inline constexpr std::uint16_t efDoReplace = 0x0010;

// The data of the Find dialog: its search text and its check boxes, in control order.
struct TFindDialogRec {
  Str<80> Find;
  Unaligned<std::uint16_t> Options;
};
static_assert(sizeof(TFindDialogRec) == 83, "a Find record is packed");

// The data of the Replace dialog: search text, new text and check boxes.
struct TReplaceDialogRec {
  Str<80> Find;
  Str<80> Replace;
  Unaligned<std::uint16_t> Options;
};
static_assert(sizeof(TReplaceDialogRec) == 164, "a Replace record is packed");

// A file name as the Save As question exchanges it: the file dialog's data, so a
// path of any length is saved where the user pointed.
using TEditorFileName = PathText;

// The hook's type: answers the question `dialog` (ed...) with a command (cmYes,
// cmNo, cmOK, cmCancel, ...), reading and filling `info` as each question says.
using TEditorDialog = std::function<std::uint16_t(int dialog, void* info)>;

// The default hook: asks nothing and answers cmCancel.
std::uint16_t DefEditorDialog(int dialog, void* info);
