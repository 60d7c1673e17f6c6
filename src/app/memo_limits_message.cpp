/*
 * Splits a typed text into memo lines, has the kit check those lines, and words a failed check for
 * the user in an error box.
 */
#include "app/memo_limits_message.h"

#include <string>

#include "framework/message_box.h"

std::vector<std::string> MemoLinesOfText(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      current += c;
      continue;
    }
    lines.push_back(std::move(current));
    // A moved-from string has no guaranteed content, so it is emptied before the next line
    // collects in it.
    current.clear();
    // Skipping the LF of a CR LF pair keeps "a\r\nb" at two lines instead of three.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

kit::MemoTextCheck CheckTextAsMemo(std::string_view text) {
  return kit::CheckMemoText(MemoLinesOfText(text));
}

void ShowTextCannotBeSaved(std::string_view what, const kit::MemoTextCheck& check) {
  MessageBox("The " + std::string(what) + " cannot be saved: " + kit::DescribeMemoTextCheck(check),
             mfError | mfOKButton);
}
