// Interoperability with other dBase III tools, Debian's python3-dbfread (a reader)
// and python3-dbf (a writer), run as black boxes by /usr/bin/python3.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "db/kit/strings.h"
#include "sample_table.h"
#include "text/decimal_format.h"

namespace {

// QUAF_SOURCE_DIR has to be defined by the build as a string literal, so that the scripts are
// found from any working directory.
const std::string kInteropDir = std::string(QUAF_SOURCE_DIR) + "/tests/db/kit/interop/";

// Runs `command` through the shell; its standard output, and the exit status.
std::string RunShell(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return output;
  }
  char chunk[4096];
  // Reads until the end of the output before closing, as a command still writing into a closed
  // pipe would be stopped. Appending by count keeps zero bytes.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  // This is the wait status, not the bare exit code: on Linux an exit with 1 arrives as 256.
  // Callers therefore only compare it with 0.
  status = ::pclose(pipe);
  return output;
}

// Skips the test (saying why) when /usr/bin/python3 cannot import `module`.
bool HavePythonModule(const std::string& module, const std::string& package) {
  // Only reports the result, because GTEST_SKIP ends just the function it stands in; the test has
  // to call it itself.
  int status = 0;
  RunShell("/usr/bin/python3 -c 'import " + module + "' 2>/dev/null", status);
  if (status == 0) return true;
  std::printf("/usr/bin/python3 has no module %s: install the Debian package %s\n", module.c_str(),
              package.c_str());
  return false;
}

class InteropTest : public SampleTableTest {};

TEST_F(InteropTest, TableWrittenByTheKitReadsInDbfreadWithEveryValue) {
  if (!HavePythonModule("dbfread", "python3-dbfread")) GTEST_SKIP() << "python3-dbfread is not installed";
  kit::Use(path, sample);
  std::vector<std::string> live, deleted;
  // The divisors differ so that empty, deleted and special values meet in many combinations over
  // the 300 records.
  for (int i = 1; i <= 300; ++i) {
    kit::ClearRecord();
    sample._ID = i;
    // Byte 0x81 is the u umlaut in the DOS code page; the expected line below has the same letter
    // in UTF-8, C3 BC.
    sample._NAME = "Recipe " + std::to_string(i) + (i % 5 == 0 ? " M\x81nchner" : "");
    sample._HOP = i % 4 == 0 ? "" : "Hop" + std::to_string(i);
    sample._GRAV = 1.0 + i * 0.0007;
    // Every tenth record gets 123.4 and is expected to read as None, while the other values, up to
    // 299 * 0.3 = 89.7, have to come back as numbers.
    sample._BATCH = i % 10 == 0 ? 123.4 : i * 0.3;
    std::string when = i % 3 == 0 ? "" : kit::DatePlus("01/01/2020", i);
    sample._WHEN = when;
    sample._OK = i % 2 == 0;
    sample.Deleted = i % 7 == 0;
    kit::Append();
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();

    // Turns MM/DD/YYYY into the ISO form, 01/02/2020 into 2020-01-02; an empty date reads as None.
    std::string iso =
        when.empty() ? "None" : when.substr(6, 4) + "-" + when.substr(0, 2) + "-" + when.substr(3, 2);
    std::string name = "Recipe " + std::to_string(i) + (i % 5 == 0 ? " M\xc3\xbcnchner" : "");
    std::ostringstream line;
    line << (sample.Deleted ? "deleted" : "live") << "|ID=" << i << "|NAME='" << name << "'|HOP='"
         << kit::Trim(sample._HOP.View()) << "'|GRAV=" << FormatDecimal(1.0 + i * 0.0007, 3)
         << "|BATCH=" << (i % 10 == 0 ? "None" : FormatDecimal(i * 0.3, 1)) << "|WHEN=" << iso
         << "|TEXT=None|OK=" << (i % 2 == 0 ? "True" : "False");
    (sample.Deleted ? deleted : live).push_back(line.str());
  }
  kit::CloseDatabases();

  int status = 0;
  std::string output =
      RunShell("/usr/bin/python3 " + kInteropDir + "dump_with_dbfread.py " + path + " 2>&1", status);
  ASSERT_EQ(status, 0) << output;
  std::string expected;
  // The dump gives the live records first and the deleted ones after them, which is why the lines
  // were collected in two lists.
  for (const auto* lines : {&live, &deleted})
    for (const std::string& line : *lines) expected += line + "\n";
  EXPECT_EQ(output, expected);
}

struct PyRecord {
  bool Deleted = false;
  Str<15> _NAME;
  double _QTY = 0;
  std::int32_t _CNT = 0;
  kit::DateText _WHEN;
  bool _OK = false;
};

// The argument serves only to choose the overload by its type. The binding is static, so the
// returned reference stays valid.
const kit::RecordBinding& BindingOf(const PyRecord&) {
  static const kit::RecordBinding binding = kit::BindRecord<PyRecord>(
      &PyRecord::_NAME, &PyRecord::_QTY, &PyRecord::_CNT, &PyRecord::_WHEN, &PyRecord::_OK);
  return binding;
}

TEST_F(InteropTest, TableWrittenByPythonDbfOpensInTheKitWithItsValues) {
  if (!HavePythonModule("dbf", "python3-dbf")) GTEST_SKIP() << "python3-dbf is not installed";
  std::string pyPath = dir / "PYDBF.DBF";
  int status = 0;
  std::string output =
      RunShell("/usr/bin/python3 " + kInteropDir + "write_with_dbf.py " + pyPath + " 2>&1", status);
  ASSERT_EQ(status, 0) << output;
  // 0x03 marks a dBase III table without a memo file.
  ASSERT_EQ(ReadBytes(pyPath)[0], 0x03);

  PyRecord record;
  kit::Use(pyPath, record);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  ASSERT_EQ(kit::RecCount(), 4);
  // Names come back padded to the field width of 15, and a blank date as its separators with
  // spaces around them.
  struct Expected {
    const char* name;
    double qty;
    std::int32_t cnt;
    const char* when;
    bool ok, deleted;
  } expected[] = {
      {"Cascade        ", 12.5, 7, "05/01/2023", true, false},
      {"Hallertauer M\x81 ", -1.5, 0, "  /  /    ", false, false},
      {"               ", 999.9, 999, "12/31/1999", true, false},
      {"Gone           ", 0, 1, "02/29/2000", false, true},
  };
  // Record numbers start at 1, the array at 0. Go also reaches record 4, which is deleted.
  for (int n = 1; n <= 4; ++n) {
    const Expected& e = expected[n - 1];
    kit::Go(n);
    EXPECT_EQ(record._NAME.View(), e.name) << n;
    // An exact comparison: 999.9 has no exact binary form, so the kit must arrive at the same
    // nearest double as the compiler.
    EXPECT_EQ(record._QTY, e.qty) << n;
    EXPECT_EQ(record._CNT, e.cnt) << n;
    EXPECT_EQ(record._WHEN.View(), e.when) << n;
    EXPECT_EQ(record._OK, e.ok) << n;
    EXPECT_EQ(record.Deleted, e.deleted) << n;
  }
}

}  // namespace
