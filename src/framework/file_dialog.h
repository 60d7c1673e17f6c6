// TFileDialog: the dialog that chooses a file to open or to write. It shows the
// files of a directory that match a wildcard together with the subdirectories,
// takes a typed name, pattern or directory, and answers the chosen file's full path.
// Used by Open File, the exchange export and import, and the editor's save-as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/dialog.h"
#include "framework/path_text.h"

class TInputLine;
class TFileList;
class TFileInfoPane;

// The commands the dialog's own buttons end it with.
inline constexpr std::uint16_t cmFileDlgOpen = 1001;
inline constexpr std::uint16_t cmFileDlgReplace = 1002;
inline constexpr std::uint16_t cmFileDlgClear = 1003;

// The buttons a file dialog offers (TFileDialog's options); Cancel is always there.
inline constexpr std::uint16_t fdOKButton = 0x0001;       // "O~K~", cmOK
inline constexpr std::uint16_t fdOpenButton = 0x0002;     // "~O~pen", cmFileDlgOpen
inline constexpr std::uint16_t fdReplaceButton = 0x0004;  // "~R~eplace", cmFileDlgReplace
inline constexpr std::uint16_t fdClearButton = 0x0008;    // "~C~lear", cmFileDlgClear
inline constexpr std::uint16_t fdHelpButton = 0x0010;     // "Help", cmHelp

class TFileDialog : public TDialog {
 public:
  // A dialog titled `title`, 54 x 19 and centred when inserted, listing the process's
  // current directory through `wildcard` (which may begin with a directory). The
  // name line is labelled `inputName` and keeps its texts in history list
  // `historyId`; `options` chooses the buttons (fd...). The first of Open and OK is
  // the default button. The name line shows the wildcard and has the focus.
  TFileDialog(std::string_view wildcard, std::string_view title, std::string_view inputName,
              std::uint16_t options, std::uint8_t historyId);

  // The directory listed (absolute, native) and the wildcard in force.
  const std::string& Directory() const;
  const std::string& Wildcard() const;

  // A PathText.
  std::size_t DataSize() const override;
  // The full path of the name in the name line: taken from the directory listed
  // when relative, with the wildcard's extension added when the name has none
  // (ResolvePath, WithDefaultExtension). Empty when the name line is empty or the
  // path would be too long.
  void GetData(void* record) override;
  // A proposed name (a PathText): its directory part, when it has one that can be
  // read, becomes the directory listed; its last part goes into the name line.
  void SetData(const void* record) override;

  // The buttons' commands end the run with themselves; the list's focus shows the
  // entry's name in the name line while the list is focused; picking an entry (a
  // double click, Space) enters a directory or accepts a file.
  void HandleEvent(TEvent& event) override;
  // For Open, OK and Replace, the name line decides: a wildcard becomes the new
  // filter (with the directory it names), a directory is entered, and both keep the
  // dialog open; a file name in a directory that exists is accepted. A directory
  // that cannot be read, or a path too long, is refused with a message. Clear and
  // Cancel always agree.
  bool Valid(std::uint16_t command) override;

  TInputLine* FileName = nullptr;
  TFileList* FileList = nullptr;
  TFileInfoPane* InfoPane = nullptr;

 private:
  // The full native path of the name line's text; empty when it has none.
  std::string FullPath() const;
  // Lists `directory` through `wildcard`; a directory that cannot be read keeps the
  // listing as it was and, when `report`, says so in a message box.
  bool ChangeListing(std::string directory, std::string wildcard, bool report);
  // The native form of `shown` (CP437 text in the name line).
  std::string NativeName(const std::string& shown) const;
  // After a new listing the name line offers the wildcard again, unless the list
  // is focused (then it shows the focused entry).
  void Relisted();

  std::uint16_t defaultCommand_ = cmOK;
};
