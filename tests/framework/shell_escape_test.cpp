// The shell escape: which interpreter runs, the line printed before it, its exit
// status, and the application suspending and resuming around it.
#include "framework/shell_escape.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "desk_test_support.h"

namespace {

// Sets SHELL for the scope's lifetime and puts the old value back after.
class ShellVariable {
 public:
  explicit ShellVariable(const char* value) {
    if (const char* old = std::getenv("SHELL")) old_ = old;
    if (value != nullptr) {
      setenv("SHELL", value, 1);
    } else {
      unsetenv("SHELL");
    }
  }
  ~ShellVariable() {
    if (old_) {
      setenv("SHELL", old_->c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
  }

 private:
  std::optional<std::string> old_;
};

// An executable script that leaves a mark and ends with status 3.
class FakeShell {
 public:
  FakeShell() {
    directory_ = std::filesystem::temp_directory_path() / ("quaf-shell-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
    Script = (directory_ / "fake-shell").string();
    Mark = (directory_ / "mark").string();
    std::ofstream(Script) << "#!/bin/sh\necho \"ran as $0\" > '" << Mark << "'\nexit 3\n";
    chmod(Script.c_str(), 0755);
  }
  ~FakeShell() { std::filesystem::remove_all(directory_); }

  std::string MarkText() const {
    std::ifstream in(Mark);
    std::string line;
    std::getline(in, line);
    return line;
  }

  std::string Script;
  std::string Mark;

 private:
  std::filesystem::path directory_;
};

TEST(ShellEscape, RunsShellOrElseBinSh) {
  {
    ShellVariable shell("/usr/bin/fish-that-is-set");
    EXPECT_EQ(CommandInterpreter(), "/usr/bin/fish-that-is-set");
  }
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    ShellVariable shell(unset);
    EXPECT_EQ(CommandInterpreter(), "/bin/sh");
  }
}

TEST(ShellEscape, PrintsTheHintRunsTheInterpreterAndGivesItsStatus) {
  FakeShell fake;
  ShellVariable shell(fake.Script.c_str());
  testing::internal::CaptureStdout();
  int status = RunCommandInterpreter("Type exit to return.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Type exit to return.\n");
  EXPECT_EQ(status, 3);
  EXPECT_EQ(fake.MarkText(), "ran as " + fake.Script);
  ShellVariable missing("/nonexistent/shell");
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunCommandInterpreter("x"), 127);
  testing::internal::GetCapturedStdout();
}

class DosShell : public DeskTest {};

TEST_F(DosShell, SuspendsRunsTheShellAndResumesWithTheScreenRedrawn) {
  FakeShell fake;
  ShellVariable shell(fake.Script.c_str());
  AddWindow(TRect(0, 0, 20, 6), "W", 1);
  int writes = terminal.Writes();
  testing::internal::CaptureStdout();
  app->DosShell();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(TApplication::kShellHint) + "\n");
  EXPECT_EQ(terminal.Suspends(), 1);
  EXPECT_FALSE(terminal.Suspended());
  EXPECT_EQ(terminal.Writes(), writes + 1);
  EXPECT_FALSE(fake.MarkText().empty());
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 19, 1, "╔═[■]═══ W ══1═[↑]═╗"));
}

}  // namespace
