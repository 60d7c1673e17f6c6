// Navigation in the controlling order: GoTop, GoBottom, Skip, and the filter and while
// functions that decide where a walk may rest and where it stops (declared in kit.h).
#include <cstdlib>
#include <string>
#include <utility>

#include "db/kit/kit.h"
#include "db/kit/order_walk.h"
#include "db/kit/work_area.h"

namespace kit {

namespace {

using Place = OrderWalk::Place;

bool WhileHolds(const WorkArea& area) {
  return !area.While || area.While();
}

// Skip(n) for n > 0 from a record (the end flag is clear).
void SkipForward(WorkArea& area, OrderWalk& walk, std::int32_t steps) {
  Place place = walk.Current();
  if (place == 0) return;  // failed: the record has no entry in the index
  for (; steps > 0; --steps) {
    place = walk.Valid(walk.Next(place), true);
    if (place == 0) return area.PositionPastEnd();
    if (!WhileHolds(area)) {
      area.Eof = true;  // the buffer keeps the record the while function refused
      return;
    }
  }
}

// After the while function refused a record on a backward move: back to `lastGood`,
// the last record visited for which it held, or else to the record the move started
// from if that is valid; past the end when there is neither. The beginning flag is set.
void ReturnAfterRefusal(WorkArea& area, OrderWalk& walk, Place lastGood, Place start) {
  bool back = lastGood != 0 ? walk.Load(lastGood) : start != 0 && walk.Load(start) && area.BufferIsValid();
  if (!back) area.PositionPastEnd();
  area.Bof = true;
}

// Skip(n) for n < 0 (the beginning flag is clear), from a record or from past the end.
void SkipBackward(WorkArea& area, OrderWalk& walk, std::int32_t steps) {
  const bool pastEnd = area.RecNo > area.Table().RecordCount();
  const Place start = pastEnd ? 0 : walk.Current();
  if (!pastEnd && start == 0) return;  // failed: the record has no entry in the index
  Place place = start;
  Place lastGood = 0;
  for (; steps > 0; --steps) {
    place = walk.Valid(place == 0 ? walk.Last() : walk.Prev(place), false);
    if (place == 0) {
      PositionAtTop(area);
      area.Bof = true;
      return;
    }
    if (!WhileHolds(area)) return ReturnAfterRefusal(area, walk, lastGood, start);
    lastGood = place;
  }
}

}  // namespace

void GoTop() {
  ClearError();
  if (WorkArea* area = CurrentAreaInUse("GoTop")) PositionAtTop(*area);
}

void GoBottom() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("GoBottom");
  if (!area || area->Table().RecordCount() == 0) return;
  OrderWalk walk(*area);
  if (walk.Valid(walk.Last(), false) == 0) area->PositionPastEnd();
}

void Skip(std::int32_t n) {
  ClearError();
  WorkArea* area = CurrentAreaInUse("Skip");
  if (!area) return;
  auto where = [&] { return " (DBF=" + area->Table().Path() + ") [Skip(" + std::to_string(n) + ")]"; };
  if (area->Table().RecordCount() == 0)
    return Fail(kErrPosition, "Attempt to skip in an empty table" + where());
  if (n > 0 && area->Eof) return Fail(kErrPosition, "Attempt to skip past the end of the table" + where());
  if (n < 0 && area->Bof) return;
  if (n == 0) {
    if (area->RecNo > area->Table().RecordCount()) return area->PositionPastEnd();
    const bool eof = area->Eof, bof = area->Bof;
    if (area->Load(area->RecNo)) {
      area->Eof = eof;
      area->Bof = bof;
    }
    return;
  }
  OrderWalk walk(*area);
  if (n > 0) return SkipForward(*area, walk, n);
  SkipBackward(*area, walk, n == INT32_MIN ? INT32_MAX : -n);
}

void Set_Filter_To(RecordTest filter) {
  ClearError();
  if (WorkArea* area = CurrentAreaInUse("Set_Filter_To")) area->Filter = std::move(filter);
}

void Set_While_To(RecordTest whileTest) {
  ClearError();
  WorkArea* area = CurrentAreaInUse("Set_While_To");
  if (!area) return;
  area->While = std::move(whileTest);
  if (area->While) return;
  area->Bof = false;
  area->Eof = area->RecNo > area->Table().RecordCount();
}

}  // namespace kit
