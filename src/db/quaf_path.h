// The data directory of QUAF and QUAFCVT: where the tables, memo files and indexes
// live, which is the directory that holds the running program.
#pragma once

#include <string>
#include <string_view>

// The data directory with its trailing separator; every data file name is QUAFPath
// followed by the bare file name. Empty (the current directory) until the database
// layer is initialised.
extern std::string QUAFPath;

// The absolute, canonical directory of the running program, with a trailing '/'.
// Taken from /proc/self/exe; where that cannot be read, from the program name the
// process was started with (see ProgramDirectory). Not cut to any length.
std::string GetQUAFPath();

// The directory, absolute and canonical with a trailing '/', of a program whose
// executable is `selfExe` (as /proc/self/exe names it; empty when unknown). Without
// it: `argv0` resolved against the current directory when it contains a '/', else
// looked up along the ':'-separated `pathVariable` (an empty entry meaning the
// current directory) for an executable regular file. When nothing is found, the
// current directory.
std::string ProgramDirectory(std::string_view selfExe, std::string_view argv0, std::string_view pathVariable);
