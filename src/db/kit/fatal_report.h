// The fatal error report that ends a program after a kit failure. Each program's
// main catches kit::FatalError, restores the terminal and writes the report.
#pragma once

#include <cstdio>
#include <string>

#include "db/kit/errors.h"

namespace kit {

// The report's text: "Program halted.", "Error # " with the number right-aligned in
// at least 3 characters and its description in parentheses, the message, and a line
// of 80 "-"; each line ends with a line feed. No beep. The message's terminal controls
// (a file name may hold any byte) are shown as escapes (VisibleText), line by line, so
// its own line breaks stay.
std::string FatalReportText(int number, const std::string& message);

// The process exit status for an error number: the number when it is 1 to 255,
// else the number modulo 256 (the platform keeps 8 bits). Never 0 for a kit number.
int ExitStatusFor(int number);

// Beeps (BEL) and writes the report to `out`, flushed.
void WriteFatalReport(const FatalError& error, std::FILE* out);

// WriteFatalReport, then ends the process with ExitStatusFor.
[[noreturn]] void HaltWithReport(const FatalError& error, std::FILE* out = stdout);

}  // namespace kit
