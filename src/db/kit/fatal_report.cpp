#include "db/kit/fatal_report.h"

#include <cstdlib>

#include "text/visible_text.h"

namespace kit {

namespace {

// The message with the outside bytes it quotes (file and field names) made harmless,
// line by line: its own line breaks stay line breaks.
std::string VisibleMessage(std::string_view message) {
  std::string shown;
  for (std::size_t start = 0;;) {
    std::size_t end = message.find('\n', start);
    shown += VisibleText(message.substr(start, end - start));
    if (end == std::string_view::npos) return shown;
    shown += '\n';
    start = end + 1;
  }
}

}  // namespace

std::string FatalReportText(int number, const std::string& message) {
  std::string numberText = std::to_string(number);
  if (numberText.size() < 3) numberText.insert(0, 3 - numberText.size(), ' ');
  std::string text = "Program halted.\n";
  text += "Error # " + numberText + " (" + std::string(ErrorDescription(number)) + ")\n";
  text += VisibleMessage(message) + "\n";
  text += std::string(80, '-') + "\n";
  return text;
}

int ExitStatusFor(int number) {
  int status = number % 256;
  if (status < 0) status += 256;
  return status == 0 ? 255 : status;
}

void WriteFatalReport(const FatalError& error, std::FILE* out) {
  std::string text = "\a" + FatalReportText(error.Number(), error.what());
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void HaltWithReport(const FatalError& error, std::FILE* out) {
  WriteFatalReport(error, out);
  std::exit(ExitStatusFor(error.Number()));
}

}  // namespace kit
