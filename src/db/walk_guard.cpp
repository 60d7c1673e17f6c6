/*
 * Copies the walked area's state on construction and writes it back through the held reference,
 * whichever area is current by then. The saved buffer is restored last, after the destructor's
 * body.
 */
#include "db/walk_guard.h"

WalkGuard::WalkGuard(int area)
    : current_(kit::CurrentAreaNumber()),
      area_(kit::Area(area)),
      order_(area_.ControllingOrder),
      recNo_(area_.RecNo),
      eof_(area_.Eof),
      bof_(area_.Bof),
      filter_(area_.Filter),
      while_(area_.While),
      buffer_(area_) {}

WalkGuard::~WalkGuard() {
  area_.ControllingOrder = order_;
  area_.RecNo = recNo_;
  area_.Eof = eof_;
  area_.Bof = bof_;
  area_.Filter = std::move(filter_);
  area_.While = std::move(while_);
  kit::MakeCurrent(current_);
  // buffer_ puts the record buffer back as it goes.
}
