// ExportToQRX: the recipe list into a .QRX file or a text file.
#include <string>

#include "app/printer.h"
#include "app/text_utils.h"
#include "db/records.h"
#include "exchange/export_file.h"
#include "exchange/listed_recipes.h"
#include "exchange/qrx_exchange.h"
#include "exchange/qrx_format.h"
#include "exchange/text_export.h"

namespace {

// Joins the data line and the text lines into one string, so a recipe goes out in a single Write.
// The values come from the record buffer, which ForEachListedRecipe has filled by the time it
// calls.
bool WriteQrxRecipe(TExportFile& file, std::span<const std::string> text) {
  std::string bytes = QrxDataLine(QUAFRCP);
  bytes += "\r\n";
  for (const std::string& line : text) {
    bytes += kQrxTextLetter;
    bytes += line;
    bytes += "\r\n";
  }
  return file.Write(bytes);
}

bool WriteTextRecipe(TExportFile& file, std::span<const std::string> text) {
  return file.Write(PrinterUtf8(TextExportBlock(QUAFRCP, text)));
}

}  // namespace

ExchangeMessages ExportToQRX(std::string_view fileName, std::uint16_t fileFormat,
                             const kit::RecordTest& passes) {
  const std::string name = Trim(fileName);
  // Checked before Open, so a refused name touches no file.
  if (name.empty() || QuafOwnsFile(name)) return {InvalidFileName()};
  TExportFile file;
  if (!file.Open(name)) return {CouldNotWrite(name, file.Reason())};
  const bool written = ForEachListedRecipe(passes, [&](std::span<const std::string> text) {
    // Any format other than TXT is written as QRX.
    return fileFormat == TXT ? WriteTextRecipe(file, text) : WriteQrxRecipe(file, text);
  });
  // Commit runs only after every recipe was written; when either step fails, the reason comes from
  // the file object.
  if (!written || !file.Commit()) return {CouldNotWrite(name, file.Reason())};
  return {};
}
