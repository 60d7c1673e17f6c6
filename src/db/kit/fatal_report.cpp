#include "db/kit/fatal_report.h"

#include <cstdlib>

namespace kit {

std::string FatalReportText(int number, const std::string& message) {
  std::string numberText = std::to_string(number);
  if (numberText.size() < 3) numberText.insert(0, 3 - numberText.size(), ' ');
  std::string text = "Program halted.\n";
  text += "Error # " + numberText + " (" + std::string(ErrorDescription(number)) + ")\n";
  text += message + "\n";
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
