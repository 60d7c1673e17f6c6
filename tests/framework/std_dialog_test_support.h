// Shared by the file and directory dialog tests: an application that keeps a picture
// of the screen when the script asks for one (so a modal run can be looked at while
// it runs), and a temporary directory tree that a test fills and that goes away
// afterwards.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "view_test_support.h"

// TTestApp that answers the command kPicture, scripted like any input, by keeping the
// screen in Pictures (each a list of rows of CP437 characters); no view sees the
// command.
class TPictureApp : public TTestApp {
 public:
  static constexpr std::uint16_t kPicture = 998;

  explicit TPictureApp(VirtualTerminal& terminal);
  void GetEvent(TEvent& event) override;

  std::vector<std::vector<std::string>> Pictures;

 private:
  VirtualTerminal& terminal_;
};

// A directory of its own under the system's temporary directory, removed with
// everything in it (permissions restored first) when the tree goes.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Creates the file `name` (relative to the root) holding `size` bytes.
  void File(const std::string& name, std::size_t size = 0) const;
  // Creates the directory `name` (relative to the root).
  void Directory(const std::string& name) const;
  // The absolute path of `name` in the tree (the root for "").
  std::string Path(const std::string& name = "") const;

 private:
  std::filesystem::path root_;
};

// An 80 x 25 screen with a TPictureApp on it.
class StdDialogTest : public testing::Test {
 protected:
  StdDialogTest();

  // Adds a request for a picture of the screen to the script.
  void AddPicture();
  // Rows `top` to `bottom`, columns `left` to `right` of picture `index`, as
  // VirtualTerminal::Picture gives them.
  std::string PictureArea(std::size_t index, int left, int top, int right, int bottom) const;
  // Whether that area shows `expected` (a leading newline ignored, as ShowsPicture).
  testing::AssertionResult Showed(std::size_t index, int left, int top, int right, int bottom,
                                  std::string_view expected) const;

  VirtualTerminal terminal;
  std::unique_ptr<TPictureApp> app;
  TDesktop* desktop = nullptr;
};
