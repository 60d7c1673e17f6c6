// Find and Found: searching the controlling index of the current work area
// (declared in kit.h).
#include <string>

#include "db/kit/errors.h"
#include "db/kit/kit.h"
#include "db/kit/order_walk.h"
#include "db/kit/work_area.h"

namespace kit {

bool Found = false;

void Find(std::string_view key) {
  ClearError();
  Found = false;
  WorkArea* area = CurrentAreaInUse("Find");
  // An empty key or an empty table is not an error: Found stays false and the position is kept.
  if (!area || key.empty() || area->Table().RecordCount() == 0) return;
  IndexOrder* controlling = area->Controlling();
  if (!controlling) {
    return Fail(kErrNoPrimaryIndex, "No index controls the order of " + area->Table().Path() + " [Find(" +
                                        std::string(key) + ")]");
  }
  const IndexFile& index = controlling->File;
  OrderWalk walk(*area);
  // Several entries may match the key, so the loop goes on past records that are not valid until
  // the key no longer matches.
  for (NodeNumber node = index.Seek(key); index.Matches(node, key); node = index.Next(node)) {
    // A read error returns at once, without moving the area past the end.
    if (!walk.Load(node)) return;
    if (area->BufferIsValid()) {
      Found = true;
      return;
    }
  }
  area->PositionPastEnd();
}

}  // namespace kit
