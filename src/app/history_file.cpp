/*
 * Turns the bytes of the history file into tag and value pairs, and the settings and pick lists
 * back into such lines, without opening a file itself. Reading hands each line to the caller's
 * function and judges no tag; writing sends every value through one helper, so all lines get the
 * same form.
 */
#include "app/history_file.h"

#include "app/combo_list.h"
#include "app/pick_lists.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AddLine(std::string& text, char tag, std::string_view value) {
  // Read back, a line feed inside a value would split it, and the character after it would pass
  // for a tag.
  if (value.find('\n') != std::string_view::npos) return;
  text += tag;
  text += value;
  text += kLineEnd;
}

void AddEntries(std::string& text, char tag, const TComboList& list) {
  for (int i = 0; i < list.GetCount(); ++i) AddLine(text, tag, TrimPickText(list.TxtPtr(i)));
}

}  // namespace

void ReadHistoryLines(std::string_view bytes,
                      const std::function<void(char tag, std::string_view value)>& apply) {
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Without a line feed the rest is the last line; npos + 1 would wrap to 0, remove nothing and
    // loop forever.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, kHistoryLineLimit);
    if (!line.empty()) apply(line.front(), line.substr(1));
  }
}

std::string FormatHistory(std::int16_t sortOrder, std::string_view extEditor, const TComboList& styles,
                          const TComboList& methods) {
  std::string text;
  AddLine(text, 'S', sortOrder == 0 ? "0" : "1");
  if (std::string editor = TrimPickText(extEditor); !editor.empty()) AddLine(text, 'E', editor);
  AddEntries(text, 'C', styles);
  AddEntries(text, 'M', methods);
  return text;
}
