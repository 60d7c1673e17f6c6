/*
 * Carries text between an editor and a memo field. A typed text is split into lines, checked, and
 * then written through a memo stream; reading runs the stream the other way and joins the lines
 * with CR. Checking comes before writing, because the writer itself tests nothing.
 */
#include "app/memo_text_lines.h"

#include "db/kit/kit.h"
#include "db/kit/memo_limits.h"

std::vector<std::string> MemoLinesOfText(std::string_view text) {
  // Starting with one empty line means lines.back() is valid from the first character on.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  // A text of exactly MaxLines ended lines has one empty line too many here; dropping it keeps the
  // text within the limit.
  if (lines.size() == static_cast<std::size_t>(kit::MaxLines) + 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string TextOfMemoLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Both "a", "b" and "a", "b", "" therefore give "a\rb\r".
    if (i + 1 == lines.size() && lines[i].empty()) break;
    text += lines[i];
    text += '\r';
  }
  return text;
}

std::string MemoTextRefusal(std::string_view subject, const std::vector<std::string>& lines) {
  const kit::MemoTextCheck check = kit::CheckMemoText(lines);
  if (check.Ok()) return {};
  return std::string(subject) + " cannot be saved: " + kit::DescribeMemoTextCheck(check);
}

std::vector<std::string> ReadMemoLines(kit::MemoRef& memo, bool* cut) {
  kit::MemoText stream;
  kit::AssignMemo(stream, memo);
  stream.Reset();
  std::vector<std::string> lines;
  for (std::string line; stream.ReadLn(line);) lines.push_back(line);
  // Asked after the loop, since any line read may be the one that was cut.
  if (cut != nullptr) *cut = stream.CutLine() || stream.DroppedLines();
  stream.Close();
  return lines;
}

void WriteMemoLines(kit::MemoRef& memo, const std::vector<std::string>& lines) {
  kit::MemoText stream;
  kit::AssignMemo(stream, memo);
  stream.Rewrite();
  for (const std::string& line : lines) stream.WriteLn(line);
  stream.Close();
}
