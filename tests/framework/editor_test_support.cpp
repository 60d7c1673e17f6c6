/*
 * Runs editor tests as scripts: keys, text and commands are queued on a virtual terminal, and
 * nothing happens until Play appends a stop command and runs the application up to it. The
 * constructor installs a hook that turns each question of an editor into a line of text, lets the
 * test fill in the record, and takes the next queued answer. The hook, clipboard and search
 * settings are shared by all editors of the program, so the destructor resets them.
 */
#include "editor_test_support.h"

#include <cstdio>

#include "framework/editor_dialog.h"

void TEditorTestApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What == evCommand && event.Command == kStop) {
    EndModal(kStop);
    ClearEvent(event);
  }
}

namespace {

std::string Describe(int dialog, void* info) {
  // A lambda, so that info is read as a string only for the questions that carry a name; for
  // others it points to a record or a point.
  auto name = [info] { return std::string(static_cast<const char*>(info)); };
  char text[48];
  switch (dialog) {
    case edOutOfMemory:
      return "out of memory";
    case edReadError:
      return "read error " + name();
    case edWriteError:
      return "write error " + name();
    case edCreateError:
      return "create error " + name();
    case edSaveModify:
      return "save modified " + name();
    case edSaveUntitled:
      return "save untitled";
    case edSaveAs:
      return "save as " + std::string(static_cast<TEditorFileName*>(info)->View());
    case edFind: {
      auto* record = static_cast<TFindDialogRec*>(info);
      return "find " + record->Find.ToString() + " " + std::to_string(record->Options.Get());
    }
    case edSearchFailed:
      return "search failed";
    case edReplace: {
      auto* record = static_cast<TReplaceDialogRec*>(info);
      return "replace " + record->Find.ToString() + " " + record->Replace.ToString() + " " +
             std::to_string(record->Options.Get());
    }
    case edReplacePrompt: {
      auto* where = static_cast<TPoint*>(info);
      std::snprintf(text, sizeof text, "replace prompt %d,%d", where->X, where->Y);
      return text;
    }
    default:
      return "dialog " + std::to_string(dialog);
  }
}

}  // namespace

EditorTest::EditorTest(TPoint size) : terminal(size) {
  app = std::make_unique<TEditorTestApp>(terminal);
  app->Initialize();
  desktop = app->Desktop;
  TEditor::EditorDialog = [this](int dialog, void* info) -> std::uint16_t {
    // Recorded before OnAsk runs, so the text shows what the editor offered, not what the test
    // filled in.
    Asked.push_back(Describe(dialog, info));
    if (OnAsk) OnAsk(dialog, info);
    if (Answers.empty()) return cmCancel;
    std::uint16_t answer = Answers.front();
    Answers.pop_front();
    return answer;
  };
}

EditorTest::~EditorTest() {
  // The old hook captured this fixture, so it is replaced before the members, the application
  // among them, are destroyed.
  TEditor::EditorDialog = DefEditorDialog;
  TEditor::Clipboard = nullptr;
  TEditor::FindStr = "";
  TEditor::ReplaceStr = "";
  TEditor::EditorFlags = 0;
}

TFileEditor* EditorTest::AddEditor(std::string_view text, const TRect& bounds) {
  auto* window = desktop->Insert(std::make_unique<TEditWindow>(bounds, std::string(), wnNoNumber));
  window->Editor->SetText(text);
  return window->Editor;
}

void EditorTest::Keys(std::initializer_list<std::uint16_t> keys, std::uint16_t shiftState) {
  for (std::uint16_t key : keys) terminal.AddKey(key, shiftState);
}

void EditorTest::Type(std::string_view text) {
  for (char ch : text) {
    if (ch == '\n') {
      terminal.AddKey(kbEnter);
    } else if (ch == '\t') {
      terminal.AddKey(kbTab);
    } else {
      terminal.AddText(std::string_view(&ch, 1));
    }
  }
}

void EditorTest::Command(std::uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  terminal.AddEvent(event);
}

void EditorTest::Play() {
  // Queued behind everything already in the script, so all of it is handled first. Play can be
  // called again to go on with the same windows.
  Command(TEditorTestApp::kStop);
  app->Run();
}
