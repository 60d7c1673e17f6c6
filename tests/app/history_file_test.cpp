// The history file's lines and the pick lists they fill: reading CR LF and LF
// lines in file order, the line limit, writing the lines back, and the byte order
// and uniqueness of the pick lists.
#include "app/history_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/combo_list.h"

namespace {

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  ReadHistoryLines(bytes,
                   [&](char tag, std::string_view value) { lines.push_back(tag + std::string(value)); });
  return lines;
}

TEST(HistoryFile, ReadsCrLfAndLfLinesInFileOrder) {
  struct Case {
    std::string Bytes;
    std::vector<std::string> Lines;
  };
  for (const Case& c : {
           Case{"S1\r\nCPale Ale\r\nMExtract\r\n", {"S1", "CPale Ale", "MExtract"}},
           Case{"S0\nCStout\nEvi", {"S0", "CStout", "Evi"}},  // LF alone, the last line without an end
           Case{"\r\n\n\rCA\r\r\n", {"\rCA\r"}},  // empty lines have no tag; only a CR before LF goes
           Case{"", {}},
           Case{std::string("C\0Wit\0\r\n", 8), {std::string("C\0Wit\0", 6)}},
       }) {
    EXPECT_EQ(Lines(c.Bytes), c.Lines);
  }
}

TEST(HistoryFile, ReadsAtMostTwoHundredFiftyFiveCharactersOfALine) {
  const std::string line = "C" + std::string(300, 'x');
  const std::vector<std::string> lines = Lines(line + "\r\nMExtract\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], line.substr(0, 255));
  EXPECT_EQ(lines[1], "MExtract");
}

TEST(HistoryFile, WritesTheSortOrderTheEditorAndTheListsTrimmed) {
  TComboList styles;
  TComboList methods;
  for (std::string_view style : {std::string_view("Stout"), std::string_view("Bock  "),
                                 std::string_view("Wit\0\0", 5), std::string_view("Mild\nAle")}) {
    styles.Insert(style);
  }
  methods.Insert("All Grain");
  EXPECT_EQ(FormatHistory(1, "vi  ", styles, methods),
            "S1\r\nEvi\r\nCBock\r\nCStout\r\nCWit\r\nMAll Grain\r\n");  // no line can hold the line feed
  const std::string blankEditor = FormatHistory(0, std::string_view(" \0", 2), styles, methods);
  EXPECT_EQ(blankEditor.substr(0, blankEditor.find("CStout")), "S0\r\nCBock\r\n");  // no "E" line
}

TEST(ComboList, KeepsEachTextOnceInByteOrder) {
  TComboList list;
  for (const char* text : {"Pale Ale", "pale ale", "Amber", "Pale Ale", "", "Pale Ale "}) list.Insert(text);
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.TxtPtr(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Amber", "Pale Ale", "Pale Ale ", "pale ale"}));
  EXPECT_EQ(list.TxtPtr(9), "");
  EXPECT_FALSE(list.Insert("Amber"));
}

}  // namespace
