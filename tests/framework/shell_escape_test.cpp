// The shell escape: which interpreters are tried in which order, the lines printed
// before one runs, its exit status or why none could start, and the application
// suspending and resuming around it.
#include "framework/shell_escape.h"

#include <sys/stat.h>

#include <cerrno>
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
    // The text is copied before setenv or unsetenv can invalidate the pointer. An unset variable
    // leaves old_ without a value, which keeps it distinct from one set to an empty string.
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
    // The process id keeps test programs running side by side apart; two objects alive in one
    // process would share the directory.
    directory_ = std::filesystem::temp_directory_path() / ("quaf-shell-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
    Script = (directory_ / "fake-shell").string();
    Mark = (directory_ / "mark").string();
    // The script records the path it was started under, and status 3 cannot be mistaken for plain
    // success. The temporary stream closes at the end of this statement, so the file is complete
    // before anything runs it.
    std::ofstream(Script) << "#!/bin/sh\necho \"ran as $0\" > '" << Mark << "'\nexit 3\n";
    chmod(Script.c_str(), 0755);
  }
  ~FakeShell() { std::filesystem::remove_all(directory_); }

  // Gives an empty string when the script never ran, since the read from a missing file leaves the
  // line empty.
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

TEST(ShellEscape, TriesShellThenBinSh) {
  {
    ShellVariable shell("/usr/bin/fish-that-is-set");
    EXPECT_EQ(CommandInterpreters(), (std::vector<std::string>{"/usr/bin/fish-that-is-set", "/bin/sh"}));
  }
  // Unset, empty and /bin/sh itself all give a single entry, so /bin/sh is not tried twice. The
  // cast lets the list deduce one element type, which a bare nullptr would prevent.
  for (const char* plain : {static_cast<const char*>(nullptr), "", "/bin/sh"}) {
    ShellVariable shell(plain);
    EXPECT_EQ(CommandInterpreters(), std::vector<std::string>{"/bin/sh"});
  }
}

TEST(ShellEscape, PrintsTheHintRunsTheFirstInterpreterThatStartsAndGivesItsStatus) {
  FakeShell fake;
  // It lies in the fake shell's directory, so it is removed along with it.
  const std::string notExecutable = fake.Script + ".txt";  // a file, but not a program
  std::ofstream(notExecutable) << "not a program\n";
  struct Case {
    std::vector<std::string> Interpreters;
    bool Started;
    int Error;
    std::string Printed;
  };
  // The hint comes once, and a notice follows for each interpreter that fails while another is
  // left. Control bytes in a name are printed as text, such as \x1b, so the terminal does not act
  // on them. In the last case the first failure is a permission error, but ENOENT from the second
  // is what is returned.
  const Case cases[] = {
      {{fake.Script}, true, 0, "Type exit to return.\n"},
      {{"/nonexistent/shell", fake.Script},
       true,
       0,
       "Type exit to return.\nCannot run /nonexistent/shell (No such file or directory); starting " +
           fake.Script + " instead.\n"},
      {{"/nonexistent/\x1B]0;pwned\x07sh", fake.Script},
       true,
       0,
       "Type exit to return.\nCannot run /nonexistent/\\x1b]0;pwned\\x07sh (No such file or directory); "
       "starting " +
           fake.Script + " instead.\n"},
      {{notExecutable, "/nonexistent/sh"},
       false,
       ENOENT,
       "Type exit to return.\nCannot run " + notExecutable +
           " (Permission denied); starting /nonexistent/sh instead.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Interpreters.front());
    testing::internal::CaptureStdout();
    InterpreterRun run = RunCommandInterpreter("Type exit to return.", c.Interpreters);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.Printed);
    EXPECT_EQ(run.Started, c.Started);
    if (c.Started) {
      EXPECT_EQ(run.ExitStatus, 3);
      EXPECT_EQ(fake.MarkText(), "ran as " + fake.Script);
    } else {
      EXPECT_EQ(run.Error, c.Error) << "the reason is the last one's";
    }
  }
}

class DosShell : public DeskTest {};

TEST_F(DosShell, SuspendsRunsTheShellAndResumesWithTheScreenRedrawn) {
  FakeShell fake;
  // Declared after the fake shell and so destroyed before it: SHELL is put back before the script
  // is deleted.
  ShellVariable shell(fake.Script.c_str());
  AddWindow(TRect(0, 0, 20, 6), "W", 1);
  // Taken once the window is up, so the single further write expected below is the redraw on
  // resuming.
  int writes = terminal.Writes();
  testing::internal::CaptureStdout();
  InterpreterRun run = app->DosShell();
  // Only the hint is printed, because the first interpreter starts and no fallback notice is
  // needed.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(TApplication::kShellHint) + "\n");
  EXPECT_TRUE(run.Started);
  EXPECT_EQ(run.ExitStatus, 3);
  EXPECT_EQ(terminal.Suspends(), 1);
  EXPECT_FALSE(terminal.Suspended());
  EXPECT_EQ(terminal.Writes(), writes + 1);
  EXPECT_FALSE(fake.MarkText().empty());
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 19, 1, "╔═[■]═══ W ══1═[↑]═╗"));
}

}  // namespace
