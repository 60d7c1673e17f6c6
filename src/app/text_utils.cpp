#include "app/text_utils.h"

std::string Trim(std::string_view s) {
  std::size_t end = s.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

std::string Fill(std::string_view s, std::size_t n) {
  std::string filled(s);
  if (filled.size() < n) filled.resize(n, ' ');
  return filled;
}

std::string CutAtStart(std::string_view s, std::size_t width) {
  if (s.size() <= width) return std::string(s);
  constexpr std::string_view kEllipsis = "...";
  if (width <= kEllipsis.size()) return std::string(kEllipsis.substr(0, width));
  return std::string(kEllipsis) + std::string(s.substr(s.size() - (width - kEllipsis.size())));
}
