// TImportedText: a recipe text gathered line by line from an import file and kept
// within what a memo can store: lines beyond kMaxMemoLineLength characters are cut,
// lines beyond MaxLines dropped, and the text remembers that it was made to fit. The
// lines go straight into a memo text of the recipe table, so an import holds no
// more than the text of the recipe it is reading.
#pragma once

#include <string_view>

#include "db/kit/memo_text.h"

class TImportedText {
 public:
  // A text for the recipe table's text member of the record buffer QUAFRCP; work
  // area 1 must be current.
  TImportedText();

  // Starts a new, empty text.
  void Clear();
  // Adds `line` as the next line. It must hold no CR, LF or 0x1A, which would end a
  // memo line early: the import readers split their lines there.
  void AddLine(std::string_view line);
  // Marks the text as cut to fit (for a line cut before it came here).
  void MarkCut() { cut_ = true; }

  // Whether no line was added.
  bool Empty() const { return lines_ == 0; }
  // Whether a line was cut or dropped.
  bool Cut() const { return cut_; }
  // Stores the lines as a new memo text and puts its reference into QUAFRCP's text
  // member (nothing, for a text without lines); the record is written by the caller.
  // The text is empty afterwards.
  void Store();

 private:
  kit::MemoText stream_;
  int lines_ = 0;
  bool cut_ = false;
};
