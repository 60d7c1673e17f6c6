/*
 * Turns terminal events into short text, so that tests can compare lists of strings and a failure
 * shows what arrived. The single-event Describe picks a form by the kind of event and leaves mouse
 * buttons and modifiers to the two helpers; the list version applies it in order.
 */
#include "event_support.h"

#include <cstdio>

#include "framework/terminal/keys.h"

namespace {

// The order is fixed as shift, ctrl, alt, whatever was pressed first, so expected texts must use
// it too: "key 7300 shift ctrl".
std::string ShiftText(std::uint16_t state) {
  std::string text;
  if (state & kbShift) text += " shift";
  if (state & kbCtrlShift) text += " ctrl";
  if (state & kbAltShift) text += " alt";
  return text;
}

std::string MouseText(const char* kind, const TEvent& event) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %d,%d b%d%s", kind, event.Where.X, event.Where.Y, event.Buttons,
                event.Double ? " double" : "");
  return text + ShiftText(event.ShiftState);
}

}  // namespace

std::string Describe(const TEvent& event) {
  char text[64];
  switch (event.What) {
    case evNothing:
      return "nothing";
    case evKeyDown:
      std::snprintf(text, sizeof text, "key %04X", event.KeyCode);
      return text + ShiftText(event.ShiftState);
    case evMouseDown:
      return MouseText("down", event);
    case evMouseUp:
      return MouseText("up", event);
    case evMouseMove:
      return MouseText("move", event);
    case evMouseAuto:
      return MouseText("auto", event);
    case evMouseWheel:
      std::snprintf(text, sizeof text, "wheel %d,%d %s", event.Where.X, event.Where.Y,
                    event.Wheel == mwUp ? "up" : "down");
      return text + ShiftText(event.ShiftState);
    case evResize:
      // A resize event carries the new width and height in Where, not a position.
      std::snprintf(text, sizeof text, "resize %dx%d", event.Where.X, event.Where.Y);
      return text;
    default:
      // A kind without a form of its own still shows its code, so that an unexpected event can be
      // identified in a failure.
      std::snprintf(text, sizeof text, "event %04X", event.What);
      return text;
  }
}

std::vector<std::string> Describe(const std::vector<TEvent>& events) {
  std::vector<std::string> texts;
  for (const TEvent& event : events) texts.push_back(Describe(event));
  return texts;
}
