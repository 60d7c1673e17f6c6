// How an index is named and opened: the file name and the option words that follow
// it in an index spec such as "/data/RCPLID DESCENDING NOCACHE".
#pragma once

#include <string>
#include <string_view>

namespace kit {

// An index spec taken apart. Built by ParseIndexSpec, or filled in
// directly by a caller that has the name and the options separately.
struct IndexSpec {
  std::string FileName;     // the file's path, extension ".IND" included
  bool Descending = false;  // keys stored as their bytewise complement: highest first
  bool NoCache = false;     // accepted for compatibility; changes no result
  bool Soundex = false;     // phonetic keys; the kit refuses such indexes
};

// Splits `spec` into the file name and the option words NOCACHE, DESCENDING and
// SOUNDEX (in any letter case, in any order). Option words are recognised only at the
// end of the text and never as its first word, so a directory or file name with
// blanks in it is kept whole. Trailing blanks are dropped; ".IND" is appended unless
// the name already ends with it (in any letter case).
IndexSpec ParseIndexSpec(std::string_view spec);

}  // namespace kit
