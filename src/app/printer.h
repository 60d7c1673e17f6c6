// The printer channel: where every report and label run sends its output, as one
// job per run. The destination is settled once at start-up: the path in
// QUAF_PRINTER (a file appended to, or a device), else the print spooler (lp), else
// the file QUAFPRN.TXT in the data directory. Tests put a printer of their own in.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

// How one job went.
struct PrintOutcome {
  bool Delivered = false;
  // What the user is told, or empty for nothing: on failure the error box's text,
  // "Printing failed: " and the reason; after a delivery into a file the notice
  // "Report appended to <path>.".
  std::string Message;
};

// A destination for print jobs.
class TPrinter {
 public:
  virtual ~TPrinter() = default;
  // Delivers one job: `report`, the report's bytes in the program's character set
  // (CP437 text, CR LF line ends, form feeds), under the name `title` (a spooler
  // shows it). Never throws and never ends the program; a failure is in the outcome.
  virtual PrintOutcome Deliver(std::string_view title, std::string_view report) = 0;
};

// What the system printer is made from.
struct PrinterSettings {
  // An absolute path that takes every job (QUAF_PRINTER); empty for none.
  std::string PrinterPath;
  // The directories searched for lp, separated by ':' (PATH); empty and relative
  // entries are passed over.
  std::string SearchPath;
  // The data directory, with its trailing separator, which holds QUAFPRN.TXT.
  std::string DataDirectory;
  // The longest a job may take: the wait for lp to finish, or for a device or pipe
  // to accept the bytes.
  std::chrono::milliseconds Patience{10'000};
};

// The printer `settings` name:
// - with a PrinterPath, that path. A regular file (made when missing) gets the
//   report appended as UTF-8, with the notice; anything else opened there (a
//   character device such as /dev/usb/lp0, a named pipe) gets the bytes unchanged,
//   as an old printer expects; a terminal is refused ("<path> is a terminal."), so
//   report bytes never reach a screen.
// - else, when an executable lp lies on the search path, the print spooler: each
//   job runs `lp -s -t <title> -` from an argument vector (no shell), with the
//   report as UTF-8 on its input and its output and errors read from a pipe; a
//   non-zero exit fails with lp's first line of output.
// - else the file QUAFPRN.TXT in the data directory, as a PrinterPath file.
// The character conversion is PrinterUtf8's.
std::unique_ptr<TPrinter> MakeSystemPrinter(const PrinterSettings& settings);

// The report bytes as UTF-8 text for a spooler or a file: each CP437 character its
// Unicode glyph (box lines, accented letters, the PC's symbols for other control
// bytes), but CR, LF, form feed and tab kept as they are.
std::string PrinterUtf8(std::string_view report);

// The printer channel of the run; null before OpenPrinterChannel.
extern std::unique_ptr<TPrinter> Printer;

// Opens the printer channel at start-up, once QUAFPath is known: the system printer
// of QUAF_PRINTER (made absolute against the current directory now, so a later
// change of directory does not move it, and "." and ".." taken out of it), PATH and
// QUAFPath. Also ignores SIGPIPE
// for the whole program, so a spooler or pipe that goes away makes a write fail
// instead of ending QUAF.
void OpenPrinterChannel();
