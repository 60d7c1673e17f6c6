#include "app/msg_window.h"

#include <memory>

#include "app/text_utils.h"

namespace {

// Floor division, so the window stays centred by the rule also when the text is as
// wide as the group.
int HalfDown(int value) {
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

std::string FittingText(const TGroup& group, std::string_view text) {
  int room = group.GetExtent().B.X - group.GetExtent().A.X - 2;
  return CutAtStart(text, static_cast<std::size_t>(room > 0 ? room : 0));
}

TRect MessageBounds(const TGroup& group, int length) {
  TRect extent = group.GetExtent();
  int width = extent.B.X - extent.A.X;
  int height = extent.B.Y - extent.A.Y;
  int left = extent.A.X + HalfDown(width - length);
  return TRect(left - 2, HalfDown(height) - 1, left + length, HalfDown(height) + 2);
}

}  // namespace

TMsgWindow* MessageWindow = nullptr;

TMsgWindow::TMsgWindow(const TGroup& inGroup, std::string_view strText)
    : TWindow(MessageBounds(inGroup, static_cast<int>(FittingText(inGroup, strText).size())), "", wnNoNumber),
      MessageText(FittingText(inGroup, strText)) {
  Options = ofFramed | ofCentered;
}

TMsgWindow::~TMsgWindow() {
  if (MessageWindow == this) MessageWindow = nullptr;
}

void TMsgWindow::Draw() {
  TWindow::Draw();
  WriteStr(1, 1, MessageText, 2);
}

void ShowMessage(TGroup& inGroup, std::string_view strText) {
  RemoveMessage();
  MessageWindow = inGroup.Insert(std::make_unique<TMsgWindow>(inGroup, strText));
}

void RemoveMessage() {
  if (MessageWindow == nullptr) return;
  TMsgWindow* window = MessageWindow;
  MessageWindow = nullptr;
  // The group owns it; taking it out gives it to us to free.
  if (TGroup* owner = window->Owner()) owner->Delete(window).reset();
}
