// TRecipeImport: how imported recipes join the recipe book, the same for every
// exchange format: the duplicate rule, new identifiers, the record and its text
// appended, the recipe list kept current, and the tally the notices report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/kit/callbacks.h"
#include "db/records.h"

class TImportedText;

class TRecipeImport {
 public:
  // Starts an import into the recipe table (work area 1, made current). `passes` is
  // the recipe filter in force (empty for none): while the recipe list is built,
  // new recipes that pass it join the list; an empty list (not built) is left empty
  // for the next Get Recipe to build whole.
  explicit TRecipeImport(kit::RecordTest passes = {});
  TRecipeImport(const TRecipeImport&) = delete;
  TRecipeImport& operator=(const TRecipeImport&) = delete;

  // Whether a recipe named `name` (cut to the name field, trailing blanks and NULs
  // ignored, case as written) is in the recipe book: one there before the import or
  // one this import added. Counts it as a duplicate when it is. Leaves the recipe
  // table in name order.
  bool InBook(std::string_view name);

  // Appends a new recipe with the name, category, method, gravities, batch size and
  // ageing time of `values` and the text `text` (stored, then emptied; no memo for a
  // text without lines), under the next identifier; a text cut to fit puts the
  // recipe's name on the list of CutNames. False, with nothing written, when the
  // recipe table is full (Full() is then true and the import should stop).
  bool Add(const QUAFRCP_Record& values, TImportedText& text);

  // The recipes added, those found in the book already, and the names of those whose
  // texts were cut to fit, in the order of the file.
  int Imported() const { return imported_; }
  int Duplicates() const { return duplicates_; }
  const std::vector<std::string>& CutNames() const { return cutNames_; }
  // Whether Add found no identifier left.
  bool Full() const { return full_; }

 private:
  kit::RecordTest passes_;
  bool listBuilt_;
  std::int32_t nextId_;
  int imported_ = 0;
  int duplicates_ = 0;
  bool full_ = false;
  std::vector<std::string> cutNames_;
};
