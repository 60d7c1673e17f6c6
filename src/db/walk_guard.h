// WalkGuard: lets a list or a report walk a table while windows beside it rely on
// where that table stands. It keeps the current work area and, of the walked table,
// the controlling order, the record position, the filter and while tests and the
// record buffer, and puts them all back when the walk ends.
#pragma once

#include "db/kit/work_area.h"

class WalkGuard {
 public:
  // Remembers the current work area and the state of work area `area` (1 to 33).
  explicit WalkGuard(int area);
  // Puts back what the constructor remembered. Reads and writes no file, so it
  // never fails: the position is the record number it was (its place in the index
  // is found again when the next move needs it).
  ~WalkGuard();
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  int current_;
  kit::WorkArea& area_;
  int order_;
  std::int32_t recNo_;
  bool eof_;
  bool bof_;
  kit::RecordTest filter_;
  kit::RecordTest while_;
  kit::SavedBuffer buffer_;
};
