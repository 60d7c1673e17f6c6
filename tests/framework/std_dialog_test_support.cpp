/*
 * Keeps screen pictures taken during a scripted run and builds throwaway directory trees for
 * dialog tests. AddPicture queues a command in the terminal's script, GetEvent intercepts it and
 * stores the screen as raw CP437 rows, and Showed later cuts out an area and compares it as UTF-8.
 * Pictures are numbered from 0 in the order in which the script asks for them.
 */
#include "std_dialog_test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "framework/terminal/cp437.h"

namespace fs = std::filesystem;

TPictureApp::TPictureApp(VirtualTerminal& terminal) : TTestApp(terminal), terminal_(terminal) {}

void TPictureApp::GetEvent(TEvent& event) {
  TTestApp::GetEvent(event);
  // A loop rather than a single test, so that several requests in a row are all answered here and
  // the caller receives the first event that is something else.
  while (event.What == evCommand && event.Command == kPicture) {
    std::vector<std::string> rows;
    for (int y = 0; y < terminal_.Size().Y; ++y) {
      std::string row;
      for (int x = 0; x < terminal_.Size().X; ++x) row += static_cast<char>(terminal_.CellAt({x, y}).Char);
      rows.push_back(row);
    }
    Pictures.push_back(std::move(rows));
    TTestApp::GetEvent(event);
  }
}

TempTree::TempTree() {
  static std::atomic<int> trees{0};
  // The process id keeps test programs running side by side apart, and the counter does the same
  // for trees within one process.
  root_ = fs::temp_directory_path() /
          ("quaf_dialog_test_" + std::to_string(getpid()) + "_" + std::to_string(trees++));
  fs::create_directories(root_);
}

TempTree::~TempTree() {
  // A destructor must not throw, so the calls that take this error code report failures there and
  // the cleanup carries on.
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // Rights are restored before the iterator advances, because advancing is what opens a
    // directory, and a locked one could not be entered or emptied.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

void TempTree::File(const std::string& name, std::size_t size) const {
  std::ofstream(root_ / name, std::ios::binary) << std::string(size, 'x');
}

void TempTree::Directory(const std::string& name) const {
  fs::create_directories(root_ / name);
}

std::string TempTree::Path(const std::string& name) const {
  return name.empty() ? root_.string() : (root_ / name).string();
}

StdDialogTest::StdDialogTest() : terminal({80, 25}) {
  app = std::make_unique<TPictureApp>(terminal);
  app->Initialize();
  desktop = app->Desktop;
}

void StdDialogTest::AddPicture() {
  TEvent event;
  event.What = evCommand;
  event.Command = TPictureApp::kPicture;
  terminal.AddEvent(event);
}

std::string StdDialogTest::PictureArea(std::size_t index, int left, int top, int right, int bottom) const {
  const std::vector<std::string>& rows = app->Pictures.at(index);
  std::string area;
  for (int y = top; y <= bottom; ++y) {
    if (y > top) area += '\n';
    // The cut is made while one byte is still one column; after the conversion to UTF-8 a
    // line-drawing character takes several bytes. Both ends count, so columns 3 to 5 are 3 bytes.
    area +=
        Cp437ToUtf8(rows.at(static_cast<std::size_t>(y))
                        .substr(static_cast<std::size_t>(left), static_cast<std::size_t>(right - left + 1)));
  }
  return area;
}

testing::AssertionResult StdDialogTest::Showed(std::size_t index, int left, int top, int right, int bottom,
                                               std::string_view expected) const {
  // Checked first because PictureArea would throw on a missing picture, whereas this gives a
  // readable failure.
  if (index >= app->Pictures.size()) return testing::AssertionFailure() << "no picture " << index;
  if (expected.starts_with('\n')) expected.remove_prefix(1);
  const std::string area = PictureArea(index, left, top, right, bottom);
  if (area == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "picture " << index << " shows\n"
                                     << area << "\ninstead of\n"
                                     << expected;
}
