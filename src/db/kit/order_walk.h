// Walking a work area's records in its controlling order, or in file order when no
// index controls it: the steps that navigation and search share, each loading the
// records it reaches into the buffer and passing over records that are not valid.
#pragma once

#include <cstdint>

#include "db/kit/work_area.h"

namespace kit {

class OrderWalk {
 public:
  // A place in the order: a node of the controlling index, or a record number in file
  // order; 0 is none.
  using Place = std::uint32_t;

  explicit OrderWalk(WorkArea& area);

  bool Indexed() const { return index_ != nullptr; }

  // The place of the current record: 0 when the area is past the end, or after failing
  // (DBFError tells) when the record has no entry in the controlling index.
  Place Current();
  Place First() const;
  Place Last() const;
  Place Next(Place place) const;
  Place Prev(Place place) const;

  // The first place from `place` on (itself included), stepping forward or backward,
  // whose record is valid; that record is loaded and current. 0 when there is none, or
  // after failing on a read error.
  Place Valid(Place place, bool forward);

  // Loads the record at `place` and makes it current. False after failing.
  bool Load(Place place);

 private:
  WorkArea& area_;
  int order_ = 0;                     // the controlling order; 0 for file order
  const IndexFile* index_ = nullptr;  // its index
};

// Positions `area` as GoTop does: on its first valid record in the controlling order,
// or past the end when there is none; nothing changes on an empty table.
void PositionAtTop(WorkArea& area);

}  // namespace kit
