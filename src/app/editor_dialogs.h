// The questions of every editor of the program (recipe windows, the clipboard
// window, the memo views): DoEditDialog, installed at start-up as the framework's
// editor dialog hook, with the message boxes, the Save As file dialog, and the Find
// and Replace dialogs it runs.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/dialog.h"
#include "framework/rect.h"

// Runs `dialog` modally on the desktop: none (a dialog that could not be made, or
// that fails ValidView) answers cmCancel. Loads it from `data` when given and,
// unless the answer is cmCancel, reads it back there. Returns the ending command;
// the dialog is gone afterwards.
std::uint16_t ExecDialog(std::unique_ptr<TDialog> dialog, void* data);

// "Find": a search text (history list 10) and the options case sensitive and
// whole words only; its data is a TFindDialogRec. Centred, help context hcSFind,
// the text line focused.
std::unique_ptr<TDialog> CreateFindDialog();
// "Replace": search text (history 10), new text (history 11) and the options case
// sensitive, whole words only, prompt on replace and replace all; its data is a
// TReplaceDialogRec. Centred, help context hcSReplace, the search line focused.
std::unique_ptr<TDialog> CreateReplaceDialog();

// Where the replace prompt goes on a desktop of `desktopSize` whose top-left cell
// is at screen row `desktopTop`, for a match whose cursor is at screen position
// `cursor`: 40 x 7, centred across near the top, or near the bottom when the
// cursor is on or above the row below the box, so the match stays in sight.
// Desktop coordinates.
TRect ReplacePromptBounds(TPoint desktopSize, int desktopTop, TPoint cursor);

// The editor dialog hook: answers the editor question `dialog` (ed... of
// framework/editor_dialog.h) with the command of the box or dialog it shows,
// reading and filling `info` as each question says.
std::uint16_t DoEditDialog(int dialog, void* info);
