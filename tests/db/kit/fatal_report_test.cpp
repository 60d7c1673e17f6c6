/*
 * Checks how a fatal kit error is worded, written to a stream, turned into an exit status and used
 * to halt the program. The last test covers Fail, whose error number, message and halting switch
 * are shared by the whole process, so it puts them back at its end.
 */
#include "db/kit/fatal_report.h"

#include <gtest/gtest.h>

#include "db/kit/errors.h"

TEST(FatalReport, TextHasHaltLineNumberMessageAndRule) {
  std::string text = kit::FatalReportText(2, "Unable to open index: /data/RCPID.IND");
  // The number is right-aligned in three places, so 2 gets two extra blanks, while 1003 below
  // takes four places and is not cut.
  std::string expected = "Program halted.\nError #   2 (" + std::string(kit::ErrorDescription(2)) +
                         ")\nUnable to open index: /data/RCPID.IND\n" + std::string(80, '-') + "\n";
  EXPECT_EQ(text, expected);
  EXPECT_NE(kit::FatalReportText(1003, "x").find("Error # 1003 (Memo block beyond end of file)"),
            std::string::npos);
}

// The message's own line breaks stay; the control bytes of the names it quotes show
// as escapes.
TEST(FatalReport, ControlBytesOfTheMessageAreShownAsEscapes) {
  // The literal is split after \x9B because a hex escape takes in every hex digit that follows,
  // and the 5 would become part of it.
  std::string text = kit::FatalReportText(
      222,
      "Index file corrupted. \nRecord count mismatch between /d/\x1B]0;x\x07/RCPID.IND and /d/\x9B"
      "5n.DBF");
  EXPECT_EQ(text.substr(text.find(")\n") + 2),
            "Index file corrupted. \nRecord count mismatch between /d/\\x1b]0;x\\x07/RCPID.IND and "
            "/d/\\x9b5n.DBF\n" +
                std::string(80, '-') + "\n");
}

TEST(FatalReport, ExitStatusKeepsEightBitsAndIsNeverZero) {
  struct Case {
    int number, status;
  } cases[] = {{2, 2},      {210, 210},  {254, 254},  {1003, 235}, {1004, 236},
               {1005, 237}, {1012, 244}, {1019, 251}, {256, 255}};
  // 1003 is 3 * 256 + 235, which leaves 235; 256 leaves 0, which a shell would take for success,
  // so 255 is expected.
  for (const Case& c : cases) EXPECT_EQ(kit::ExitStatusFor(c.number), c.status) << c.number;
}

TEST(FatalReport, WriteBeepsAndWritesTheReportWithoutEnding) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  kit::WriteFatalReport(kit::FatalError(210, "QUAFTST.DBF is not a dBASE database."), out);
  std::rewind(out);
  std::string written(512, '\0');
  written.resize(std::fread(written.data(), 1, written.size(), out));
  std::fclose(out);
  EXPECT_EQ(written, "\a" + kit::FatalReportText(210, "QUAFTST.DBF is not a dBASE database."));
}

TEST(FatalReportDeathTest, HaltBeepsReportsAndExitsWithTheNumber) {
  EXPECT_EXIT(kit::HaltWithReport(kit::FatalError(1003, "Reading memo field in X.DBT"), stderr),
              ::testing::ExitedWithCode(235), "\aProgram halted\\.\nError # 1003");
}

TEST(ErrorRule, FailSetsNumberAndThrowsOnlyWhileHalting) {
  kit::ClearError();
  EXPECT_THROW(kit::Fail(kit::kErrPosition, "past end"), kit::FatalError);
  EXPECT_EQ(kit::DBFError, kit::kErrPosition);
  // With halting off Fail returns normally, and the caller learns of the error only from DBFError
  // and the message.
  kit::Set_AutoHalt_Off();
  EXPECT_NO_THROW(kit::Fail(kit::kErrArgument, "bad area"));
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
  EXPECT_EQ(kit::DBFErrorMessage(), "bad area");
  kit::Set_AutoHalt_On();
  kit::ClearError();
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_TRUE(kit::DBFErrorMessage().empty());
}
