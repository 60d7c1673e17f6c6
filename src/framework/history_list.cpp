/*
 * Keeps recent texts per list number in one map that lives for the whole run. Adding creates a
 * list on demand, while the lookups use find and so leave unknown numbers absent.
 */
#include "framework/history_list.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

namespace {

std::map<std::uint8_t, std::deque<std::string>>& Lists() {
  static std::map<std::uint8_t, std::deque<std::string>> lists;
  return lists;
}

}  // namespace

void HistoryAdd(std::uint8_t id, std::string_view text) {
  if (text.empty()) return;
  std::deque<std::string>& list = Lists()[id];
  auto same = std::find(list.begin(), list.end(), text);
  // Removing the equal entry first means a repeated text never pushes out the oldest one.
  if (same != list.end()) list.erase(same);
  list.emplace_front(text);
  if (static_cast<int>(list.size()) > kHistoryLimit) list.pop_back();
}

int HistoryCount(std::uint8_t id) {
  auto found = Lists().find(id);
  return found == Lists().end() ? 0 : static_cast<int>(found->second.size());
}

std::string_view HistoryStr(std::uint8_t id, int index) {
  auto found = Lists().find(id);
  if (found == Lists().end() || index < 0 || index >= static_cast<int>(found->second.size())) return {};
  // The view points into the stored string and ends with that entry.
  return found->second[static_cast<std::size_t>(index)];
}

void ClearHistory() {
  Lists().clear();
}
