#include "exchange/imported_text.h"

#include "db/kit/memo_limits.h"

void TImportedText::AddLine(std::string_view line) {
  if (lines_.size() >= static_cast<std::size_t>(kit::MaxLines)) {
    cut_ = true;
    return;
  }
  if (line.size() > static_cast<std::size_t>(kit::kMaxMemoLineLength)) {
    cut_ = true;
    line = line.substr(0, kit::kMaxMemoLineLength);
  }
  std::string& kept = lines_.emplace_back(line);
  for (char& ch : kept) {
    if (ch == '\r' || ch == '\n' || ch == '\x1a') ch = ' ';
  }
}

void TImportedText::Clear() {
  lines_.clear();
  cut_ = false;
}
