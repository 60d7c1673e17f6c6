// ImportFromQRX: a .QRX file from another brewer into the recipe book.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/text_utils.h"
#include "exchange/imported_text.h"
#include "exchange/line_reader.h"
#include "exchange/qrx_exchange.h"
#include "exchange/qrx_format.h"
#include "exchange/recipe_import.h"

namespace {

// The recipe being read: its values and text, until the next "D" line or the end.
struct PendingRecipe {
  bool Active = false;  // a "D" line of a recipe not in the book was read
  QUAFRCP_Record Values;
  TImportedText Text;
};

class FileCloser {
 public:
  // Takes over an open descriptor and closes it on every way out of the import; copying is deleted
  // because two owners would close it twice.
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() { ::close(fd_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

}  // namespace

ExchangeMessages ImportFromQRX(std::string_view fileName, const kit::RecordTest& passes) {
  const std::string name = Trim(fileName);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {CouldNotRead(name, std::strerror(errno))};
  FileCloser closer(fd);

  TLineReader reader(fd);
  std::string line;
  bool cut = false;
  bool any = reader.ReadLine(line, cut);
  // An empty file passes too: the loop below never runs and no message comes back.
  if (any && !line.empty() && line[0] != kQrxDataLetter)
    return {{ShownFileName(name) + " is not an QRX file.", true}};

  // Made only after the format check, so a refused file never starts the index burst.
  TRecipeImport import(passes);
  PendingRecipe pending;
  // Adds the recipe under way, if there is one. Clearing Active keeps a second call from adding it
  // again, and false tells the loop that the book is full.
  auto finish = [&] {
    if (pending.Active) import.Add(pending.Values, pending.Text);
    pending.Active = false;
    return !import.Full();
  };
  for (; any; any = reader.ReadLine(line, cut)) {
    if (!line.empty() && line[0] == kQrxDataLetter) {
      // The previous recipe goes in before InBook looks up the new name, so a repeat within the
      // file is found as well.
      if (!finish()) break;
      pending.Values = QUAFRCP_Record();
      ParseQrxDataLine(line, pending.Values);
      pending.Text.Clear();
      // For a recipe already in the book this stays false, and its text lines are passed over
      // until the next data line.
      pending.Active = !import.InBook(pending.Values._NAM_RCP.View());
    } else if (pending.Active && !line.empty() && line[0] == kQrxTextLetter) {
      pending.Text.AddLine(std::string_view(line).substr(1));
      if (cut) pending.Text.MarkCut();
    }
  }
  // No data line follows the last recipe, so it is added here; after a full book Active is already
  // false and nothing happens.
  finish();
  import.Finish();

  ExchangeMessages messages;
  if (reader.Error() != 0) messages.push_back(CouldNotRead(name, std::strerror(reader.Error())));
  if (import.Full()) messages.push_back(BookFull(import.Imported()));
  if (!import.CutNames().empty()) messages.push_back(CutNamesNotice("", import.CutNames()));
  return messages;
}
