// TFileEditor: an editor on a file. It loads the file's bytes as they are (lines
// ending in CR, LF or CR LF), saves them back (Save, Save As through the editor
// dialog hook), and asks before a changed text is closed. Problems with the file
// are reported through the hook with its name.
//
// The file, as read and written:
//   offset  size  content
//   0       n     the text's characters (CP437), unchanged: no header, no
//                 terminator, no conversion of line ends or of a final Ctrl-Z
#pragma once

#include <string>

#include "framework/editor.h"

class TFileEditor : public TEditor {
 public:
  // The capacity of a file editor's text.
  static constexpr int kFileBufSize = 16 * 1024 * 1024;

  // An editor on `fileName` (empty for a text with no file yet), loaded by
  // LoadFile. A name that does not exist opens empty with that name.
  TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
              std::string fileName);

  // The file the text belongs to; empty for none.
  std::string FileName;

  // Loads FileName's bytes as the text (not modified, nothing to undo). A missing
  // file gives an empty text. A file that cannot be read (edReadError) or is
  // larger than the capacity (edOutOfMemory) gives an empty text with no file
  // name, so that saving cannot overwrite the file that failed; the answer is
  // then false.
  bool LoadFile();
  // SaveFile, or SaveAs for a text without a file name.
  bool Save();
  // Asks for a name through edSaveAs; unless cancelled (or answered with no name),
  // takes it as FileName, tells the window its title changed and saves there.
  bool SaveAs();
  // Writes the text to FileName: into a new file beside it that then replaces it,
  // so a failed write leaves the old file as it was. Errors are reported
  // (edCreateError when the new file cannot be made, edWriteError when writing or
  // replacing fails) and leave the text modified; success clears the flag.
  bool SaveFile();

  // cmSave and cmSaveAs (besides the editor's own events).
  void HandleEvent(TEvent& event) override;
  // Closing (cmClose) or quitting (cmQuit) with a modified text asks edSaveModify
  // (with the file name) or edSaveUntitled: cmYes saves and agrees only if the save
  // worked, cmNo agrees and clears the modified flag, anything else refuses. The
  // clipboard never asks. Every other command agrees.
  bool Valid(std::uint16_t command) override;

 private:
  // Tells the window the editor sits in that its title changed.
  void UpdateTitle();
};
