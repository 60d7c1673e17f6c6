// The change-directory dialog on a virtual screen: the tree of the current path and
// its subdirectories, Chdir, Revert, moving in the tree, the change of the process's
// current directory on OK, and a directory that does not exist refused with a
// message.
#include "framework/chdir_dialog.h"

#include <filesystem>

#include "framework/input_line.h"
#include "std_dialog_test_support.h"

namespace fs = std::filesystem;

namespace {

class ChDirDialogs : public StdDialogTest {
 protected:
  ChDirDialogs() : before_(fs::current_path()) {
    tree.Directory("brew/stout/old");
    tree.Directory("brew/stout/New batch");
    tree.Directory("brew/stout/.hidden");
    tree.File("brew/stout/recipe.txt");
    fs::current_path(tree.Path("brew/stout"));
  }
  ~ChDirDialogs() override { fs::current_path(before_); }

  // The tree's lines as the list shows them (CP437).
  static std::vector<std::string> Lines(TDirList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Range; ++i) lines.push_back(list.GetText(i, 255));
    return lines;
  }

  // The lines of the tree down to `directory`, as the dialog draws them.
  static std::vector<std::string> PathLines(const std::string& directory) {
    std::vector<std::string> lines{"/"};
    std::string indent;
    for (const auto& part : fs::path(directory).relative_path()) {
      lines.push_back(indent + "\xC0\xC4" + part.string());
      indent += "  ";
    }
    return lines;
  }

  TempTree tree;

 private:
  fs::path before_;
};

TEST_F(ChDirDialogs, ShowsTheTreeOfTheCurrentDirectoryAndItsSubdirectories) {
  TChDirDialog dialog(cdHelpButton, 101);
  EXPECT_EQ(dialog.Directory(), tree.Path("brew/stout"));
  EXPECT_EQ(dialog.DirName->Text(), tree.Path("brew/stout"));
  std::vector<std::string> expected = PathLines(tree.Path("brew/stout"));
  const std::string indent(2 * (expected.size() - 1), ' ');
  expected.push_back(indent + "\xC3\xC4New batch");
  expected.push_back(indent + "\xC0\xC4old");
  EXPECT_EQ(Lines(*dialog.DirList), expected);
  EXPECT_EQ(dialog.DirList->Focused, static_cast<int>(expected.size()) - 3);  // the current directory
  EXPECT_EQ(dialog.DataSize(), 0u);

  AddPicture();
  terminal.AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(&dialog), cmCancel);
  EXPECT_TRUE(Showed(0, 15, 4, 64, 6, R"(
╔═[■]═══════════ Change Directory ═══════════════╗
║                                                ║
║  Directory name                                ║)"));
  EXPECT_TRUE(Showed(0, 15, 9, 64, 10, R"(
║  Directory tree                                ║
║   /                            ▲       OK    ▄ ║)"));
}

TEST_F(ChDirDialogs, ChdirShowsATypedDirectoryAndOkChangesToIt) {
  TChDirDialog dialog(0, 101);
  terminal.AddText("old").AddKey(kbAltC);  // Chdir: shown, not yet changed to
  AddPicture();
  terminal.AddKey(kbEnter);  // OK
  EXPECT_EQ(desktop->ExecView(&dialog), cmOK);
  EXPECT_EQ(fs::current_path(), tree.Path("brew/stout/old"));
  std::vector<std::string> expected = PathLines(tree.Path("brew/stout/old"));
  EXPECT_EQ(Lines(*dialog.DirList), expected);
}

TEST_F(ChDirDialogs, RevertGoesBackToTheStartAndCancelChangesNothing) {
  TChDirDialog dialog(0, 101);
  terminal.AddText("..").AddKey(kbAltC);
  AddPicture();
  terminal.AddKey(kbAltR);
  AddPicture();
  terminal.AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(&dialog), cmCancel);
  EXPECT_EQ(fs::current_path(), tree.Path("brew/stout"));
  EXPECT_EQ(dialog.Directory(), tree.Path("brew/stout"));
  EXPECT_EQ(dialog.DirName->Text(), tree.Path("brew/stout"));
}

TEST_F(ChDirDialogs, TheTreeIsMovedInByKeysAndMouse) {
  TChDirDialog dialog(0, 101);
  terminal.AddKey(kbTab).AddKey(kbUp);  // to the tree, then up to "brew"
  AddPicture();
  terminal.AddKey(kbEnter);  // OK changes to the focused directory
  EXPECT_EQ(desktop->ExecView(&dialog), cmOK);
  EXPECT_EQ(fs::current_path(), tree.Path("brew"));

  TChDirDialog again(0, 101);
  const int rows = static_cast<int>(PathLines(tree.Path("brew")).size());
  // The tree starts at screen row 10; "stout" is the line after "brew".
  terminal.AddClick({20, 10 + rows}).AddClick({20, 10 + rows});
  terminal.AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(&again), cmCancel);
  EXPECT_EQ(again.Directory(), tree.Path("brew/stout"));
  EXPECT_EQ(fs::current_path(), tree.Path("brew"));
}

TEST_F(ChDirDialogs, ADirectoryThatDoesNotExistIsRefusedWithAMessage) {
  TChDirDialog dialog(0, 101);
  terminal.AddText("nosuch").AddKey(kbEnter);  // OK on it
  AddPicture();
  terminal.AddKey(kbEnter);                       // the message's OK
  terminal.AddText("recipe.txt").AddKey(kbAltC);  // a file is no directory either
  AddPicture();
  terminal.AddKey(kbEnter).AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(&dialog), cmCancel);
  EXPECT_EQ(fs::current_path(), tree.Path("brew/stout"));
  auto shows = [&](std::size_t index, const std::string& text) {
    std::string all;
    for (const std::string& row : app->Pictures.at(index)) all += row;
    return all.find(text) != std::string::npos;
  };
  EXPECT_TRUE(shows(0, "Invalid directory:")) << PictureArea(0, 0, 0, 79, 24);
  EXPECT_TRUE(shows(1, "Invalid directory:")) << PictureArea(1, 0, 0, 79, 24);
  EXPECT_EQ(dialog.Directory(), tree.Path("brew/stout"));
}

}  // namespace
