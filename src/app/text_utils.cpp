#include "app/text_utils.h"

std::string Trim(std::string_view s) {
  // A plain loop: fields are mostly blanks at their end, and the recipe list trims
  // two fields of every recipe at every start.
  std::size_t end = s.size();
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\0')) --end;
  return std::string(s.substr(0, end));
}

std::string Fill(std::string_view s, std::size_t n) {
  std::string filled(s);
  if (filled.size() < n) filled.resize(n, ' ');
  return filled;
}

std::string Centred(std::string_view s, std::size_t width) {
  if (s.size() >= width) return std::string(s);
  return std::string((width - s.size()) / 2, ' ') + std::string(s);
}

std::string CutAtStart(std::string_view s, std::size_t width) {
  if (s.size() <= width) return std::string(s);
  constexpr std::string_view kEllipsis = "...";
  if (width <= kEllipsis.size()) return std::string(kEllipsis.substr(0, width));
  return std::string(kEllipsis) + std::string(s.substr(s.size() - (width - kEllipsis.size())));
}
