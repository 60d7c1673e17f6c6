// IndexBurst (declared in kit.h): one being-changed mark per index across a burst of
// updates, and the appends of the burst held in memory when it asks for that.
#include <string>
#include <utility>

#include "db/kit/errors.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"

namespace kit {

std::size_t BurstHeldBytes = 1 << 20;

IndexBurst::IndexBurst(Appends appends) {
  ClearError();
  WorkArea* area = CurrentAreaInUse("IndexBurst");
  if (area == nullptr) return;
  area_ = CurrentAreaNumber();
  // A mark that cannot be written ends the burst of the indexes already in it, quietly,
  // before the failure is reported (or thrown, while halting is on).
  const bool halting = AutoHaltOn();
  Set_AutoHalt_Off();
  bool started = true;
  for (int order = 1; started && order <= kMaxOrders; ++order) {
    IndexOrder& index = area->Order(order);
    if (index.IsOpen()) started = index.File.BeginBurst();
  }
  if (halting) Set_AutoHalt_On();
  if (started) {
    holding_ = appends == Appends::kHeld;
    if (holding_) area->HoldAppends(BurstHeldBytes);
    return;
  }
  const int error = DBFError;
  const std::string message = DBFErrorMessage();
  Set_AutoHalt_Off();
  End();
  if (halting) Set_AutoHalt_On();
  ClearError();
  Fail(error, message);
}

IndexBurst::~IndexBurst() {
  if (area_ == 0) return;
  const bool halting = AutoHaltOn();
  Set_AutoHalt_Off();
  const int error = DBFError;
  const std::string message = DBFErrorMessage();
  End();
  ClearError();
  if (error != 0) Fail(error, message);
  if (halting) Set_AutoHalt_On();
}

void IndexBurst::End() {
  ClearError();
  const int number = area_;
  area_ = 0;
  if (number == 0) return;
  WorkArea& area = Area(number);
  // The held appends go first, then every index ends its part; the first failure is
  // the one reported.
  int firstError = 0;
  std::string firstMessage;
  const bool halting = AutoHaltOn();
  Set_AutoHalt_Off();
  if (std::exchange(holding_, false) && area.InUse() && !area.HoldAppends(0)) {
    firstError = DBFError;
    firstMessage = DBFErrorMessage();
  }
  for (int order = 1; order <= kMaxOrders; ++order) {
    IndexFile& index = area.Order(order).File;
    if (index.IsOpen() && index.InBurst() && !index.EndBurst() && firstError == 0) {
      firstError = DBFError;
      firstMessage = DBFErrorMessage();
    }
  }
  if (halting) Set_AutoHalt_On();
  ClearError();
  if (firstError != 0) Fail(firstError, firstMessage);
}

}  // namespace kit
