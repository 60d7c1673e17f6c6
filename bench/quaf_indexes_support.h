// QUAF's seven indexes as the benchmarks (and the crash test) open them: the key
// makers over the four record buffers and, per index, its work area, order and specs.
// Stand-ins until the database layer has its own key makers; swapping those in means
// pointing the table below at them.
#pragma once

#include <string>

// The key makers: each reads its table's record buffer.
std::string RcpIDKey();   // ID_RCP right-aligned in 5
std::string RcpNamKey();  // the first 25 characters of NAM_RCP, blank-padded
std::string LogIDKey();   // ID_LOG right-aligned in 5
std::string RcpLIDKey();  // ID_RCP right-aligned in 5, then DTE_ST as YYYYMMDD
std::string HOPLIDKey();  // ID_LOG right-aligned in 5, then TME_BOIL right-aligned in 2
std::string HOPNamKey();  // ID_LOG right-aligned in 5, then the 15 characters of NAM_HOP
std::string TSTKey();     // ID_LOG right-aligned in 5, then NUM_TASTE right-aligned in 2

struct QuafIndex {
  int Area;               // work area of the table
  int Order;              // index order in it
  const char* OpenSpec;   // for Set_Index_To, after QUAFPath
  const char* BuildSpec;  // for MakeIndex, after QUAFPath
  std::string (*Key)();
};

inline constexpr int kQuafIndexCount = 7;
extern const QuafIndex kQuafIndexes[kQuafIndexCount];
