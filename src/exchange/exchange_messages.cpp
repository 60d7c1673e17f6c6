/*
 * Builds the texts of the export and import boxes as plain values and shows nothing itself. File
 * names are converted to CP437 first, while reasons go in as given. The notice about cut recipes
 * grows name by name, measuring each candidate text against the room of its box.
 */
#include "exchange/exchange_messages.h"

#include "framework/static_text.h"
#include "framework/terminal/cp437.h"

std::string ShownFileName(std::string_view path) {
  return Utf8ToCp437(path);
}

ExchangeMessage InvalidFileName() {
  return {"Invalid filename entered.", true};
}

ExchangeMessage CouldNotWrite(std::string_view path, std::string_view reason) {
  return {"Could not write " + ShownFileName(path) + ": " + std::string(reason) + ".", true};
}

ExchangeMessage CouldNotRead(std::string_view path, std::string_view reason) {
  return {"Could not read " + ShownFileName(path) + ": " + std::string(reason) + ".", true};
}

ExchangeMessage BookFull(int imported) {
  return {"The recipe book is full: " + std::to_string(imported) + " recipes were imported.", true};
}

namespace {

std::string WithCutNames(std::string_view lead, const std::vector<std::string>& names, MessageRoom room) {
  std::string text(lead);
  if (names.empty()) return text;
  if (!text.empty()) text += '\r';
  text += "The texts of these recipes were cut to fit: ";
  auto fits = [&](const std::string& candidate) {
    return StaticTextRows(candidate, room.Columns) <= room.Rows;
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string separator = i == 0 ? "" : ", ";
    const bool last = i + 1 == names.size();
    // A name goes in when it fits together with what must follow it: the full stop
    // after the last name, the ", ..." that says more names are left out.
    if (fits(text + separator + names[i] + (last ? "." : ", ..."))) {
      text += separator + names[i];
      continue;
    }
    // With room for two of the names A, B and C the list ends "A, B, ...". That ending fits
    // because it was measured when B was accepted.
    return text + (i == 0 ? "..." : ", ...");
  }
  return text + ".";
}

}  // namespace

ExchangeMessage CutNamesNotice(std::string_view lead, const std::vector<std::string>& names) {
  // The room used for measuring is also handed to the box, so the two must stay the same.
  return {WithCutNames(lead, names, kListRoom), false, kListRoom};
}
