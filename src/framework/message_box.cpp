#include "framework/message_box.h"

#include <memory>
#include <vector>

#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/program.h"
#include "framework/static_text.h"

namespace {

constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  std::uint16_t Flag;
  const char* Title;
  std::uint16_t Command;
};
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

// The group that runs the box: the desktop, or the program when there is none.
TGroup* Runner() {
  TProgram* program = TProgram::Application;
  if (program == nullptr) return nullptr;
  if (program->Desktop != nullptr) return program->Desktop;
  return program;
}

}  // namespace

std::uint16_t MessageBox(std::string_view text, std::uint16_t options) {
  TGroup* runner = Runner();
  if (runner == nullptr) return cmCancel;
  TRect bounds(0, 0, 40, 9);
  bounds.Move((runner->Size().X - bounds.B.X) / 2, (runner->Size().Y - bounds.B.Y) / 2);
  return MessageBoxRect(bounds, text, options);
}

std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t options) {
  TGroup* runner = Runner();
  if (runner == nullptr) return cmCancel;
  auto dialog = std::make_unique<TDialog>(bounds, kTitles[options & 0x3]);
  const TPoint size = dialog->Size();
  dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, size.X - 2, size.Y - 3), text));

  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& kind : kButtons) {
    if (options & kind.Flag) chosen.push_back(&kind);
  }
  // The buttons are centred side by side on the row above the bottom frame.
  int width = static_cast<int>(chosen.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int x = (size.X - width) / 2;
  for (const ButtonKind* kind : chosen) {
    dialog->Insert(std::make_unique<TButton>(TRect(x, size.Y - 3, x + kButtonWidth, size.Y - 1), kind->Title,
                                             kind->Command, bfNormal));
    x += kButtonWidth + kButtonGap;
  }
  // The first button takes the focus (and with it the default role).
  dialog->SelectNext(false);
  return runner->ExecView(dialog.get());
}
