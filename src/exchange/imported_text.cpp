/*
 * Passes an import's lines to a memo stream, counting them so that the memo's limits hold and a
 * text without lines is not stored.
 */
#include "exchange/imported_text.h"

#include "db/kit/kit.h"
#include "db/records.h"

TImportedText::TImportedText() {
  kit::AssignMemo(stream_, QUAFRCP._TXT_RCP);
  stream_.Rewrite();
}

void TImportedText::Clear() {
  stream_.Rewrite();
  lines_ = 0;
  cut_ = false;
}

void TImportedText::AddLine(std::string_view line) {
  if (lines_ >= kit::MaxLines) {
    cut_ = true;
    return;
  }
  if (line.size() > static_cast<std::size_t>(kit::kMaxMemoLineLength)) {
    cut_ = true;
    line = line.substr(0, kit::kMaxMemoLineLength);
  }
  ++lines_;
  stream_.WriteLn(line);
}

void TImportedText::Store() {
  if (lines_ > 0) stream_.Close();
  // Restarts the stream and resets the count, ready for the next recipe.
  Clear();
}
