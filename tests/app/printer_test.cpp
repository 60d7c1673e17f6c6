// The printer channel through each destination: the spooler (a fake lp on the
// search path: its arguments, the UTF-8 it received, its failures, a hang), a file,
// a path that cannot be written, a terminal, a pipe that takes nothing more; which
// destination the settings choose; and the channel QUAF opens at start-up.
#include "app/printer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "../db/kit/scratch_dir.h"
#include "db/quaf_path.h"

namespace {

using std::chrono::milliseconds;

// A report as the report frame writes it: CP437 text with a box line, an accented
// letter and a control byte from a user's text, CR LF line ends, a form feed, a tab.
const std::string kReport = "Caf\x82 \xCD\xCD\r\n\tNotes\x1B\r\n\f";
// The same as UTF-8, the control characters of the layout kept.
const std::string kReportUtf8 = "Caf\xC3\xA9 \xE2\x95\x90\xE2\x95\x90\r\n\tNotes\xE2\x86\x90\r\n\f";

class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    // QUAF ignores SIGPIPE from start-up on (OpenPrinterChannel, tested below); the
    // spooler's own handling of an lp that stops reading is tested here.
    std::signal(SIGPIPE, SIG_IGN);
    std::filesystem::create_directory(scratch / "bin");
  }

  // A fake lp in scratch/bin running `body` as a shell script.
  void WriteLp(const std::string& body) {
    std::string path = scratch / "bin/lp";
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
  }

  // The printer of the settings with only the search path scratch/bin and the
  // data directory scratch, plus `printerPath` when given.
  std::unique_ptr<TPrinter> SystemPrinter(std::string printerPath = "",
                                          milliseconds patience = milliseconds(10'000)) {
    PrinterSettings settings;
    settings.PrinterPath = std::move(printerPath);
    settings.SearchPath = scratch / "bin";
    settings.DataDirectory = scratch.Prefix();
    settings.Patience = patience;
    return MakeSystemPrinter(settings);
  }

  ScratchDir scratch;
};

TEST_F(PrinterTest, ConvertsToUtf8KeepingTheLayoutCharacters) {
  EXPECT_EQ(PrinterUtf8(kReport), kReportUtf8);
  EXPECT_EQ(PrinterUtf8(std::string("a\0b", 3)), "a b");  // a NUL is a blank on the PC screen too
}

TEST_F(PrinterTest, SpoolerGetsTheTitleAndTheReportAsUtf8) {
  std::string dir = scratch.Prefix();
  WriteLp("printf '%s\\n' \"$@\" > " + dir + "args\ncat > " + dir +
          "job\necho 'request id is lp-7 (1 file(s))'");
  PrintOutcome outcome = SystemPrinter()->Deliver("QUAF Recipe Report - Caf\x82 Ale", kReport);
  EXPECT_TRUE(outcome.Delivered);
  EXPECT_EQ(outcome.Message, "");  // what lp says on success is not shown
  EXPECT_EQ(ReadBytes(dir + "args"), "-s\n-t\nQUAF Recipe Report - Caf\xC3\xA9 Ale\n-\n");
  EXPECT_EQ(ReadBytes(dir + "job"), kReportUtf8);
  EXPECT_FALSE(std::filesystem::exists(scratch / "QUAFPRN.TXT"));
}

TEST_F(PrinterTest, SpoolerRunsApartFromTheProgramsDescriptorsAndTerminal) {
  std::string dir = scratch.Prefix();
  // A descriptor of the program's own (tables, the terminal) must not reach lp.
  int held = ::open((dir + "held").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(held, 0);
  WriteLp(
      "cat > /dev/null\n"
      "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > " +
      dir +
      "fds\n"
      "read -r stat < /proc/$$/stat; set -- $stat; echo \"$1 $6\" > " +
      dir +
      "session\n"
      "echo 'lp: chatter that must not reach the screen' >&2");
  PrintOutcome outcome = SystemPrinter()->Deliver("T", kReport);
  ::close(held);
  EXPECT_TRUE(outcome.Delivered) << outcome.Message;
  EXPECT_EQ(ReadBytes(dir + "fds").find(dir + "held"), std::string::npos) << ReadBytes(dir + "fds");
  // Its output goes to a pipe of ours, not to the terminal or the program's output.
  EXPECT_NE(ReadBytes(dir + "fds").find("pipe:"), std::string::npos);
  // It leads a session of its own, so it has no terminal to prompt on.
  std::string session = ReadBytes(dir + "session");
  std::string pid = session.substr(0, session.find(' '));
  EXPECT_EQ(session, pid + " " + pid + "\n");
}

TEST_F(PrinterTest, SpoolerFailuresComeBackAsTheirReason) {
  struct Case {
    const char* Lp;
    const char* Message;
  };
  const Case cases[] = {
      {"cat > /dev/null; printf '\\n  lp: The printer or class does not exist.  \\r\\nmore\\n' >&2; exit 1",
       "Printing failed: lp: The printer or class does not exist."},
      {"exit 3", "Printing failed: lp ended with exit status 3."},
      {"kill -9 $$", "Printing failed: lp was ended by signal 9."},
      // Leaves before reading a report bigger than a pipe holds, and says it is fine.
      {"exit 0", "Printing failed: lp stopped reading the report."},
  };
  std::string big(300'000, 'x');
  for (const Case& c : cases) {
    WriteLp(c.Lp);
    PrintOutcome outcome = SystemPrinter()->Deliver("T", big);
    EXPECT_FALSE(outcome.Delivered) << c.Lp;
    EXPECT_EQ(outcome.Message, c.Message) << c.Lp;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "QUAFPRN.TXT"));
}

TEST_F(PrinterTest, SpoolerThatHangsIsStoppedWhenPatienceRunsOut) {
  std::string dir = scratch.Prefix();
  for (const char* lp : {"exec sleep 30", "cat > /dev/null; exec sleep 30"}) {
    WriteLp(std::string(lp));
    PrintOutcome outcome = SystemPrinter("", milliseconds(300))->Deliver("T", kReport);
    EXPECT_FALSE(outcome.Delivered) << lp;
    EXPECT_EQ(outcome.Message, "Printing failed: lp did not finish within 0.3 seconds.") << lp;
  }
}

TEST_F(PrinterTest, SpoolerThatVanishedSinceStartUp) {
  WriteLp("cat > /dev/null");
  std::unique_ptr<TPrinter> printer = SystemPrinter();
  std::filesystem::remove(scratch / "bin/lp");
  PrintOutcome outcome = printer->Deliver("T", kReport);
  EXPECT_FALSE(outcome.Delivered);
  EXPECT_EQ(outcome.Message,
            "Printing failed: cannot run " + (scratch / "bin/lp") + ": No such file or directory.");
}

TEST_F(PrinterTest, FileIsAppendedToAsUtf8WithANotice) {
  std::string path = scratch / "reports.txt";
  WriteBytes(path, "earlier report\r\n\f");
  std::unique_ptr<TPrinter> printer = SystemPrinter(path);
  for (int job = 0; job < 2; ++job) {
    PrintOutcome outcome = printer->Deliver("T", kReport);
    EXPECT_TRUE(outcome.Delivered);
    EXPECT_EQ(outcome.Message, "Report appended to " + path + ".");
  }
  EXPECT_EQ(ReadBytes(path), "earlier report\r\n\f" + kReportUtf8 + kReportUtf8);
}

TEST_F(PrinterTest, ThePrinterPathComesBeforeTheSpoolerAndTheSpoolerBeforeTheFallbackFile) {
  std::string dir = scratch.Prefix();
  WriteLp("cat > " + dir + "job");
  EXPECT_TRUE(SystemPrinter(dir + "chosen.txt")->Deliver("T", kReport).Delivered);
  EXPECT_EQ(ReadBytes(dir + "chosen.txt"), kReportUtf8);
  EXPECT_FALSE(std::filesystem::exists(dir + "job"));

  EXPECT_TRUE(SystemPrinter()->Deliver("T", kReport).Delivered);
  EXPECT_EQ(ReadBytes(dir + "job"), kReportUtf8);

  // Without lp: QUAFPRN.TXT in the data directory.
  std::filesystem::remove(scratch / "bin/lp");
  PrintOutcome outcome = SystemPrinter()->Deliver("T", kReport);
  EXPECT_EQ(outcome.Message, "Report appended to " + dir + "QUAFPRN.TXT.");
  EXPECT_EQ(ReadBytes(dir + "QUAFPRN.TXT"), kReportUtf8);
}

TEST_F(PrinterTest, OnlyAbsoluteSearchPathEntriesAreLookedInForLp) {
  std::string dir = scratch.Prefix();
  WriteLp("cat > " + dir + "job");
  std::filesystem::create_directory(scratch / "notes");
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (const char* searchPath : {"bin", "", ":", "notes::bin"}) {
    PrinterSettings settings;
    settings.SearchPath = searchPath;
    settings.DataDirectory = dir;
    EXPECT_TRUE(MakeSystemPrinter(settings)->Deliver("T", kReport).Delivered) << searchPath;
    EXPECT_FALSE(std::filesystem::exists(dir + "job")) << searchPath;
  }
  std::filesystem::current_path(before);
  // An lp that is not executable is no spooler either.
  ::chmod((scratch / "bin/lp").c_str(), 0644);
  std::filesystem::remove(dir + "QUAFPRN.TXT");
  SystemPrinter()->Deliver("T", kReport);
  EXPECT_TRUE(std::filesystem::exists(dir + "QUAFPRN.TXT"));
}

TEST_F(PrinterTest, PathsThatCannotBeWrittenFailWithTheSystemsReason) {
  std::string dir = scratch.Prefix();
  struct Case {
    std::string Path;
    std::string Message;
  };
  const Case cases[] = {
      {dir + "missing/P.TXT", "Printing failed: " + dir + "missing/P.TXT: No such file or directory."},
      {dir + "bin", "Printing failed: " + dir + "bin: Is a directory."},
  };
  for (const Case& c : cases) {
    PrintOutcome outcome = SystemPrinter(c.Path)->Deliver("T", kReport);
    EXPECT_FALSE(outcome.Delivered) << c.Path;
    EXPECT_EQ(outcome.Message, c.Message);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "missing"));
  EXPECT_TRUE(std::filesystem::is_empty(scratch / "bin"));
}

TEST_F(PrinterTest, FileThatFillsUpKeepsNoPartOfTheReport) {
  std::string path = scratch / "reports.txt";
  WriteBytes(path, "earlier report\r\n\f");
  // A file size limit just beyond what the file holds: the report's write stops
  // part-way with "File too large", as a full disk would stop it.
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = before;
  tight.rlim_cur = 30;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  PrintOutcome outcome = SystemPrinter(path)->Deliver("T", kReport);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(outcome.Delivered);
  EXPECT_EQ(outcome.Message, "Printing failed: " + path + ": File too large.");
  EXPECT_EQ(ReadBytes(path), "earlier report\r\n\f");
}

TEST_F(PrinterTest, DeviceErrorComesBackAsTheSystemsReason) {
  // /dev/full is a device that takes nothing.
  PrintOutcome outcome = SystemPrinter("/dev/full")->Deliver("T", kReport);
  EXPECT_FALSE(outcome.Delivered);
  EXPECT_EQ(outcome.Message, "Printing failed: /dev/full: No space left on device.");
}

TEST_F(PrinterTest, TerminalIsRefusedAndGetsNothing) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::string terminal = ::ptsname(master);
  PrintOutcome outcome = SystemPrinter(terminal)->Deliver("T", kReport);
  EXPECT_FALSE(outcome.Delivered);
  EXPECT_EQ(outcome.Message, "Printing failed: " + terminal + " is a terminal.");
  char byte = 0;
  EXPECT_LT(::read(master, &byte, 1), 1) << "report bytes reached the terminal";
  ::close(master);
}

TEST_F(PrinterTest, QuafsOwnFilesAreRefusedByAnyNameAndKeepTheirBytes) {
  const std::string savedPath = QUAFPath;
  QUAFPath = scratch.Prefix();
  const std::string table = scratch / "QUAFRCP.DBF";
  WriteBytes(table, "table bytes");
  std::filesystem::create_hard_link(table, scratch / "linked.txt");
  std::filesystem::create_symlink(scratch / "QUAFHST.DAT", scratch / "history");
  WriteBytes(scratch / "QUAFHST.DAT", "history bytes");
  for (const std::string& path : {table, scratch / "linked.txt", scratch / "history"}) {
    PrintOutcome outcome = SystemPrinter(path)->Deliver("T", kReport);
    EXPECT_FALSE(outcome.Delivered) << path;
    EXPECT_EQ(outcome.Message, "Printing failed: " + path + " is one of QUAF's own files.");
  }
  EXPECT_EQ(ReadBytes(table), "table bytes");
  EXPECT_EQ(ReadBytes(scratch / "QUAFHST.DAT"), "history bytes");
  // The printer's own fallback file is a printer's to append to.
  EXPECT_TRUE(SystemPrinter(scratch / "QUAFPRN.TXT")->Deliver("T", kReport).Delivered);
  QUAFPath = savedPath;
}

TEST_F(PrinterTest, DeviceGetsTheBytesUnchanged) {
  // A named pipe stands in for a printer device: anything that is not a regular
  // file takes the report's own bytes.
  std::string fifo = scratch / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PrintOutcome outcome = SystemPrinter(fifo)->Deliver("T", kReport);
  EXPECT_TRUE(outcome.Delivered);
  EXPECT_EQ(outcome.Message, "");
  char buffer[256];
  ssize_t count = ::read(reader, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, count > 0 ? static_cast<std::size_t>(count) : 0), kReport);
  ::close(reader);
}

TEST_F(PrinterTest, DeviceThatTakesNothingMoreIsGivenUpOnInTime) {
  std::string fifo = scratch / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(filler, 0);
  std::string block(4096, 'x');
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  PrintOutcome outcome = SystemPrinter(fifo, milliseconds(200))->Deliver("T", kReport);
  EXPECT_FALSE(outcome.Delivered);
  EXPECT_EQ(outcome.Message, "Printing failed: " + fifo + " did not take the report within 0.2 seconds.");
  ::close(filler);
  ::close(reader);
}

// The start-up channel reads QUAF_PRINTER and PATH from the environment.
class PrinterChannelTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    for (const char* name : {"QUAF_PRINTER", "PATH"}) {
      const char* value = std::getenv(name);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    savedPath_ = QUAFPath;
    savedDirectory_ = std::filesystem::current_path();
  }
  void TearDown() override {
    const char* names[] = {"QUAF_PRINTER", "PATH"};
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(names[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(names[i]);
      }
    }
    QUAFPath = savedPath_;
    std::filesystem::current_path(savedDirectory_);
    Printer.reset();
  }

 private:
  std::vector<std::optional<std::string>> saved_;
  std::string savedPath_;
  std::filesystem::path savedDirectory_;
};

TEST_F(PrinterChannelTest, RelativePrinterPathIsFixedAndTidiedAtStartUpAndSigpipeIgnored) {
  std::signal(SIGPIPE, SIG_DFL);
  std::filesystem::current_path(scratch.Prefix());
  ::setenv("QUAF_PRINTER", "./bin/../bin/out.txt", 1);
  OpenPrinterChannel();
  std::filesystem::current_path("/");  // as "Chg Dir" would
  ASSERT_NE(Printer, nullptr);
  PrintOutcome outcome = Printer->Deliver("T", kReport);
  EXPECT_EQ(outcome.Message, "Report appended to " + (scratch / "bin/out.txt") + ".");
  EXPECT_EQ(ReadBytes(scratch / "bin/out.txt"), kReportUtf8);
  struct sigaction current {};
  sigaction(SIGPIPE, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_IGN);
}

TEST_F(PrinterChannelTest, WithoutSettingOrSpoolerReportsGoBesideTheTables) {
  for (const char* unset : {"unset", "empty"}) {
    if (std::string(unset) == "unset") {
      ::unsetenv("QUAF_PRINTER");
    } else {
      ::setenv("QUAF_PRINTER", "", 1);
    }
    ::setenv("PATH", (scratch / "bin").c_str(), 1);
    QUAFPath = scratch.Prefix();
    OpenPrinterChannel();
    EXPECT_EQ(Printer->Deliver("T", kReport).Message,
              "Report appended to " + scratch.Prefix() + "QUAFPRN.TXT.")
        << unset;
  }
}

}  // namespace
