// Random file contents in an edit window, then random editing keys with a redraw
// after each: no crash, the cursor and selection always inside the text and never
// between a CR and its LF, the line count and the cursor's line right, and Undo
// followed by a second Undo giving back the text as it was.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The keys a script byte stands for (its low 6 bits; bit 6 adds Shift).
constexpr std::uint16_t kKeys[] = {
    kbLeft,      kbRight,    kbUp,      kbDown,  kbHome,     kbEnd,     kbPgUp,     kbPgDn,    kbCtrlLeft,
    kbCtrlRight, kbCtrlHome, kbCtrlEnd, kbEnter, kbTab,      kbBack,    kbDel,      kbCtrlT,   kbCtrlY,
    kbCtrlBack,  kbIns,      kbCtrlK,   kbCtrlQ, 'b',        'k',       'c',        'v',       'y',
    'h',         'a',        'x',       ' ',     kbShiftDel, kbCtrlIns, kbShiftIns, kbCtrlDel, kbCtrlL,
};

int CountLines(const std::string& text) {
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) ++lines;
  }
  return lines;
}

void CheckState(const TEditor& editor) {
  std::string text = editor.Text();
  int length = editor.BufLen();
  for (int pos : {editor.CurPtr(), editor.SelStart(), editor.SelEnd()}) {
    Check(pos >= 0 && pos <= length);
    Check(!(pos > 0 && pos < length && text[pos - 1] == '\r' && text[pos] == '\n'));
  }
  Check(editor.SelStart() <= editor.SelEnd());
  Check(editor.Buffer().LineCount() == CountLines(text));
  Check(editor.CurPos().Y == editor.Buffer().LineOf(editor.CurPtr()));
}

}  // namespace

// Layout of an input: byte 0 is the length of the key script that ends the input;
// the bytes before the script are the file's contents.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t scriptLength = std::min<std::size_t>(data[0], size - 1);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1 - scriptLength);
  const std::uint8_t* script = data + size - scriptLength;

  VirtualTerminal terminal({40, 12});
  TApplication app(terminal);
  app.Initialize();
  auto clipboard = std::make_unique<TEditor>(TRect(0, 0, 10, 4), nullptr, nullptr, nullptr, 64);
  TEditor::Clipboard = clipboard.get();
  auto* window = app.Desktop->Insert(std::make_unique<TEditWindow>(TRect(0, 0, 30, 8), std::string(), 1));
  TFileEditor* editor = window->Editor;
  Check(editor->SetText(text));
  editor->AutoIndent = (data[0] & 1) != 0;
  CheckState(*editor);
  for (std::size_t i = 0; i < scriptLength; ++i) {
    std::uint8_t byte = script[i];
    std::string before = editor->Text();
    TEvent event =
        MakeKeyEvent(kKeys[(byte & 0x3F) % std::size(kKeys)], (byte & 0x40) != 0 ? kbLeftShift : 0);
    if (event.KeyCode < 0x100 && event.KeyCode >= 0x20)
      event.KeyCode = CharKeyCode(static_cast<std::uint8_t>(event.KeyCode));
    {
      TView::DispatchScope scope;
      app.HandleEvent(event);
    }
    app.Redraw();
    CheckState(*editor);
    if ((byte & 0x80) != 0 && editor->Text() != before && TView::CommandEnabled(cmUndo)) {
      // The key changed the text as one action (a prefix key alone changes nothing).
      std::string after = editor->Text();
      editor->Undo();
      CheckState(*editor);
      editor->Undo();
      Check(editor->Text() == after);
    }
  }
  TEditor::Clipboard = nullptr;
  return 0;
}
