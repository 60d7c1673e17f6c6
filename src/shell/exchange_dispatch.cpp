// TQuafApp's exchange commands: the recipe list exported to a QRX, text or BeerXML
// file, and a QRX or BeerXML file imported. The files are chosen here; the exchange
// module reads and writes them.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/help_contexts.h"
#include "app/msg_window.h"
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "exchange/beerxml_exchange.h"
#include "exchange/qrx_exchange.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/file_listing.h"
#include "framework/message_box.h"
#include "recipes/recipe_filter.h"
#include "recipes/recipe_list.h"
#include "shell/quaf_app.h"

namespace {

constexpr std::uint8_t kFileHistory = 100;

// An export command: its file dialog, the ending a name must have (none for any
// name), and the export itself.
struct ExportKind {
  std::string_view Wildcard;
  std::string_view Ending;
  std::uint16_t HelpCtx;
  std::function<ExchangeMessages(std::string_view)> Export;
};

// An import command: its file dialog and the import itself.
struct ImportKind {
  std::string_view Wildcard;
  std::uint16_t HelpCtx;
  std::function<ExchangeMessages(std::string_view)> Import;
};

const ExportKind& ExportOf(std::uint16_t command) {
  static const ExportKind kQrx{"*.QRX", ".QRX", hcOExport, [](std::string_view name) {
                                 return ExportToQRX(name, QRX, ActiveRecipeFilter());
                               }};
  static const ExportKind kText{"*.TXT", "", hcOExport, [](std::string_view name) {
                                  return ExportToQRX(name, TXT, ActiveRecipeFilter());
                                }};
  static const ExportKind kBeerXml{"*.xml", ".xml", hcOExportBeerXML, [](std::string_view name) {
                                     return ExportToBeerXml(name, ActiveRecipeFilter());
                                   }};
  return command == cmExpQRX ? kQrx : command == cmExpTXT ? kText : kBeerXml;
}

const ImportKind& ImportOf(std::uint16_t command) {
  static const ImportKind kQrx{
      "*.QRX", hcOImport, [](std::string_view name) { return ImportFromQRX(name, ActiveRecipeFilter()); }};
  static const ImportKind kBeerXml{"*.xml", hcOImportBeerXML, [](std::string_view name) {
                                     return ImportFromBeerXml(name, ActiveRecipeFilter());
                                   }};
  return command == cmImport ? kQrx : kBeerXml;
}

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

// Each message in a box that holds its text, centred on the desktop.
void ShowMessages(TQuafApp& app, const ExchangeMessages& messages) {
  for (const ExchangeMessage& message : messages) {
    TRect bounds(0, 0, message.Room.Columns + 5, message.Room.Rows + 5);
    bounds.Move((app.Desktop->Size().X - bounds.B.X) / 2, (app.Desktop->Size().Y - bounds.B.Y) / 2);
    MessageBoxRect(bounds, message.Text, (message.Error ? mfError : mfInformation) | mfOKButton);
  }
}

}  // namespace

void TQuafApp::ExportRecipes(std::uint16_t command) {
  const ExportKind& kind = ExportOf(command);
  const std::optional<std::string> name = ChooseFile(*this, kind.Wildcard, "Export To", kind.HelpCtx);
  if (!name) return;
  if (name->empty()) return ShowMessages(*this, {InvalidFileName()});
  if (!kind.Ending.empty() && !ExtensionIs(*name, kind.Ending)) {
    MessageBox("Filename must end with " + std::string(kind.Ending), mfError | mfOKButton);
    return;
  }
  // The list is built before the export's message goes up, so "Building Recipe
  // List..." does not take its place.
  if (RcpList->GetCount() == 0) BuildList();
  ShowMessage(*Desktop, "Exporting files to " + ShownFileName(*name) + "...");
  const ExchangeMessages messages = kind.Export(*name);
  RemoveMessage();
  ShowMessages(*this, messages);
}

void TQuafApp::ImportRecipes(std::uint16_t command) {
  const ImportKind& kind = ImportOf(command);
  const std::optional<std::string> name = ChooseFile(*this, kind.Wildcard, "Open file", kind.HelpCtx);
  if (!name) return;
  struct stat status;
  if (::stat(name->c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    MessageBox(ShownFileName(*name) + " not found.", mfError | mfOKButton);
    return;
  }
  ShowMessage(*Desktop, "Importing files from " + ShownFileName(*name) + "...");
  const ExchangeMessages messages = kind.Import(*name);
  RemoveMessage();
  ShowMessages(*this, messages);
}
