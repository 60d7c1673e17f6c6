// What the exchange commands tell the user when an export or import is over: the
// texts of their error boxes and notices, built here so that the reading and
// writing can be tested without a screen; the shell shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The room of a message box's text, in columns and rows: the standard box (40 x 9)
// has 35 x 4; a box is 5 columns and 5 rows larger than its text.
struct MessageRoom {
  int Columns = 35;
  int Rows = 4;

  friend bool operator==(const MessageRoom&, const MessageRoom&) = default;
};
// The room of the notices that list recipes (a box of 60 x 11).
inline constexpr MessageRoom kListRoom{55, 6};

// One box: its text, whether it reports a failure (error style) or is a notice
// (information style), and the room its text needs.
struct ExchangeMessage {
  std::string Text;
  bool Error = true;
  MessageRoom Room = {};

  friend bool operator==(const ExchangeMessage&, const ExchangeMessage&) = default;
};
using ExchangeMessages = std::vector<ExchangeMessage>;

// How the messages show file name `path` (native bytes, as the file dialog answers
// it): in the program's character set, as the file dialog shows names.
std::string ShownFileName(std::string_view path);

// "Invalid filename entered.": an export to no name or to a file QUAF owns.
ExchangeMessage InvalidFileName();
// "Could not write <name>: <reason>." and "Could not read <name>: <reason>.", of
// the file at `path`.
ExchangeMessage CouldNotWrite(std::string_view path, std::string_view reason);
ExchangeMessage CouldNotRead(std::string_view path, std::string_view reason);
// "The recipe book is full: <n> recipes were imported.".
ExchangeMessage BookFull(int imported);

// The notice `lead` followed by "The texts of these recipes were cut to fit: " and
// as many of `names` as its room (kListRoom) shows, separated by ", " and ended by
// "." (or by ", ..." when the rest did not fit); `lead` alone when `names` is empty.
// `lead`, when not empty, ends with a sentence and is separated from the list by a
// line break.
ExchangeMessage CutNamesNotice(std::string_view lead, const std::vector<std::string>& names);
