// The file editor and its window: files with each kind of line end load as they
// are and save back byte for byte; a missing file opens empty with its name;
// Save As through the hook and the title that follows; read, create and write
// errors with the old file kept; and the questions on closing with each answer.
#include "framework/file_editor.h"

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor_test_support.h"

namespace {

namespace fs = std::filesystem;

// Questions the editor would put to the user go through the base fixture: Asked records them in
// order, Answers supplies the replies, and OnAsk can fill in the data that goes with one.
class FileEditor : public EditorTest {
 protected:
  FileEditor() {
    // The directory carries the name of the running test, so tests run side by side in separate
    // processes do not share files. It is cleared first in case an interrupted run left something
    // behind.
    directory =
        fs::path(testing::TempDir()) /
        ("quaf_file_editor_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(directory);
    fs::create_directories(directory);
  }
  ~FileEditor() override { fs::remove_all(directory); }

  std::string PathOf(const std::string& name) const { return (directory / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the path is returned.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  // A file that cannot be opened reads as an empty string, so absence has to be checked with
  // fs::exists.
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // The desktop owns the window. The returned pointer is good until the window closes or is
  // destroyed.
  TEditWindow* Open(const std::string& path, const TRect& bounds = TRect(0, 0, 30, 6)) {
    return desktop->Insert(std::make_unique<TEditWindow>(bounds, path, 1));
  }

  fs::path directory;
};

TEST_F(FileEditor, LoadsEachKindOfLineEndAndSavesTheBytesBackUnchanged) {
  const std::string kinds[] = {"LF", "CR", "CRLF"};
  const std::string breaks[] = {"\n", "\r", "\r\n"};
  for (int kind = 0; kind < 3; ++kind) {
    const std::string& br = breaks[kind];
    // Two breaks make three lines. The last holds the byte 1A, which must load as ordinary text,
    // drawn as an arrow, and not end the file early.
    std::string bytes = "Pale ale" + br + "\t5 gal" + br + "\x1A";
    std::string path = Write(kinds[kind] + ".TXT", bytes);
    TEditWindow* window = Open(path);
    Play();
    EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 16, 4, R"(
Pale ale        
        5 gal   
→               )"))
        << kinds[kind];
    EXPECT_EQ(window->Editor->Buffer().LineCount(), 3) << kinds[kind];
    EXPECT_FALSE(window->Editor->Modified());
    EXPECT_TRUE(window->Editor->Save());
    EXPECT_EQ(Read(path), bytes) << kinds[kind];
    // Without this the windows would pile up on the desktop from one round to the next.
    TView::Destroy(window);
  }
  EXPECT_TRUE(Asked.empty());
}

TEST_F(FileEditor, TheTitleIsTheFileNameAndAMissingFileOpensEmpty) {
  std::string path = PathOf("NEW.TXT");
  TEditWindow* window = Open(path, TRect(0, 0, 60, 6));
  Type("brand new");
  // The missing file's name was kept, so Save writes to it without asking for one.
  Command(cmSave);
  Play();
  EXPECT_EQ(window->GetTitle(80), path);
  EXPECT_EQ(Read(path), "brand new");
  EXPECT_FALSE(window->Editor->Modified());
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(Open("")->GetTitle(80), "Untitled");
}

// Counts the title-update broadcasts about one window.
class TTitleWatcher : public TView {
 public:
  explicit TTitleWatcher(const TView* window) : TView(TRect(0, 0, 0, 0)), window_(window) {
    // The default event mask lets no broadcasts through, so the watcher would count nothing
    // without this.
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    // InfoPtr names the window whose title changed; comparing it keeps other windows' updates out
    // of the count.
    if (event.What == evBroadcast && event.Command == cmUpdateTitle && event.InfoPtr == window_) ++Updates;
  }
  int Updates = 0;

 private:
  const TView* window_;
};

TEST_F(FileEditor, SaveAsAsksForTheNameAndRetitlesTheWindow) {
  TEditWindow* window = Open("");
  auto* watcher = desktop->InsertBefore(std::make_unique<TTitleWatcher>(window), window);
  std::string path = PathOf("SAVED.TXT");
  // The name is filled in whatever the answer will be, so the first, cancelled round also shows
  // that a name given with cmCancel is ignored.
  OnAsk = [path](int dialog, void* info) {
    if (dialog == edSaveAs) static_cast<TEditorFileName*>(info)->Assign(path);
  };
  Answers = {cmCancel};
  Type("text");
  Command(cmSave);  // untitled: asks for a name; cancelled
  Play();
  EXPECT_EQ(Asked, std::vector<std::string>{"save as "});
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(window->Editor->Modified());
  Answers = {cmOK};
  Command(cmSave);
  Play();
  EXPECT_EQ(Read(path), "text");
  EXPECT_EQ(window->GetTitle(80), path);
  EXPECT_FALSE(window->Editor->Modified());
  // The window's owner heard of the new name (and of the save).
  EXPECT_EQ(watcher->Updates, 2);
  // Save As on a named file offers its name.
  Answers = {cmOK};
  Command(cmSaveAs);
  Play();
  EXPECT_EQ(Asked.back(), "save as " + path);
}

TEST_F(FileEditor, AFileThatCannotBeReadOpensEmptyAndNameless) {
  std::string path = PathOf("folder");
  // A directory in the file's place makes reading fail even for the superuser, whom file
  // permissions would not stop.
  fs::create_directory(path);
  TEditWindow* window = Open(path);
  EXPECT_EQ(Asked, std::vector<std::string>{"read error " + path});
  // With the name dropped, a later Save has to ask for one and cannot overwrite a file whose
  // contents were never loaded.
  EXPECT_EQ(window->Editor->FileName, "");
  EXPECT_EQ(window->GetTitle(80), "Untitled");
  EXPECT_EQ(window->Editor->BufLen(), 0);
  // One byte over the buffer size is enough to be refused, with a different message from that of a
  // read error.
  std::string large = Write("LARGE.TXT", std::string(TFileEditor::kFileBufSize + 1, 'x'));
  TEditWindow* tooLarge = Open(large);
  EXPECT_EQ(Asked.back(), "out of memory");
  EXPECT_EQ(tooLarge->Editor->FileName, "");
  EXPECT_EQ(tooLarge->Editor->BufLen(), 0);
}

TEST_F(FileEditor, AFailedSaveKeepsTheOldFileAndTheText) {
  std::string missing = PathOf("no/such/dir/FILE.TXT");
  TEditWindow* window = Open(missing);
  Type("keep me");
  Command(cmSave);
  Play();
  EXPECT_EQ(Asked, std::vector<std::string>{"create error " + missing});
  EXPECT_TRUE(window->Editor->Modified());
  EXPECT_EQ(window->Editor->Text(), "keep me");

  // A write that fails part way (the file size limit here) leaves the old file.
  std::string path = Write("OLD.TXT", "old contents");
  TEditWindow* other = Open(path);
  // 100000 bytes against a limit of 4096 make the write fail after it has begun, not when the file
  // is created.
  other->Editor->SetText(std::string(100000, 'n'));
  other->Editor->SetModified(true);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Lowering just the soft limit lets the process raise it again without privileges.
  rlimit limit = saved;
  limit.rlim_cur = 4096;
  // By default SIGXFSZ would kill the test program. Ignored, it turns the oversized write into an
  // ordinary error, so this must come before the limit is set and be undone after the limit is
  // lifted.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  bool savedOk = other->Editor->Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(savedOk);
  EXPECT_EQ(Asked.back(), "write error " + path);
  EXPECT_EQ(Read(path), "old contents");
  EXPECT_TRUE(other->Editor->Modified());
  // No half-written file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(FileEditor, ClosingAChangedTextAsksAndActsOnTheAnswer) {
  std::string path = Write("ASK.TXT", "stored");
  struct Case {
    std::uint16_t Answer;
    bool Closes;
    const char* OnDisk;
  };
  const Case cases[] = {{cmYes, true, "changed stored"}, {cmNo, true, "stored"}, {cmCancel, false, "stored"}};
  for (const Case& test : cases) {
    // The Yes round changes the file, so each round starts by restoring it.
    Write("ASK.TXT", "stored");
    Asked.clear();
    TEditWindow* window = Open(path);
    std::size_t windows = desktop->Count();
    Type("changed ");
    Answers = {test.Answer};
    Command(cmClose);
    Play();
    EXPECT_EQ(Asked, std::vector<std::string>{"save modified " + path});
    EXPECT_EQ(desktop->Count(), test.Closes ? windows - 1 : windows) << test.Answer;
    EXPECT_EQ(Read(path), test.OnDisk) << test.Answer;
    // After Yes or No the window is already gone and its pointer must not be used; after Cancel it
    // is still open and would stay for the next round.
    if (!test.Closes) TView::Destroy(window);
  }
  // An unchanged text closes without a question.
  Asked.clear();
  Open(path);
  std::size_t windows = desktop->Count();
  Command(cmClose);
  Play();
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(desktop->Count(), windows - 1);
}

TEST_F(FileEditor, ClosingAnUntitledTextAsksForANameAndStaysWhenThatFails) {
  TEditWindow* window = Open("");
  std::size_t windows = desktop->Count();
  Type("draft");
  // The replies are used in order: Yes to saving, then Cancel when asked for the name. The save
  // therefore fails, and that keeps the window open.
  Answers = {cmYes, cmCancel};
  Command(cmClose);
  Play();
  EXPECT_EQ(Asked, (std::vector<std::string>{"save untitled", "save as "}));
  EXPECT_EQ(desktop->Count(), windows);
  EXPECT_EQ(window->Editor->Text(), "draft");
  // Quitting asks the same; No lets it go.
  Answers = {cmNo};
  EXPECT_TRUE(window->Valid(cmQuit));
  EXPECT_EQ(Asked.back(), "save untitled");
  // Answering No clears the modified mark although nothing was saved.
  EXPECT_FALSE(window->Editor->Modified());
}

}  // namespace
