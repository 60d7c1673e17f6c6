// The help compiler's work: reading the help text source (format in help/README.md),
// checking it, and writing the compiled help file that THelpFile reads. The
// build-time tool (main.cpp) and its tests call these.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/help_file.h"

// A fault in the source, at 1-based line `Line`.
struct HelpSourceError {
  int Line = 0;
  std::string Message;
};

// The topics of a source and the faults found in it; the topics are usable only
// when there are no faults.
struct HelpSourceResult {
  HelpTopics Topics;
  std::vector<HelpSourceError> Errors;
};

// Reads help source `source` (UTF-8 text), converting its text to CP437. Every fault
// is reported: unknown directives, topics without a title or text, repeated help
// contexts or names, cross-references that are malformed or lead to no topic,
// characters CP437 lacks, and texts longer than the file format holds.
HelpSourceResult CompileHelpSource(std::string_view source);

// Compiles the source file `sourcePath` into the help file `outputPath` with the
// program's `signature` (THelpFile::kSignatureSize bytes). Faults go to `diagnostics`
// as "<sourcePath>:<line>: <message>" (terminal controls shown as escapes,
// VisibleText) and leave no output file (an old one is removed); the file is written
// under a temporary name and renamed, and read back as a check. Returns whether the
// help file was written.
bool CompileHelpFile(const std::string& sourcePath, const std::string& outputPath, std::string_view signature,
                     std::ostream& diagnostics);
