// What the fuzz targets over a whole data directory share: a scratch directory made
// once per process and removed at its exit, with QUAF's four tables opened afresh in
// it every so many inputs, so that what the inputs add stays small.
#pragma once

#include <string>

// The scratch data directory, with its trailing '/'; made on the first call (the
// process stops when it cannot be).
const std::string& DataDirectory();

// Called before each input: on the first call and then every `inputsPerTables`-th,
// closes the tables, empties DataDirectory, sets QUAFPath to it, opens fresh tables
// and calls `afterOpening` (the target's lists made afresh; may be null). At the
// process's exit `atExit` runs (the lists freed; may be null), then the tables are
// closed and the directory removed.
void FreshTablesEvery(int inputsPerTables, void (*afterOpening)(), void (*atExit)());
