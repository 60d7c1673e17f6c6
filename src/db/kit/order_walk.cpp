/*
 * Steps through a work area by place, which is an index node when an index controls the order and
 * a plain record number otherwise; the methods branch on index_ to choose. Next and Prev only
 * compute a place, while Load brings its record into the area's buffer, and Valid alternates the
 * two. The controlling order is looked up once, in the constructor, so a walk made before that
 * order changes still follows the old one.
 */
#include "db/kit/order_walk.h"

#include <string>

#include "db/kit/errors.h"
#include "db/kit/index_keys.h"

namespace kit {

OrderWalk::OrderWalk(WorkArea& area) : area_(area) {
  if (IndexOrder* controlling = area.Controlling()) {
    order_ = area.ControllingOrder;
    index_ = &controlling->File;
  }
}

OrderWalk::Place OrderWalk::Current() {
  const std::int32_t recordNumber = area_.RecNo;
  if (recordNumber < 1 || recordNumber > area_.Table().RecordCount()) return 0;
  if (!index_) return static_cast<Place>(recordNumber);
  // The key lookup below runs only when the area remembers no node for this order.
  if (NodeNumber node = area_.RememberedNode(order_)) return node;
  std::string key;
  if (!StoredKey(area_, order_, recordNumber, key)) return 0;
  NodeNumber node = NodeOfRecord(area_, order_, recordNumber, key);
  area_.RememberNode(order_, node);
  return node;
}

OrderWalk::Place OrderWalk::First() const {
  if (index_) return index_->First();
  return area_.Table().RecordCount() > 0 ? 1 : 0;
}

OrderWalk::Place OrderWalk::Last() const {
  if (index_) return index_->Last();
  return static_cast<Place>(area_.Table().RecordCount());
}

OrderWalk::Place OrderWalk::Next(Place place) const {
  if (index_) return index_->Next(place);
  // With 5 records, place 4 gives 5 and place 5 gives 0; place 0 stays 0.
  return place != 0 && place < static_cast<Place>(area_.Table().RecordCount()) ? place + 1 : 0;
}

OrderWalk::Place OrderWalk::Prev(Place place) const {
  if (index_) return index_->Prev(place);
  return place > 1 ? place - 1 : 0;
}

bool OrderWalk::Load(Place place) {
  const std::uint32_t recordNumber = index_ ? index_->RecordNumber(place) : place;
  if (!area_.Load(static_cast<std::int32_t>(recordNumber))) return false;
  // Remembered only after the load succeeded, so that Current can return this node without a key
  // lookup.
  if (index_) area_.RememberNode(order_, place);
  return true;
}

OrderWalk::Place OrderWalk::Valid(Place place, bool forward) {
  for (; place != 0; place = forward ? Next(place) : Prev(place)) {
    if (!Load(place)) return 0;
    if (area_.BufferIsValid()) return place;
  }
  return 0;
}

void PositionAtTop(WorkArea& area) {
  if (area.Table().RecordCount() == 0) return;
  OrderWalk walk(area);
  if (walk.Valid(walk.First(), true) == 0) area.PositionPastEnd();
}

}  // namespace kit
