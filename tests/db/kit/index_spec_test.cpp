/*
 * Checks how an index specification, a file name followed by optional words, is split into the
 * name and its flags. Each row of a table goes through ParseIndexSpec and all four resulting
 * fields are compared, with the specification printed on a mismatch.
 */
#include "db/kit/index_spec.h"

#include <gtest/gtest.h>

namespace {

// Words are taken off the end, in either case and order, until one is no option, so names may
// contain spaces and option words. The first word stays the name even if it reads DESCENDING. The
// extension is added only where it is missing.
TEST(IndexSpec, OptionWordsAreTakenOnlyFromTheEnd) {
  struct Case {
    const char* spec;
    const char* fileName;
    bool descending, noCache, soundex;
  } cases[] = {
      {"/data/RCPID", "/data/RCPID.IND", false, false, false},
      {"/data/RCPLID DESCENDING NOCACHE", "/data/RCPLID.IND", true, true, false},
      {"/data/HOPLID NOCACHE DESCENDING  ", "/data/HOPLID.IND", true, true, false},
      {"/my data/old recipes/RCPNAM", "/my data/old recipes/RCPNAM.IND", false, false, false},
      {"/my data/RCPNAM descending Nocache", "/my data/RCPNAM.IND", true, true, false},
      {"/data/NOCACHE files/X", "/data/NOCACHE files/X.IND", false, false, false},
      {"/data/X DESCENDING backup", "/data/X DESCENDING backup.IND", false, false, false},
      {"DESCENDING", "DESCENDING.IND", false, false, false},
      {"NOCACHE DESCENDING", "NOCACHE.IND", true, false, false},
      {"/data/RCPID.IND NOCACHE", "/data/RCPID.IND", false, true, false},
      {"/data/rcpid.ind", "/data/rcpid.ind", false, false, false},
      {"/data/NAMES SOUNDEX", "/data/NAMES.IND", false, false, true},
  };
  for (const Case& c : cases) {
    kit::IndexSpec spec = kit::ParseIndexSpec(c.spec);
    EXPECT_EQ(spec.FileName, c.fileName) << c.spec;
    EXPECT_EQ(spec.Descending, c.descending) << c.spec;
    EXPECT_EQ(spec.NoCache, c.noCache) << c.spec;
    EXPECT_EQ(spec.Soundex, c.soundex) << c.spec;
  }
}

}  // namespace
