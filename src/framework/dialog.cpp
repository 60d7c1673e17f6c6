/*
 * Turns keys and commands into the end of a modal run. The window and its controls see each event
 * first, and only what they leave is handled here. Esc is posted as a cmCancel command, which ends
 * the dialog when it comes back through HandleEvent, while Enter becomes a broadcast to the
 * dialog's own views.
 */
#include "framework/dialog.h"

#include "framework/terminal/keys.h"

TDialog::TDialog(const TRect& bounds, std::string title)
    : TDialog(bounds, std::move(title), wnNoNumber, wfMove | wfClose, 0, dpGrayDialog) {}

TDialog::TDialog(const TRect& bounds, std::string title, int number, std::uint8_t flags,
                 std::uint8_t growMode, int palette)
    : TWindow(bounds, std::move(title), number) {
  Flags = flags;
  GrowMode = growMode;
  Palette = palette;
}

const TPalette& TDialog::GetPalette() const {
  switch (Palette) {
    case dpBlueDialog:
      return kBlueDialogPalette;
    case dpCyanDialog:
      return kCyanDialogPalette;
    default:
      return kGrayDialogPalette;
  }
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown) {
    if (event.KeyCode == kbEsc) {
      // The event stays uncleared here, so Esc remains available to whoever handles it next.
      if (!GetState(sfModal)) return;
      TEvent cancel;
      cancel.What = evCommand;
      cancel.Command = cmCancel;
      PutEvent(cancel);
      ClearEvent(event);
    } else if (event.KeyCode == kbEnter) {
      // Straight to this dialog's views, so no other window's default button answers.
      Message(this, evBroadcast, cmDefault, nullptr);
      ClearEvent(event);
    }
  } else if (event.What == evCommand && GetState(sfModal)) {
    switch (event.Command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        EndModal(event.Command);
        ClearEvent(event);
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(std::uint16_t command) {
  if (command == cmCancel) return true;
  // This asks only whether the focus may leave, so the inherited rule answers and the controls are
  // not all polled.
  if (command == cmReleasedFocus) return TWindow::Valid(command);
  TView* refusing = nullptr;
  ForEach([&refusing, command](TView* view) {
    // The lambda cannot stop ForEach, so the null test keeps the first refusal and spares later
    // controls the question.
    if (refusing == nullptr && !view->Valid(command)) refusing = view;
  });
  if (refusing == nullptr) return true;
  if (refusing->Owner() == this) refusing->Select();
  return false;
}

std::uint16_t TDialog::Execute() {
  std::uint16_t command = TWindow::Execute();
  if (command != cmCancel) Message(this, evBroadcast, cmRecordHistory, nullptr);
  return command;
}
