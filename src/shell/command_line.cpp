/*
 * Maps the arguments to an exit status, or to no value when the program should run.
 */
#include "shell/command_line.h"

#include <string_view>

std::optional<int> AnswerCommandLine(int count, const char* const* arguments, std::FILE* out,
                                     std::FILE* err) {
  if (count == 0) return std::nullopt;
  if (count == 1) {
    std::string_view argument = arguments[0];
    // Null marks an unknown word, which falls through to the usage error.
    const char* answer = argument == "--version" ? kQuafVersion : argument == "--help" ? kQuafUsage : nullptr;
    if (answer != nullptr) {
      std::fprintf(out, "%s\n", answer);
      std::fflush(out);
      return 0;
    }
  }
  std::fprintf(err, "%s\n", kQuafUsage);
  std::fflush(err);
  return 2;
}
