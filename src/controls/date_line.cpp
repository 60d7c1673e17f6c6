/*
 * Checks a typed date in two stages and steps it by days. The picture validator holds the text to
 * its shape, then Valid asks the kit whether the day exists: 02/30/2024 passes the first stage and
 * fails the second. TMyDate takes its own keys and clicks before the input line sees them.
 */
#include "controls/date_line.h"

#include <memory>
#include <string>

#include "app/quaf_commands.h"
#include "controls/opt_validators.h"
#include "db/kit/dates.h"
#include "framework/message_box.h"
#include "framework/program.h"

namespace {

constexpr int kDateLength = 10;
constexpr const char* kDatePicture = "##/##/####";
// The ends of the kit's range of dates: a step beyond them would be a fatal error.
constexpr std::string_view kLastDate = "12/31/9999";
constexpr std::string_view kFirstDate = "01/01/0001";

// `date` moved by `days` (1 or -1); a text that is no valid date gives today.
std::string Stepped(const std::string& date, int days) {
  if (!kit::ValidDate(date)) return kit::SystemDate();
  // On 12/31/9999 a "+" returns the text unchanged, while "-" still goes on to 12/30/9999.
  if (date == (days > 0 ? kLastDate : kFirstDate)) return date;
  return kit::DatePlus(date, days);
}

}  // namespace

bool IsEmptyDate(std::string_view text) {
  return IsEmptyPictureEntry(kDatePicture, text);
}

TDateInputLine::TDateInputLine(const TRect& bounds)
    : TInputLine(bounds, kDateLength, std::make_unique<TOptPXPictureValidator>(kDatePicture, true)) {
  Options |= ofValidate;
}

bool TDateInputLine::Valid(std::uint16_t command) {
  if (!TInputLine::Valid(command)) return false;
  // Cancelling must not be held up by an impossible day, and cmValid asks whether the view was
  // built properly, not about its entry.
  if (command == cmCancel || command == cmValid || IsEmptyDate(Data) || kit::ValidDate(Data)) return true;
  Select();
  MessageBox("Date entry invalid or out of range(" + Data + ").", mfError | mfOKButton);
  SelectAll(true);
  return false;
}

void TMyDate::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && (event.CharCode() == '+' || event.CharCode() == '-')) {
    SetText(Stepped(Data, event.CharCode() == '+' ? 1 : -1));
    ClearEvent(event);
  } else if (event.What == evMouseDown && (event.Buttons & mbRightButton)) {
    Message(TProgram::Application, evCommand, cmCalendar, nullptr);
    ClearEvent(event);
  }
  // A handled event arrives here already cleared, so the line does not also take the "+" as text.
  TDateInputLine::HandleEvent(event);
}
