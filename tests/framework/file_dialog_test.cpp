// The file dialog on a virtual screen over a prepared directory: what it lists
// (matching regardless of case, directories, the parent entry, names with blanks and
// non-ASCII characters), moving into and out of directories by keys and mouse,
// filtering by a typed wildcard, the full paths it answers with the extension rule,
// the proposed name, and the messages for directories that cannot be read.
#include "framework/file_dialog.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "framework/file_list.h"
#include "framework/input_line.h"
#include "std_dialog_test_support.h"

namespace fs = std::filesystem;

namespace {

// Input is queued on the terminal before Run plays it, so AddPicture marks a moment in that queue.
// The pictures are examined after the dialog has ended, by index, in the order they were asked
// for.
class FileDialogs : public StdDialogTest {
 protected:
  FileDialogs() {
    // The names mix cases, a blank and a two-byte UTF-8 letter, with notes.txt as the one that
    // "*.QRX" must leave out. Each file is 12 bytes long, the size the info pane test expects to
    // see.
    for (const char* name : {"recipes.qrx", "OTHER.QRX", "notes.txt", "My Beers.qrx", "bi\xC3\xA8re.qrx"}) {
      tree.File(name, 12);
    }
    tree.Directory("Archive");
    tree.File("Archive/old.qrx");
    tree.Directory("beta");
  }

  // The wildcard is upper case while most names on disk are lower case, so the listing depends on
  // matching without regard to case. It also supplies the default extension exactly as written,
  // ".QRX".
  std::unique_ptr<TFileDialog> Dialog(std::uint16_t options = fdOKButton | fdHelpButton) {
    return std::make_unique<TFileDialog>(tree.Path() + "/*.QRX", "Export To", "~N~ame", options, 100);
  }

  // Runs `dialog` to its end and gives its answer; `path` receives its data.
  std::uint16_t Run(TFileDialog& dialog, std::string& path) {
    // The caller's unique_ptr still owns the dialog after ExecView, so tests can go on to ask it
    // for Directory() and Wildcard(). The data is fetched whatever command ended it, a cancel
    // included.
    const std::uint16_t result = desktop->ExecView(&dialog);
    PathText data;
    dialog.GetData(&data);
    path = std::string(data.View());
    return result;
  }

  // Whether the name line showed `text` in picture `index`.
  testing::AssertionResult NameLineShowed(std::size_t index, const std::string& text) const {
    // Columns 17 to 46 are the 30 cells of the name line. Padding to the full width makes the
    // check fail if the end of a longer, earlier name is still on the screen.
    return Showed(index, 17, 6, 46, 6, Padded(text, 30));
  }

  // `text` followed by blanks up to `width`.
  static std::string Padded(const std::string& text, std::size_t width) {
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge
    // count for longer text, which is returned uncut. Width counts bytes, so the result fills that
    // many cells only for text with one byte per cell.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
  }

  // GoogleTest builds a new fixture for each test, so a test may remove entries from its tree
  // without disturbing the others.
  TempTree tree;
};

TEST_F(FileDialogs, ListsTheParentDirectoriesAndTheMatchingFilesWhateverTheirCase) {
  auto dialog = Dialog();
  // Run passes GetData the address of a PathText, so the size the dialog reports has to be that of
  // this type.
  EXPECT_EQ(dialog->DataSize(), sizeof(PathText));
  AddPicture();
  terminal.AddKey(kbEsc);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmCancel);
  // In plain byte order "My Beers.qrx" and "OTHER.QRX" would come before "bière.qrx"; here the
  // files sort regardless of case, after the directories.
  EXPECT_TRUE(Showed(0, 13, 3, 66, 17, R"(
╔═[■]════════════════ Export To ═════════════════════╗
║                                                    ║
║  Name                                              ║
║   *.QRX                         ▐↓▌        OK    ▄ ║
║                                         ▀▀▀▀▀▀▀▀▀▀ ║
║  Files                                   Cancel  ▄ ║
║   ../             │                     ▀▀▀▀▀▀▀▀▀▀ ║
║   Archive/        │                       Help   ▄ ║
║   beta/           │                     ▀▀▀▀▀▀▀▀▀▀ ║
║   bière.qrx       │                                ║
║   My Beers.qrx    │                                ║
║   OTHER.QRX       │                                ║
║   recipes.qrx     │                                ║
║                   │                                ║
║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►                ║)"));
  EXPECT_EQ(PictureArea(0, 15, 19, 64, 19), Padded(tree.Path() + "/*.QRX", 50));
  EXPECT_EQ(dialog->Directory(), tree.Path());
  EXPECT_EQ(dialog->Wildcard(), "*.QRX");
}

TEST_F(FileDialogs, TypedNamesAnswerFullPathsWithTheWildcardsExtension) {
  struct Case {
    const char* Typed;  // CP437, as the keyboard gives it
    std::string Path;   // native
  };
  // "stout" takes ".QRX" from the wildcard, while "stout.qrx" keeps its own extension. Blanks
  // around a name are dropped but the one inside "new brew" stays. The single CP437 byte 8A
  // becomes the UTF-8 pair C3 A8, and "../" is resolved away instead of being left in the answer.
  const Case cases[] = {
      {"stout", tree.Path("stout.QRX")},
      {"stout.qrx", tree.Path("stout.qrx")},
      {"My Beers.qrx", tree.Path("My Beers.qrx")},
      {"new brew", tree.Path("new brew.QRX")},
      {"bi\x8Are", tree.Path("bi\xC3\xA8re.QRX")},
      {"Archive/old", tree.Path("Archive/old.QRX")},
      {"  padded  ", tree.Path("padded.QRX")},
      {"../up.qrx", fs::path(tree.Path()).parent_path().string() + "/up.qrx"},
  };
  for (const Case& c : cases) {
    auto dialog = Dialog();
    // The typed text replaces the wildcard that the name line starts with; otherwise the answer
    // would contain both.
    terminal.AddText(c.Typed).AddKey(kbEnter);
    std::string path;
    EXPECT_EQ(Run(*dialog, path), cmOK) << c.Typed;
    EXPECT_EQ(path, c.Path) << c.Typed;
  }
}

TEST_F(FileDialogs, KeysMoveIntoAndOutOfDirectories) {
  auto dialog = Dialog();
  terminal.AddKey(kbTab).AddKey(kbDown);  // the list, "Archive/"
  AddPicture();
  // Enter on a directory changes the listing and leaves the dialog running, which is why the
  // script can continue with more keys.
  terminal.AddKey(kbEnter);  // enters it
  AddPicture();
  terminal.AddKey(kbEnter);  // "../" is focused: back up
  AddPicture();
  terminal.AddKey(kbEsc);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmCancel);
  EXPECT_TRUE(NameLineShowed(0, "Archive/"));
  EXPECT_TRUE(Showed(1, 16, 9, 33, 11, R"(
 ../             │
 old.qrx         │
                 │)"));
  // The filter survives the move: the pane shows the new directory joined to the same wildcard.
  EXPECT_EQ(PictureArea(1, 15, 19, 64, 19), Padded(tree.Path("Archive") + "/*.QRX", 50));
  EXPECT_TRUE(Showed(2, 16, 9, 33, 10, R"(
 ../             │
 Archive/        │)"));
  EXPECT_EQ(dialog->Directory(), tree.Path());
}

TEST_F(FileDialogs, TheEntryFocusedWhenTheListGetsTheFocusIsNamedAndEnterTakesIt) {
  auto dialog = Dialog();
  terminal.AddKey(kbTab);  // the list, its first entry "../" focused
  AddPicture();
  // No arrow key comes before this Enter, so it acts on the entry that became focused merely
  // because the list did.
  terminal.AddKey(kbEnter);  // up at once
  AddPicture();
  terminal.AddKey(kbEsc);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmCancel);
  EXPECT_TRUE(NameLineShowed(0, "../"));
  EXPECT_EQ(dialog->Directory(), fs::path(tree.Path()).parent_path().string());
}

TEST_F(FileDialogs, TheMouseEntersDirectoriesAndADoubleClickOnAFileAcceptsIt) {
  auto dialog = Dialog();
  // The list begins at screen row 9 with "../", so "Archive/" is on row 10, "beta/" on 11 and,
  // after three more files, "recipes.qrx" on 15. Two clicks on one cell make the double click.
  terminal.AddClick({18, 11}).AddClick({18, 11});  // "beta/"
  AddPicture();
  terminal.AddClick({18, 9}).AddClick({18, 9});  // "../"
  terminal.AddClick({18, 15});                   // one click on "recipes.qrx" only focuses it
  AddPicture();
  terminal.AddClick({18, 15}).AddClick({18, 15});  // a double click accepts it
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmOK);
  EXPECT_EQ(path, tree.Path("recipes.qrx"));
  EXPECT_TRUE(Showed(0, 16, 9, 33, 10, R"(
 ../             │
                 │)"));
  EXPECT_TRUE(NameLineShowed(1, "recipes.qrx"));
}

TEST_F(FileDialogs, ATypedWildcardChangesTheFilterAndItsExtension) {
  auto dialog = Dialog();
  // A name with a wildcard is never an answer: Enter refilters the listing and the dialog stays
  // open. The next name, "readme", then takes ".txt" instead of ".QRX".
  terminal.AddText("*.txt").AddKey(kbEnter);
  AddPicture();
  terminal.AddText("readme").AddKey(kbEnter);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmOK);
  EXPECT_EQ(path, tree.Path("readme.txt"));
  EXPECT_EQ(dialog->Wildcard(), "*.txt");
  EXPECT_TRUE(NameLineShowed(0, "*.txt"));
  EXPECT_TRUE(Showed(0, 16, 9, 33, 13, R"(
 ../             │
 Archive/        │
 beta/           │
 notes.txt       │
                 │)"));

  auto other = Dialog();
  // Directory and wildcard can be typed together; the listing moves to the first and filters by
  // the second.
  terminal.AddText("Archive/*.q?x").AddKey(kbEnter).AddKey(kbEsc);
  EXPECT_EQ(Run(*other, path), cmCancel);
  EXPECT_EQ(other->Directory(), tree.Path("Archive"));
  EXPECT_EQ(other->Wildcard(), "*.q?x");
}

TEST_F(FileDialogs, ATypedDirectoryIsEnteredAndAnEmptyNameIsNoAnswer) {
  auto dialog = Dialog();
  // An existing directory wins over the extension rule: "Archive" is entered, not answered as
  // "Archive.QRX".
  terminal.AddText("Archive").AddKey(kbEnter);
  AddPicture();
  terminal.AddText("..").AddKey(kbEnter);
  // One Backspace is enough because the wildcard put back after a change of directory is selected
  // as a whole.
  terminal.AddKey(kbBack).AddKey(kbEnter);  // the name line emptied: Enter does nothing
  terminal.AddKey(kbEsc);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmCancel);
  EXPECT_EQ(PictureArea(0, 15, 19, 64, 19), Padded(tree.Path("Archive") + "/*.QRX", 50));
  EXPECT_TRUE(NameLineShowed(0, "*.QRX"));
  EXPECT_EQ(dialog->Directory(), tree.Path());
  EXPECT_EQ(path, "");
}

TEST_F(FileDialogs, TheListSearchesAsNamesAreTypedWhateverTheirCase) {
  auto dialog = Dialog();
  terminal.AddKey(kbTab).AddText("ot");  // OTHER.QRX
  AddPicture();
  // "otx" begins no entry, so the search refuses the letter and both pictures show the same name.
  terminal.AddText("x");  // no name begins so: the focus stays
  AddPicture();
  // Home ends the search for "ot" and goes back to the top, so "my b" is matched afresh from its
  // first letter.
  terminal.AddKey(kbHome).AddText("my b");  // a blank once the search has begun
  terminal.AddKey(kbEnter);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmOK);
  EXPECT_EQ(path, tree.Path("My Beers.qrx"));
  EXPECT_TRUE(NameLineShowed(0, "OTHER.QRX"));
  EXPECT_TRUE(NameLineShowed(1, "OTHER.QRX"));
}

TEST_F(FileDialogs, AProposedNameIsShownInItsDirectory) {
  auto dialog = Dialog();
  PathText proposed;
  ASSERT_TRUE(proposed.Assign(tree.Path("Archive/old.qrx")));
  // SetData splits the path: the directory part moves the listing, and the last part goes into the
  // name line, where Enter can accept it untouched.
  dialog->SetData(&proposed);
  EXPECT_EQ(dialog->Directory(), tree.Path("Archive"));
  EXPECT_EQ(dialog->FileName->Text(), "old.qrx");
  terminal.AddKey(kbEnter);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmOK);
  EXPECT_EQ(path, tree.Path("Archive/old.qrx"));

  auto plain = Dialog();
  // A bare name leaves the directory alone and is converted the other way, from UTF-8 to the CP437
  // byte the screen uses.
  ASSERT_TRUE(proposed.Assign("bi\xC3\xA8re.qrx"));
  plain->SetData(&proposed);
  EXPECT_EQ(plain->FileName->Text(), "bi\x8Are.qrx");
  EXPECT_EQ(plain->Directory(), tree.Path());
  // When the directory does not exist the listing stays put and the name line keeps the whole
  // path, so nothing of the proposal is lost.
  ASSERT_TRUE(proposed.Assign("/no/such/directory/x.qrx"));
  plain->SetData(&proposed);
  EXPECT_EQ(plain->FileName->Text(), "/no/such/directory/x.qrx");
  EXPECT_EQ(plain->Directory(), tree.Path());

  // Assign refuses text one byte over the capacity and keeps its former value; text of exactly
  // kCapacity bytes still fits.
  EXPECT_FALSE(proposed.Assign(std::string(PathText::kCapacity + 1, 'x')));
  EXPECT_EQ(proposed.View(), "/no/such/directory/x.qrx");
  EXPECT_TRUE(proposed.Assign(std::string(PathText::kCapacity, 'x')));
}

TEST_F(FileDialogs, DirectoriesThatCannotBeReadGiveAMessage) {
  auto dialog = Dialog();
  terminal.AddText("nodir/x").AddKey(kbEnter);
  AddPicture();
  terminal.AddKey(kbEnter);           // OK to the message
  // The removal happens now, while the queued input plays later in Run. The click still finds
  // "beta/" on row 11 because the dialog read the directory when it was built.
  fs::remove_all(tree.Path("beta"));  // listed, but gone by the time it is entered
  terminal.AddClick({18, 11}).AddClick({18, 11});
  AddPicture();
  terminal.AddKey(kbEnter).AddKey(kbEsc);
  std::string path;
  EXPECT_EQ(Run(*dialog, path), cmCancel);
  // Joining the rows finds the text wherever the message box stands, but a phrase wrapped onto a
  // second row would not be found, so the phrases below are short.
  auto shows = [&](std::size_t index, const std::string& text) {
    std::string all;
    for (const std::string& row : app->Pictures.at(index)) all += row;
    return all.find(text) != std::string::npos;
  };
  EXPECT_TRUE(shows(0, "does not exist.")) << PictureArea(0, 0, 0, 79, 24);
  EXPECT_TRUE(shows(1, "Cannot read the")) << PictureArea(1, 0, 0, 79, 24);
  EXPECT_EQ(dialog->Directory(), tree.Path());  // the listing stayed where it was
}

TEST_F(FileDialogs, ButtonsEndTheDialogWithTheirCommands) {
  const std::uint16_t all = fdOpenButton | fdOKButton | fdReplaceButton | fdClearButton | fdHelpButton;
  struct Case {
    std::uint16_t Key;
    std::uint16_t Result;
  };
  const Case cases[] = {
      {kbEnter, cmFileDlgOpen},  // Open is the default when there is one
      {kbAltO, cmFileDlgOpen},  {kbAltK, cmOK}, {kbAltR, cmFileDlgReplace}, {kbAltC, cmFileDlgClear},
  };
  for (const Case& c : cases) {
    auto dialog = Dialog(all);
    // A plain name is needed first: an empty line gives no answer, and the initial wildcard would
    // merely filter again.
    terminal.AddText("x").AddKey(c.Key);
    std::string path;
    EXPECT_EQ(Run(*dialog, path), c.Result) << std::hex << c.Key;
    EXPECT_EQ(path, tree.Path("x.QRX"));
  }
}

TEST_F(FileDialogs, TheInfoPaneShowsTheFocusedEntrysDetails) {
  auto dialog = Dialog();
  terminal.AddKey(kbTab).AddText("rec");
  AddPicture();
  terminal.AddKey(kbEsc);
  std::string path;
  Run(*dialog, path);
  // The file clock has its own epoch, so the time is converted to the system clock before it can
  // be broken down into local time.
  const std::time_t modified = std::chrono::system_clock::to_time_t(
      std::chrono::file_clock::to_sys(fs::last_write_time(tree.Path("recipes.qrx"))));
  std::tm local{};
  localtime_r(&modified, &local);
  char when[32];
  std::strftime(when, sizeof when, "%m/%d/%Y  %H:%M", &local);
  // The fields fill the pane's 50 columns: 21 for the name, 10 for the right-aligned size, 2
  // blanks and 17 for date and time.
  EXPECT_EQ(PictureArea(0, 15, 20, 64, 20), Padded("recipes.qrx", 21) + "        12  " + when);
}

}  // namespace
