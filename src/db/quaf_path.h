// The data directory of QUAF: where its tables, memo files and indexes live.
#pragma once

#include <string>

// The data directory with its trailing separator; every data file name is QUAFPath
// followed by the bare file name. Empty (the current directory) until the database
// layer is initialised.
extern std::string QUAFPath;
