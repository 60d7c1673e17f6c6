// Index orders of the current work area: opening index files as orders, building
// them, and choosing the order that controls navigation (declared in kit.h).
#include <string>

#include "db/kit/area_indexes.h"
#include "db/kit/errors.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"

namespace kit {

void Set_Index_To(std::string_view spec, KeyMaker keyMaker, int order) {
  ClearError();
  // Parsed before any check because the messages name the file, with its extension already added.
  const IndexSpec parsed = ParseIndexSpec(spec);
  const std::string& name = parsed.FileName;
  WorkArea& area = CurrentArea();
  if (!area.InUse())
    return Fail(kErrNoTable, "Attempt to open " + name + " index file with no DBF file open.");
  // The shared tail of two messages; each supplies its own opening bracket and routine name.
  const std::string call = "(<>," + name + "," + std::to_string(order) + ")]";
  if (order < 1 || order > kMaxOrders)
    return Fail(kErrArgument, "Index Order parameter out of range [Set_Index_To" + call);
  // Waits for the range check, since the number picks the order to close. It precedes the key
  // maker check, so a call with a nil key maker still closes what was open there.
  area.CloseOrder(order);
  if (!keyMaker) return Fail(kErrNoKeyMaker, "Attempt to open index with NIL KeyMaker. [SET_INDEX_TO" + call);
  OpenIndexOrder(area, parsed, keyMaker, order);
}

void MakeIndex(KeyMaker keyMaker, std::string_view spec) {
  ClearError();
  WorkArea* area = CurrentAreaInUse("MakeIndex");
  if (!area) return;
  const IndexSpec parsed = ParseIndexSpec(spec);
  if (!keyMaker)
    return Fail(kErrNoKeyMaker,
                "Attempt to build index with NIL KeyMaker. [MakeIndex(<>," + parsed.FileName + ")]");
  // Reached only with a table in use and a key maker present.
  BuildIndexOf(*area, keyMaker, parsed);
}

void Set_Order_To(int order) {
  ClearError();
  WorkArea* area = CurrentAreaInUse("Set_Order_To");
  if (!area) return;
  const std::string where =
      "(DBF=" + area->Table().Path() + ") [SET_ORDER_TO(" + std::to_string(order) + ")]";
  // Order 1 must be open whichever order is asked for: with only order 2 open, Set_Order_To(2)
  // fails here.
  if (!area->Order(1).IsOpen()) return Fail(kErrNoPrimaryIndex, "No primary index active. " + where);
  if (order < 1 || order > kMaxOrders)
    return Fail(kErrArgument, "Invalid Index Order Specified: SET_ORDER_TO. " + where);
  if (!area->Order(order).IsOpen())
    return Fail(kErrArgument, "No index open at order " + std::to_string(order) + ". " + where);
  // Set last, so a call that fails a check keeps the former controlling order.
  area->ControllingOrder = order;
}

}  // namespace kit
