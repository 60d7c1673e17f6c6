#include "shell/about_box.h"

#include <string>

#include "app/help_contexts.h"
#include "app/text_utils.h"
#include "framework/button.h"
#include "framework/static_text.h"
#include "framework/terminal/cp437.h"
#include "shell/command_line.h"

namespace {

// A TStaticText that starts with this character centres its rows.
constexpr char kCentre = '\x03';

}  // namespace

std::unique_ptr<TDialog> AboutDialog(std::string_view dataDirectory) {
  auto dialog = std::make_unique<TDialog>(TRect(17, 6, 61, 17), "About");
  dialog->HelpCtx = hcFAbout;
  dialog->Insert(std::make_unique<TStaticText>(TRect(18, 1, 27, 2), kQuafVersion));
  dialog->Insert(std::make_unique<TStaticText>(TRect(4, 3, 39, 4), "A Brewer's cookbook and log program"));
  const TRect directoryRow(2, 6, 42, 7);
  dialog->Insert(
      std::make_unique<TStaticText>(TRect(2, 5, 42, 6), std::string(1, kCentre) + "Data directory:"));
  // The path's bytes are the file system's (UTF-8), the screen's are CP437: shown as
  // the change-directory dialog shows paths, with '?' for what CP437 cannot show.
  std::string shown =
      CutAtStart(Utf8ToCp437(dataDirectory), static_cast<std::size_t>(directoryRow.B.X - directoryRow.A.X));
  dialog->Insert(std::make_unique<TStaticText>(directoryRow, std::string(1, kCentre) + shown));
  dialog->Insert(std::make_unique<TButton>(TRect(19, 8, 25, 10), "OK", cmOK, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}
