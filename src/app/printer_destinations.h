// The two kinds of system printer behind MakeSystemPrinter, and what they share:
// a path that takes the bytes (a file, a device, a pipe) and the print spooler lp.
// Only printer.cpp makes them; the tests reach them through MakeSystemPrinter.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "app/printer.h"

// A printer that writes each job to `path` (absolute): appended as UTF-8 to a
// regular file, made when missing; unchanged to anything else; refused for a
// terminal and for a file that holds QUAF's data (see HoldsQuafData). A write that
// fails or runs out of `patience` takes back what it appended to a file.
std::unique_ptr<TPrinter> MakePathPrinter(std::string path, std::chrono::milliseconds patience);

// A printer that runs the executable `lpPath` (absolute) as `lp -s -t <title> -` for
// each job, in a session of its own (so it can never prompt on the terminal), with
// the job as UTF-8 on its input and its output and errors read from a pipe. lp is
// killed when it has not finished within `patience`.
std::unique_ptr<TPrinter> MakeSpoolerPrinter(std::string lpPath, std::chrono::milliseconds patience);

// The outcome of a failed job: "Printing failed: " and `reason`.
PrintOutcome PrintFailure(std::string_view reason);

// `patience` in words: "10 seconds", "1 second", "0.3 seconds".
std::string PatienceText(std::chrono::milliseconds patience);

// The milliseconds left until `deadline` for poll(2): 0 once it has passed.
int MillisLeft(std::chrono::steady_clock::time_point deadline);
