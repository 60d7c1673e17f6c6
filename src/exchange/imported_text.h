// TImportedText: a recipe text gathered line by line from an import file, kept
// within what a memo can store: lines beyond kMaxMemoLineLength characters are cut,
// lines beyond MaxLines dropped, and the text remembers that it was made to fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TImportedText {
 public:
  // Adds `line` as the next line; any CR, LF or 0x1A in it (which would end a memo
  // line early) becomes a blank.
  void AddLine(std::string_view line);
  // Marks the text as cut to fit (for a line cut before it came here).
  void MarkCut() { cut_ = true; }

  // The lines kept.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether a line was cut or dropped.
  bool Cut() const { return cut_; }
  // Empties the text.
  void Clear();

 private:
  std::vector<std::string> lines_;
  bool cut_ = false;
};
