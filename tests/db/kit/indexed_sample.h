// The sample table filled with a few records and indexed by identifier and by name,
// for the tests of index orders, navigation, search, updates and pack.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "sample_table.h"

class IndexedSampleTest : public SampleTableTest {
 protected:
  struct Row {
    int Id;
    const char* Name;
    bool Deleted = false;
  };

  // The rows most tests use: in identifier order 10, 20 (deleted), 20, 30, 40, 50;
  // in name order Bock, Pale Ale, Pale Lager, Pilsner, Porter (deleted), Stout.
  static std::vector<Row> Brews() {
    return {{30, "Pale Ale"}, {10, "Stout"},   {20, "Porter", true},
            {50, "Bock"},     {40, "Pilsner"}, {20, "Pale Lager"}};
  }

  // Opens the sample table in the current work area and appends the rows, record n
  // holding rows[n - 1], with no index open.
  void UseWith(const std::vector<Row>& rows) {
    kit::Use(path, sample);
    for (const Row& row : rows) {
      kit::ClearRecord();
      sample._ID = row.Id;
      sample._NAME = row.Name;
      sample.Deleted = row.Deleted;
      kit::Append();
    }
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }

  // The identifier right-aligned in 5, and the first 10 characters of the name.
  kit::KeyMaker IdKey() {
    return [this] { return kit::SInteger(sample._ID, 5); };
  }
  kit::KeyMaker NameKey() {
    return [this] { return std::string(sample._NAME.View().substr(0, 10)); };
  }

  // Builds IDS.IND (order 1) and NAMES.IND (order 2, with `nameOptions` such as
  // " DESCENDING") over the table and opens them; order 1 controls.
  void IndexByIdAndName(const std::string& nameOptions = "") {
    kit::MakeIndex(IdKey(), dir / "IDS");
    kit::MakeIndex(NameKey(), dir / "NAMES" + nameOptions);
    kit::Set_Index_To(dir / "IDS", IdKey(), 1);
    kit::Set_Index_To(dir / "NAMES" + nameOptions, NameKey(), 2);
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }

  // The record numbers visited from GoTop with Skip(1) until the end flag.
  std::vector<int> WalkFromTop() {
    std::vector<int> visited;
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) visited.push_back(kit::RecNo());
    return visited;
  }
};
