// TRecipeImport: how imported recipes join the recipe book, the same for every
// exchange format: the duplicate rule, new identifiers, the record and its text
// appended, the recipe list kept current, and the tally the notices report. The
// recipe indexes keep their being-changed mark for the whole import (one burst), so
// a killed import leaves them to be rebuilt at the next start, and the records and
// texts are written a batch at a time (a killed import keeps the batches written).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "db/kit/callbacks.h"
#include "db/kit/kit.h"
#include "db/records.h"

class TImportedText;

class TRecipeImport {
 public:
  // Starts an import into the recipe table (work area 1, made current), and the
  // burst of its indexes. `passes` is the recipe filter in force (empty for none):
  // while the recipe list is built, new recipes that pass it join the list; an empty
  // list (not built) is left empty for the next Get Recipe to build whole.
  explicit TRecipeImport(kit::RecordTest passes = {});
  TRecipeImport(const TRecipeImport&) = delete;
  TRecipeImport& operator=(const TRecipeImport&) = delete;

  // Whether a recipe named `name` (cut to the name field, trailing blanks and NULs
  // ignored, case as written) is in the recipe book: one there before the import or
  // one this import added. Counts it as a duplicate when it is. The first call reads
  // the names of the book once (the recipe table is then at its end).
  bool InBook(std::string_view name);

  // Appends a new recipe with the name, category, method, gravities, batch size and
  // ageing time of `values` and the text `text` (stored, then emptied; no memo for a
  // text without lines), under the next identifier; a text cut to fit puts the
  // recipe's name on the list of CutNames. False, with nothing written, when the
  // recipe table is full (Full() is then true and the import should stop).
  bool Add(const QUAFRCP_Record& values, TImportedText& text);

  // Ends the burst: the indexes written and their marks cleared (failures under the
  // kit's error rule). The destructor does it when Finish was not called.
  void Finish();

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
  // Identifiers only grow while the import appends, so the next one is found once;
  // finding it makes the recipe table current, where the burst then starts.
  std::int32_t nextId_;
  kit::IndexBurst burst_{kit::IndexBurst::Appends::kHeld};
  // The names of the book, trimmed, once the first InBook has read them; an import
  // asks for every recipe it reads, and a lookup here is far quicker than a search
  // of the name index, which holds only the first characters of each name.
  std::unordered_set<std::string> names_;
  bool namesRead_ = false;
  int imported_ = 0;
  int duplicates_ = 0;
  bool full_ = false;
  std::vector<std::string> cutNames_;
};
