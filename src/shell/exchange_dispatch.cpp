// TQuafApp's exchange commands: the recipe list exported to a QRX or text file, and
// a QRX file imported. The files are chosen here; the exchange module reads and
// writes them.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/help_contexts.h"
#include "app/msg_window.h"
#include "app/text_utils.h"
#include "exchange/qrx_exchange.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/file_listing.h"
#include "framework/message_box.h"
#include "recipes/recipe_list.h"
#include "shell/quaf_app.h"

namespace {

constexpr std::uint8_t kFileHistory = 100;

// The file dialog's answer: the full path chosen, or nothing when it was cancelled
// (or could not be made).
std::optional<std::string> ChooseFile(TQuafApp& app, std::string_view wildcard, std::string_view title,
                                      std::uint16_t helpCtx) {
  auto dialog = app.ValidView(
      std::make_unique<TFileDialog>(wildcard, title, "~N~ame", fdOKButton | fdHelpButton, kFileHistory));
  if (!dialog) return std::nullopt;
  dialog->HelpCtx = helpCtx;
  if (app.Desktop->ExecView(dialog.get()) == cmCancel) return std::nullopt;
  PathText path;
  dialog->GetData(&path);
  return Trim(path.View());
}

void ShowMessages(const ExchangeMessages& messages) {
  for (const ExchangeMessage& message : messages) {
    MessageBox(message.Text, (message.Error ? mfError : mfInformation) | mfOKButton);
  }
}

}  // namespace

void TQuafApp::ExportRecipes(std::uint16_t fileFormat) {
  const bool exchangeFile = fileFormat == QRX;
  const std::optional<std::string> name =
      ChooseFile(*this, exchangeFile ? "*.QRX" : "*.TXT", "Export To", hcOExport);
  if (!name) return;
  if (name->empty()) return ShowMessages({InvalidFileName()});
  if (exchangeFile && !ExtensionIs(*name, ".QRX")) {
    MessageBox("Filename must end with .QRX", mfError | mfOKButton);
    return;
  }
  // The list is built before the export's message goes up, so "Building Recipe
  // List..." does not take its place.
  if (RcpList->GetCount() == 0) BuildList();
  ShowMessage(*Desktop, "Exporting files to " + ShownFileName(*name) + "...");
  const ExchangeMessages messages = ExportToQRX(*name, fileFormat);
  RemoveMessage();
  ShowMessages(messages);
}

void TQuafApp::ImportRecipes() {
  const std::optional<std::string> name = ChooseFile(*this, "*.QRX", "Open file", hcOImport);
  if (!name) return;
  struct stat status;
  if (::stat(name->c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    MessageBox(ShownFileName(*name) + " not found.", mfError | mfOKButton);
    return;
  }
  ShowMessage(*Desktop, "Importing files from " + ShownFileName(*name) + "...");
  const ExchangeMessages messages = ImportFromQRX(*name);
  RemoveMessage();
  ShowMessages(messages);
}
