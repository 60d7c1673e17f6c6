/*
 * Chooses where print jobs go and holds the helpers the destinations share. At start-up the
 * environment and the data directory are gathered into settings, from which one printer is made
 * and kept for the run. The helpers convert report bytes to UTF-8, word failures and waiting
 * times, and turn a deadline into a wait for poll.
 */
#include "app/printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/printer_destinations.h"
#include "db/quaf_path.h"
#include "framework/terminal/cp437.h"
#include "text/decimal_format.h"

std::unique_ptr<TPrinter> Printer;

namespace {

// The absolute path of the executable regular file `name` in the first directory of
// `searchPath` that holds one; empty when none does. Empty and relative entries
// (the current directory, whatever it is at the moment) are passed over, so a file
// in the directory QUAF happens to be started from never runs as the spooler.
std::string FindProgram(std::string_view searchPath, std::string_view name) {
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string_view::npos) end = searchPath.size();
    std::string_view directory = searchPath.substr(start, end - start);
    if (!directory.empty() && directory.front() == '/') {
      std::string candidate = std::string(directory) + "/" + std::string(name);
      struct stat info {};
      // Directories can carry the execute permission too, so the test for a regular file is needed
      // as well.
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    // After the last entry this passes the size and ends the loop: for "/usr/bin" end is 8 and
    // start becomes 9.
    start = end + 1;
  }
  return {};
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer, so an unset variable reads as empty, the
  // same as one set to nothing.
  return value != nullptr ? value : "";
}

}  // namespace

std::string PrinterUtf8(std::string_view report) {
  std::string out;
  out.reserve(report.size() + report.size() / 8);
  for (char ch : report) {
    if (ch == '\r' || ch == '\n' || ch == '\f' || ch == '\t') {
      out += ch;
    } else {
      // Where char is signed, bytes from 128 up are negative; the cast restores the character code
      // 0 to 255.
      AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
    }
  }
  return out;
}

std::unique_ptr<TPrinter> MakeSystemPrinter(const PrinterSettings& settings) {
  // The order is the precedence: a given path wins even when lp is installed, and the file is the
  // last resort.
  if (!settings.PrinterPath.empty()) return MakePathPrinter(settings.PrinterPath, settings.Patience);
  std::string lp = FindProgram(settings.SearchPath, "lp");
  if (!lp.empty()) return MakeSpoolerPrinter(lp, settings.Patience);
  return MakePathPrinter(settings.DataDirectory + "QUAFPRN.TXT", settings.Patience);
}

void OpenPrinterChannel() {
  std::signal(SIGPIPE, SIG_IGN);
  PrinterSettings settings;
  std::string path = Environment("QUAF_PRINTER");
  if (!path.empty()) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    // If the path cannot be made absolute, it is used as it was given.
    settings.PrinterPath = error ? path : absolute.string();
  }
  settings.SearchPath = Environment("PATH");
  settings.DataDirectory = QUAFPath;
  Printer = MakeSystemPrinter(settings);
}

PrintOutcome PrintFailure(std::string_view reason) {
  return PrintOutcome{false, "Printing failed: " + std::string(reason)};
}

std::string PatienceText(std::chrono::milliseconds patience) {
  auto count = patience.count();
  // 1000 gives "1 second", 10000 "10 seconds" and 300, not a whole second, "0.3 seconds".
  if (count % 1000 == 0) return std::to_string(count / 1000) + (count == 1000 ? " second" : " seconds");
  return FormatDecimal(static_cast<double>(count) / 1000.0, 1) + " seconds";
}

int MillisLeft(std::chrono::steady_clock::time_point deadline) {
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // A negative timeout would make poll wait without limit, so a passed deadline gives 0. The
  // conversion drops fractions, so less than one millisecond left also counts as 0.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}
