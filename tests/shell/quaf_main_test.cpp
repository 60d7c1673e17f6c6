// Whole runs of QUAF as its main makes them: the exit status of a normal end, the
// printer channel opened on the data directory, the fatal error report and status
// for a damaged table (the terminal left first, the other tables openable
// afterwards), the orderly end on SIGHUP and SIGTERM, and any other failure.
#include "shell/quaf_main.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/printer.h"
#include "db/key_makers.h"
#include "db/kit/errors.h"
#include "db/kit/fatal_report.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "quaf_app_support.h"

namespace {

class QuafRun : public testing::Test {
 protected:
  void SetUp() override { report = std::tmpfile(); }
  void TearDown() override {
    std::fclose(report);
    ResetKit();
    QUAFPath.clear();
  }

  // RunQuaf on `terminal` in `dir`, raising `signal` at the given read when set.
  int Run(int signalAfterReads = 0, int signal = 0) {
    QuafRunSetup setup;
    setup.MakeTerminal = [this, signalAfterReads, signal] {
      return std::make_unique<TRecordingTerminal>(terminal, record, report, signalAfterReads, signal);
    };
    setup.Report = report;
    setup.Notices = report;
    setup.DataDirectory = dir.Prefix();
    return RunQuaf(setup);
  }

  // Whether the table `name` and its indexes open (with halting on, so any failure
  // throws) and the table holds `records` records.
  void ExpectOpenable(int area, const std::string& name, std::int32_t records) {
    SCOPED_TRACE(name);
    kit::Set_AutoHalt_On();
    kit::Select(area);
    switch (area) {
      case dbQUAFRCP:
        kit::Use(dir / name, QUAFRCP);
        kit::Set_Index_To(dir / "RCPID", RcpIDKey, 1);
        kit::Set_Index_To(dir / "RCPNAM", RcpNamKey, 2);
        break;
      case dbQUAFLOG:
        kit::Use(dir / name, QUAFLOG);
        kit::Set_Index_To(dir / "LOGID", LogIDKey, 1);
        kit::Set_Index_To(dir / "RCPLID DESCENDING", RcpLIDKey, 2);
        break;
      case dbQUAFHOP:
        kit::Use(dir / name, QUAFHOP);
        kit::Set_Index_To(dir / "HOPLID DESCENDING", HOPLIDKey, 1);
        kit::Set_Index_To(dir / "HOPNAM DESCENDING", HOPNamKey, 2);
        break;
      default:
        kit::Use(dir / name, QUAFTST);
        kit::Set_Index_To(dir / "TSTID", TSTKey, 1);
    }
    EXPECT_EQ(kit::RecCount(), records);
  }

  ScratchDir dir;
  VirtualTerminal terminal;
  TerminalRecord record;
  std::FILE* report = nullptr;
};

TEST_F(QuafRun, ANormalRunEndsWithStatusZeroAndClosedTables) {
  terminal.AddKey(kbEnter).AddKey(kbAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(FileText(report), "[terminal left]\n");
  EXPECT_TRUE(terminal.ScriptDone());
  ASSERT_FALSE(record.Frames.empty());
  ExpectOpenable(dbQUAFRCP, "QUAFRCP", 1);
  ExpectOpenable(dbQUAFTST, "QUAFTST", 1);
}

TEST_F(QuafRun, TheRunOpensThePrinterChannelWithTheDataDirectory) {
  // No QUAF_PRINTER and no lp on the search path: reports go beside the tables.
  const char* printerPath = std::getenv("QUAF_PRINTER");
  std::string savedPrinter = printerPath != nullptr ? printerPath : "";
  std::string savedSearchPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::unsetenv("QUAF_PRINTER");
  ::setenv("PATH", dir.Prefix().c_str(), 1);
  std::signal(SIGPIPE, SIG_DFL);
  terminal.AddKey(kbEnter).AddKey(kbAltX);
  EXPECT_EQ(Run(), 0);
  ::setenv("PATH", savedSearchPath.c_str(), 1);
  if (printerPath != nullptr) ::setenv("QUAF_PRINTER", savedPrinter.c_str(), 1);
  ASSERT_NE(Printer, nullptr);
  EXPECT_EQ(Printer->Deliver("T", "report\r\n\f").Message,
            "Report appended to " + dir.Prefix() + "QUAFPRN.TXT.");
  Printer.reset();
  struct sigaction current {};
  sigaction(SIGPIPE, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_IGN);
}

TEST_F(QuafRun, ADamagedTableEndsTheStartWithTheFatalReportAndItsNumber) {
  QUAFPath = dir.Prefix();
  OpenQUAF();
  CloseQUAF();
  WriteBytes(dir / "QUAFTST.DBF", "not a table");
  EXPECT_EQ(Run(), 210);
  std::string text = FileText(report);
  const std::string left = "[terminal left]\n";
  ASSERT_EQ(text.substr(0, left.size()), left) << "the report was written before the terminal was left";
  std::string shown = text.substr(left.size());
  EXPECT_EQ(shown.substr(0, 1), "\a");
  EXPECT_EQ(shown.substr(1, 16), "Program halted.\n");
  EXPECT_NE(shown.find("Error # 210 ("), std::string::npos) << shown;
  EXPECT_NE(shown.find("QUAFTST.DBF"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 81), std::string(80, '-') + "\n");
  // The tables opened before the failure were closed properly.
  ExpectOpenable(dbQUAFRCP, "QUAFRCP", 1);
  ExpectOpenable(dbQUAFLOG, "QUAFLOG", 1);
  ExpectOpenable(dbQUAFHOP, "QUAFHOP", 1);
}

// A data directory and a field name that hold terminal controls (a title change, a
// screen clear, a status request that would make the terminal type its answer, raw C1
// bytes): the report shows them as escapes, keeps the UTF-8 letters of the name, and
// holds no control byte but its beep and its line ends.
TEST_F(QuafRun, TheReportShowsControlBytesOfNamesAsEscapes) {
  const std::string hostile =
      "wA\x1B]0;pwned\x07\x1B[2J\x1B[5n\x9B"
      "6n-caf\xC3\xA9";
  const std::string data = dir / hostile + "/";
  std::filesystem::create_directory(data);
  QUAFPath = data;
  OpenQUAF();
  CloseQUAF();
  ResetKit();
  // The tasting table's third field, NAM_JUDGE C(25), renamed and made numeric: the
  // record buffer no longer fits it, and the refusal names the field.
  std::string table = ReadBytes(data + "QUAFTST.DBF");
  table.replace(32 * 3, 11, std::string("\x1B[2J\x07J\x9D", 7) + std::string(4, '\0'));
  table[32 * 3 + 11] = 'N';
  WriteBytes(data + "QUAFTST.DBF", table);

  QuafRunSetup setup;
  setup.MakeTerminal = [this] {
    return std::make_unique<TRecordingTerminal>(terminal, record, report, 0, 0);
  };
  setup.Report = report;
  setup.DataDirectory = data;
  EXPECT_EQ(RunQuaf(setup), kit::kErrBufferMismatch);
  std::string shown = FileText(report).substr(std::string("[terminal left]\n").size());
  ASSERT_EQ(shown.substr(0, 17), "\aProgram halted.\n");
  const std::string visibleData = "wA\\x1b]0;pwned\\x07\\x1b[2J\\x1b[5n\\x9b6n-caf\xC3\xA9/";
  EXPECT_NE(shown.find("Error # 216 (" + std::string(kit::ErrorDescription(216)) +
                       ")\n"
                       "Database record/buffer size mismatch: " +
                       dir.Prefix() + visibleData +
                       "QUAFTST.DBF (field "
                       "\\x1b[2J\\x07J\\x9d (N 25,0) is bound to a"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.substr(shown.size() - 81), std::string(80, '-') + "\n");
  for (std::size_t i = 1; i < shown.size(); ++i) {
    auto byte = static_cast<unsigned char>(shown[i]);
    bool c1 = byte >= 0x80 && byte <= 0x9F && static_cast<unsigned char>(shown[i - 1]) != 0xC3;
    EXPECT_TRUE((byte >= 0x20 && byte != 0x7F && !c1) || byte == '\n') << "byte " << int(byte) << " at " << i;
  }
}

TEST_F(QuafRun, AFailureDuringTheSessionEndsItTheSameWay) {
  // A recipe whose text lies beyond the end of its memo file: packing cannot copy it.
  QUAFPath = dir.Prefix();
  OpenQUAF();
  kit::Select(dbQUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = 1;
  QUAFRCP._NAM_RCP = "Amber";
  QUAFRCP._TXT_RCP.Block = 999;
  kit::Append();
  CloseQUAF();
  ResetKit();

  terminal.AddKey(kbEnter).AddKey(kbAltO).AddKey('p');  // Options, Pack Database
  int status = Run();
  std::string text = FileText(report);
  EXPECT_EQ(status, kit::ExitStatusFor(kit::kErrMemoBlock)) << text;
  EXPECT_NE(text.find("[terminal left]\n\aProgram halted.\nError # 1003"), std::string::npos) << text;
  EXPECT_TRUE(std::any_of(record.Frames.begin(), record.Frames.end(), [](const std::string& frame) {
    return frame.find("Reorganizing QUAF database...") != std::string::npos;
  }));
  // The pack left the tables as they were: each still opens with its indexes.
  ExpectOpenable(dbQUAFRCP, "QUAFRCP", 2);
  ExpectOpenable(dbQUAFLOG, "QUAFLOG", 1);
  ExpectOpenable(dbQUAFHOP, "QUAFHOP", 1);
  ExpectOpenable(dbQUAFTST, "QUAFTST", 1);
}

TEST_F(QuafRun, HangUpAndTerminationShutDownInOrderWithoutQuestions) {
  for (int signal : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(signal);
    // The signal comes while the About box waits for its answer.
    terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab);
    EXPECT_EQ(Run(2, signal), 128 + signal);
    EXPECT_TRUE(record.Left);
    ExpectOpenable(dbQUAFRCP, "QUAFRCP", 1);
    ExpectOpenable(dbQUAFHOP, "QUAFHOP", 1);
    ResetKit();
    record = TerminalRecord{};
    while (!terminal.ScriptDone()) terminal.ReadEvent(Millis(0));
  }
}

TEST_F(QuafRun, AHistoryFileNotSavedAtAShutdownBySignalIsReportedAfterTheScreen) {
  WriteBytes(dir / "QUAFHST.DAT", "S1\r\n");
  std::filesystem::create_directory(dir / "QUAFHST.DAT.$$$");  // where the new file would go
  terminal.AddKey(kbTab).AddKey(kbTab);
  EXPECT_EQ(Run(2, SIGTERM), 128 + SIGTERM);
  EXPECT_EQ(
      FileText(report),
      "[terminal left]\nQUAF: Could not save the history file QUAFHST.DAT: Is a directory. The previous "
      "file is kept.\n");
  EXPECT_EQ(ReadBytes(dir / "QUAFHST.DAT"), "S1\r\n");
  ExpectOpenable(dbQUAFHOP, "QUAFHOP", 1);
}

TEST_F(QuafRun, AnyOtherFailureIsReportedAndTheTablesAreClosed) {
  terminal.AddKey(kbEnter);  // and then the input ends without a quit
  EXPECT_EQ(Run(), 1);
  std::string text = FileText(report);
  EXPECT_EQ(text.substr(0, 22), "[terminal left]\nQUAF: ");
  ExpectOpenable(dbQUAFLOG, "QUAFLOG", 1);
}

}  // namespace
