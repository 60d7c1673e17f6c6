#include "framework/desktop.h"

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = Insert(std::make_unique<TBackground>(GetExtent()));
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmNext:
      FocusNext(false);
      break;
    case cmPrev:
      if (Current() == nullptr || !Valid(cmReleasedFocus)) break;
      Current()->PutInFrontOf(Background);
      if (TView* front = FrontmostSelectable()) front->Select();
      break;
    default:
      return;
  }
  ClearEvent(event);
}
