/*
 * Lets a test script look at the screen or at views in the middle of a modal run. Each request is
 * queued in Pending together with a key in the terminal's input, and GetEvent pairs them up again
 * in order when the key arrives. Keys and queue entries must therefore be added together, as
 * AddSnapshot and AddCheck do.
 */
#include "control_test_support.h"

TSnapshotApp::TSnapshotApp(VirtualTerminal& terminal, EventLog* log)
    : TApplication(terminal), terminal_(terminal), log_(log) {}

void TSnapshotApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  if (event.What == evKeyDown && event.KeyCode == kSnapshotKey && !Pending.empty()) {
    Snapshot snapshot = std::move(Pending.front());
    Pending.pop_front();
    // The key is used up here, so no view sees it and the dialog under test is not disturbed.
    ClearEvent(event);
    // A check adds nothing to Shots, so shot indexes count snapshots only.
    if (snapshot.Check) {
      snapshot.Check();
      return;
    }
    Redraw();
    TRect region = snapshot.Region;
    Shots.push_back(terminal_.Picture(region.A.X, region.A.Y, region.B.X, region.B.Y));
    ShotCursor.push_back(terminal_.CursorPosition());
    ShotCursorShape.push_back(terminal_.Cursor());
    std::vector<std::uint8_t>& attrs = attrs_.emplace_back();
    // Stored row by row for the whole screen, whatever the region; ShotAttr finds {7, 2} on a
    // 40-column screen at 2 * 40 + 7 = 87.
    for (int y = 0; y < terminal_.Size().Y; ++y) {
      for (int x = 0; x < terminal_.Size().X; ++x) attrs.push_back(terminal_.AttrAt({x, y}));
    }
  } else if (event.What == evCommand && log_ != nullptr) {
    log_->Add("cmd", std::to_string(event.Command));
  }
}

std::uint8_t TSnapshotApp::ShotAttr(std::size_t shot, TPoint where) const {
  return attrs_.at(shot).at(static_cast<std::size_t>(where.Y * terminal_.Size().X + where.X));
}

ControlTest::ControlTest(TPoint size) : terminal(size) {
  app = std::make_unique<TSnapshotApp>(terminal, &log);
  app->Initialize();
  desktop = app->Desktop;
}

void ControlTest::TearDown() {
  EXPECT_TRUE(app->Pending.empty()) << app->Pending.size() << " scripted snapshots or checks never ran";
}

VirtualTerminal& ControlTest::AddSnapshot(int left, int top, int right, int bottom) {
  app->Pending.push_back({TRect(left, top, right, bottom), nullptr});
  return terminal.AddKey(kSnapshotKey);
}

VirtualTerminal& ControlTest::AddCheck(std::function<void()> check) {
  app->Pending.push_back({TRect(), std::move(check)});
  return terminal.AddKey(kSnapshotKey);
}

std::uint16_t ControlTest::Run(TDialog& dialog) {
  return desktop->ExecView(&dialog);
}

std::string Pic(std::string_view picture) {
  if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
  return std::string(picture);
}
