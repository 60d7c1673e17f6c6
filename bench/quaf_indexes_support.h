// QUAF's seven indexes as the benchmarks (and the crash test) open them: per index,
// its work area, order, specs and the database layer's key maker.
#pragma once

#include <string>

#include "db/key_makers.h"

struct QuafIndex {
  int Area;               // work area of the table
  int Order;              // index order in it
  const char* OpenSpec;   // for Set_Index_To, after QUAFPath
  const char* BuildSpec;  // for MakeIndex, after QUAFPath
  std::string (*Key)();
};

inline constexpr int kQuafIndexCount = 7;
extern const QuafIndex kQuafIndexes[kQuafIndexCount];
