// QUAFCVT run as the real program, from a copy in a scratch data directory, started
// from another current directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "../db/kit/scratch_dir.h"
#include "db/create_tables.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "old_log_table.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the program could not be started for want of a pipe or was ended by
// a signal. The output holds standard output only.
struct Outcome {
  int exitCode = -1;
  std::string output;
};

using Files = std::map<std::string, std::string>;

// Between them the entries cover a memo of two lines, a deleted record without a bottling date and
// a record without notes. The bitterness is in hundreds: 0.25 must come out as 25.
const std::vector<LogEntry> kOldEntries = {
    {false, 1, 12, "07/04/1993", 1.048, "07/18/1993", 1.012, 0.25, "Brewed on a hot day.\nDry-hopped.", 0},
    {true, 2, 12, "08/01/1993", 1.050, "", 0, 0.3, "A batch to forget.", 0},
    {false, 3, 14, "12/24/1993", 1.062, "01/15/1994", 1.016, 1.5, "", 0},
};

// Gives each test its own directory with its own copy of QUAFCVT. The tables are written and read
// back by the kit in the test process, while the conversion runs in a child process.
class QuafcvtTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::Set_AutoHalt_Off();
    // ReadLogTable returns dates in display form, so four-digit years must be on for them to match
    // kOldEntries.
    kit::Set_Century_On();
    fs::copy_file(QUAFCVT_PATH, dir / "QUAFCVT");
  }
  void TearDown() override {
    // Closes what a test left open, such as the table held by the in-use test. The settings and
    // QUAFPath below belong to the whole process and would otherwise carry over into the next
    // test.
    kit::CloseDatabases();
    kit::Set_Deleted_Off();
    kit::Set_Century_Off();
    kit::Set_AutoHalt_On();
    QUAFPath.clear();
  }

  // Runs the QUAFCVT of `directory` (the data directory when empty) with the root
  // directory as its current directory.
  Outcome Run(const std::string& directory = "") {
    int out[2];
    if (::pipe(out) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      // The child leaves by _exit, so it never runs on into the test framework. Codes 126 and 127
      // tell a failed chdir or exec apart from the exit codes the tests expect.
      if (::chdir("/") != 0) ::_exit(126);
      std::string program = (directory.empty() ? dir.Prefix() : directory) + "QUAFCVT";
      ::execl(program.c_str(), "QUAFCVT", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    Outcome outcome;
    char chunk[512];
    // Reading ends when no write end of the pipe is open, which is why the parent closed its own
    // first. Waiting for the child before reading could hang, as a child that fills the pipe
    // blocks until someone reads.
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;)
      outcome.output.append(chunk, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  // Every file of the data directory but the program, with its bytes.
  Files Contents() {
    // Directory order is unspecified. The map sorts by name, so two snapshots are equal exactly
    // when the same files hold the same bytes.
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "")) {
      std::string name = entry.path().filename();
      if (name != "QUAFCVT") files[name] = ReadBytes(entry.path());
    }
    return files;
  }

  ScratchDir dir;
};

// Reads the record length from bytes 10 and 11 of the dBase header, low byte first: 52 is stored
// as 34 00 in hex. A file too short to hold them makes at() throw.
std::uint16_t RecordLength(const std::string& table) {
  std::string bytes = ReadBytes(table);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(10)) |
                                    static_cast<unsigned char>(bytes.at(11)) << 8);
}

// The complete output of a successful run. The names are printed in capitals even when the files
// on disk have small letters.
const char kConverted[] =
    "Converting old QUAFLOG file...\n"
    "Old QUAFLOG.DBF renamed to OLDLOG.DBF\n"
    "Old QUAFLOG.DBT renamed to OLDLOG.DBT\n";

TEST_F(QuafcvtTest, ConvertsAnOldTableKeepingEveryRecordDateAndText) {
  ASSERT_TRUE(WriteOldLogTable(dir / "QUAFLOG.DBF", kOldEntries));
  ASSERT_EQ(RecordLength(dir / "QUAFLOG.DBF"), 51);
  WriteBytes(dir / "HOPLID.IND", "an index of the old days");
  QUAFPath = dir.Prefix();
  CreateQUAFHOP();  // not touched by the conversion
  Files before = Contents();

  Outcome outcome = Run();
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_EQ(outcome.output, kConverted);

  Files after = Contents();
  EXPECT_EQ(after.at("OLDLOG.DBF"), before.at("QUAFLOG.DBF"));
  EXPECT_EQ(after.at("OLDLOG.DBT"), before.at("QUAFLOG.DBT"));
  EXPECT_EQ(after.at("QUAFHOP.DBF"), before.at("QUAFHOP.DBF"));
  // The QN files hold the new table until it takes over the QUAFLOG name, and the CVT file is the
  // commit marker. Neither may outlast a finished conversion.
  for (const char* gone : {"QN.DBF", "QN.DBT", "HOPLID.IND", "QUAFLOG.DBF.CVT"})
    EXPECT_EQ(after.count(gone), 0u) << gone;
  // The bitterness field grows from four to five characters, which takes the record from 51 bytes
  // to 52.
  EXPECT_EQ(RecordLength(dir / "QUAFLOG.DBF"), 52);

  std::vector<LogEntry> converted = ReadLogTable(dir / "QUAFLOG.DBF");
  ASSERT_EQ(converted.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    LogEntry expected = kOldEntries[i];
    // SameValues compares doubles exactly, so the table must give back 25, 30 and 150 for 0.25,
    // 0.3 and 1.5.
    expected.HopIBU = kOldEntries[i].HopIBU * 100;
    EXPECT_TRUE(converted[i].SameValues(expected)) << "record " << i + 1 << ": " << converted[i].Started
                                                   << " " << converted[i].HopIBU << " " << converted[i].Notes;
  }
  EXPECT_EQ(converted[0].HopIBU, 25.0);
  EXPECT_TRUE(converted[1].Deleted);
  // SameValues leaves the block number out, so whether a memo was stored is checked separately
  // here.
  EXPECT_EQ(converted[2].MemoBlock, 0) << "a record without notes got a memo";
  EXPECT_NE(converted[0].MemoBlock, 0);

  // Running it again changes nothing.
  Outcome again = Run();
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.output, "QUAFLOG has already been converted!\n");
  EXPECT_EQ(Contents(), after);

  // QUAF's next start rebuilds the hop index the conversion removed.
  QUAFPath = dir.Prefix();
  kit::Set_AutoHalt_On();
  OpenQUAF();
  CloseQUAF();
  EXPECT_TRUE(fs::exists(dir / "HOPLID.IND"));
  EXPECT_EQ(ReadLogTable(dir / "QUAFLOG.DBF").size(), 3u);
}

// Having nothing to convert is no error: each case ends with exit code 0, its message and an
// unchanged directory.
TEST_F(QuafcvtTest, OutcomesThatConvertNothing) {
  struct Case {
    const char* what;
    std::function<void(const ScratchDir&)> lay;
    std::string output;
  } cases[] = {
      {"no log table", [](const ScratchDir&) {}, "QUAFLOG.DBF not found. Run QUAF to create new files!\n"},
      {"not a dBase table", [](const ScratchDir& d) { WriteBytes(d / "QUAFLOG.DBF", "\x04garbage"); },
       "QUAFLOG.DBF not found. Run QUAF to create new files!\n"},
      {"a table QUAF created",
       [](const ScratchDir& d) {
         QUAFPath = d.Prefix();
         CreateQUAFLOG();
       },
       "QUAFLOG has already been converted!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears away what the case before left, keeping only the program.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / ""))
      if (entry.path().filename() != "QUAFCVT") fs::remove(entry.path());
    c.lay(dir);
    Files before = Contents();
    Outcome outcome = Run();
    EXPECT_EQ(outcome.exitCode, 0);
    // The not-found message begins with the full path of the table, so the directory is put in
    // front of it. The other message begins with "QUAFLOG has" and is taken as it stands.
    std::string expected = c.output.rfind("QUAFLOG.DBF", 0) == 0 ? dir.Prefix() + c.output : c.output;
    EXPECT_EQ(outcome.output, expected);
    EXPECT_EQ(Contents(), before);
  }
}

// A data directory whose name holds terminal controls: the console line and the fatal
// error report show them as escapes and keep the UTF-8 letters of the name.
TEST_F(QuafcvtTest, ControlBytesOfTheDirectoryNameAreShownAsEscapes) {
  // The literal is split after \x9B because a hex escape takes in every hex digit that follows,
  // and the 5 would become part of it. The bytes C3 A9 are a UTF-8 letter and must stay, while the
  // lone 9B must be escaped.
  const std::string data = dir /
                               "log\x1B]0;pwned\x07\x1B[2J\x9B"
                               "5n-\xC3\xA9t\xC3\xA9" +
                           "/";
  const std::string shown = dir.Prefix() + "log\\x1b]0;pwned\\x07\\x1b[2J\\x9b5n-\xC3\xA9t\xC3\xA9/";
  fs::create_directory(data);
  fs::copy_file(QUAFCVT_PATH, data + "QUAFCVT");
  EXPECT_EQ(Run(data).output, shown + "QUAFLOG.DBF not found. Run QUAF to create new files!\n");

  ASSERT_TRUE(WriteOldLogTable(data + "QUAFLOG.DBF", kOldEntries));
  // An OLDLOG.DBF already there makes the run fail, which brings the directory name into the fatal
  // error report.
  WriteBytes(data + "OLDLOG.DBF", "kept");
  Outcome refused = Run(data);
  EXPECT_EQ(refused.exitCode, EEXIST);
  // The bell and the line "Program halted." with its line end make 17 characters. That leading
  // bell is the one control byte allowed, so the search further down starts at position 1.
  ASSERT_EQ(refused.output.substr(0, 17), "\aProgram halted.\n");
  EXPECT_NE(refused.output.find(shown + "OLDLOG.DBF already exists"), std::string::npos) << refused.output;
  EXPECT_EQ(refused.output.find_first_of("\x1B\x07\x9B", 1), std::string::npos) << refused.output;
}

// Each refusal ends with the fatal error report and leaves the old table as it was,
// with no OLDLOG file made.
TEST_F(QuafcvtTest, RefusalsLeaveTheOldTableAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const ScratchDir&)> lay;
    int exitCode;
    std::string named;
  } cases[] = {
      {"an OLDLOG.DBF of an earlier conversion",
       [](const ScratchDir& d) { WriteBytes(d / "OLDLOG.DBF", "kept"); }, EEXIST, "OLDLOG.DBF"},
      {"an oldlog.dbt of an earlier conversion",
       [](const ScratchDir& d) { WriteBytes(d / "oldlog.dbt", "kept"); }, EEXIST, "oldlog.dbt"},
      {"a converted value too wide for its field",
       [](const ScratchDir& d) {
         // In this layout ID_LOG is six wide, so 123456 can be stored in the old table but not in
         // the five characters of the new one. The record length is still 51.
         std::vector<LogEntry> wide = kOldEntries;
         wide[2].Id = 123456;
         wide[2].HopIBU = 1.5;
         ASSERT_TRUE(WriteOldLogTable(d / "QUAFLOG.DBF", wide, OldLayout{6, 3, 1}));
       },
       kit::kErrValueTooWide, "ID_LOG"},
      {"fields that do not map onto a log record",
       [](const ScratchDir& d) {
         // One byte for the deletion mark, 40 for NAME and 10 for TXT_LOG also make 51, so this
         // table has the old record length but not the old fields.
         fs::remove(d / "QUAFLOG.DBF");
         kit::ClearFieldList();
         kit::DefineField("NAME", 'C', 40, 0);
         kit::DefineField("TXT_LOG", 'M', 10, 0);
         kit::CreateDbf(d / "QUAFLOG.DBF", kit::FieldCount(), kit::FieldList());
       },
       kit::kErrBufferMismatch, "QUAFLOG.DBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / ""))
      if (entry.path().filename() != "QUAFCVT") fs::remove(entry.path());
    // The old table is written before the case is laid out, so a case can add files beside it or
    // replace it.
    ASSERT_TRUE(WriteOldLogTable(dir / "QUAFLOG.DBF", kOldEntries));
    c.lay(dir);
    Files before = Contents();
    Outcome outcome = Run();
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
    EXPECT_NE(outcome.output.find("Program halted."), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
    Files after = Contents();
    // Looking up a file that has vanished yields an empty string, which then differs from the
    // bytes it had before.
    for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
    // The only new files a refusal may leave are those of the QN work table.
    for (const auto& [name, bytes] : after) {
      EXPECT_TRUE(before.count(name) || name == "QN.DBF" || name == "QN.DBT") << name << " was made";
    }
  }
}

// The test process holds the table open while the child tries to convert it. Unlike the refusals
// above, this one may not even leave QN files, so the whole directory is compared.
TEST_F(QuafcvtTest, ALogTableInUseIsRefusedBeforeAnythingIsMade) {
  ASSERT_TRUE(WriteOldLogTable(dir / "QUAFLOG.DBF", kOldEntries));
  QUAFLOG_Record buffer;
  kit::Select(1);
  kit::Use(dir / "QUAFLOG.DBF", buffer);  // as a running QUAF holds it
  ASSERT_EQ(kit::DBFError, 0);
  Files before = Contents();
  Outcome outcome = Run();
  EXPECT_EQ(outcome.exitCode, kit::kErrLocked) << outcome.output;
  EXPECT_NE(outcome.output.find("Program halted."), std::string::npos);
  EXPECT_EQ(Contents(), before);
}

TEST_F(QuafcvtTest, FilesFromADosDiskAreConvertedUnderTheirNames) {
  ASSERT_TRUE(WriteOldLogTable(dir / "quaflog.dbf", kOldEntries));
  WriteBytes(dir / "hoplid.ind", "old index");
  Outcome outcome = Run();
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_EQ(outcome.output, kConverted);
  Files after = Contents();
  std::vector<std::string> names;
  for (const auto& entry : after) names.push_back(entry.first);
  // Capitals sort before small letters. The converted table keeps the small letters of its name,
  // the renamed old files get capitals, and the index is removed although its name is in small
  // letters.
  EXPECT_EQ(names, (std::vector<std::string>{"OLDLOG.DBF", "OLDLOG.DBT", "quaflog.dbf", "quaflog.dbt"}));
  EXPECT_EQ(RecordLength(dir / "quaflog.dbf"), 52);
  EXPECT_EQ(ReadLogTable(dir / "quaflog.dbf")[0].HopIBU, 25.0);
}

// A conversion killed after its commit marker is finished by the next run.
TEST_F(QuafcvtTest, TheNextRunFinishesAnInterruptedConversion) {
  ASSERT_TRUE(WriteOldLogTable(dir / "QUAFLOG.DBF", kOldEntries));
  // A full run supplies genuine converted files, and its result is also what the finished
  // conversion must match.
  ASSERT_EQ(Run().exitCode, 0);
  Files converted = Contents();
  // Back to the moment after the commit marker was written.
  fs::rename(dir / "QUAFLOG.DBF", dir / "QN.DBF");
  fs::rename(dir / "QUAFLOG.DBT", dir / "QN.DBT");
  // The QUAFLOG names must be free by now: rename replaces an existing target, so moving the old
  // files back first would destroy the converted table.
  fs::rename(dir / "OLDLOG.DBF", dir / "QUAFLOG.DBF");
  fs::rename(dir / "OLDLOG.DBT", dir / "QUAFLOG.DBT");
  WriteBytes(dir / "QUAFLOG.DBF.CVT", "");

  Outcome outcome = Run();
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // Finishing the conversion is not announced; the run then reports the table as already
  // converted.
  EXPECT_EQ(outcome.output, "QUAFLOG has already been converted!\n");
  // The snapshot was taken before the marker was written, so equality also shows that the marker
  // and the QN files are gone.
  EXPECT_EQ(Contents(), converted);
}

}  // namespace
