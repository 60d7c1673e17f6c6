// QUAF's command line. QUAF takes no arguments; it answers only --version and
// --help, and refuses anything else, before a lock is taken or a file touched.
#pragma once

#include <cstdio>
#include <optional>

// The program's name and version, as the About box and --version show it.
inline constexpr const char* kQuafVersion = "QUAF 2.2";

// The one line that --help prints, and a wrong argument prints on `err`.
inline constexpr const char* kQuafUsage =
    "usage: QUAF \u2014 a brewer's recipe book and log; it keeps its data beside the program";

// Answers the arguments after the program name (argv[1] on, `count` of them): none
// gives no answer (QUAF runs); exactly "--version" writes kQuafVersion and exactly
// "--help" writes kQuafUsage to `out`, each with a line end, for exit status 0; any
// other argument list writes kQuafUsage to `err` for exit status 2.
std::optional<int> AnswerCommandLine(int count, const char* const* arguments, std::FILE* out, std::FILE* err);
