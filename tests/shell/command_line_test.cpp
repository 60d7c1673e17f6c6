// QUAF's command line, on the real program run from a copy in a scratch data
// directory: --version and --help answered, anything else refused, and in every case
// nothing in the directory created, changed or locked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../db/kit/scratch_dir.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "quaf_app_support.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads `fd` to its end.
std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[512];
  for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
    bytes.append(chunk, static_cast<std::size_t>(got));
  return bytes;
}

// Runs `program` with `arguments`, its standard input and outputs pipes (input
// closed at once), in the root directory.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (::chdir("/") != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>("QUAF")};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  for (int fd : {in[0], in[1], out[1], err[1]}) ::close(fd);
  Outcome outcome;
  outcome.out = ReadAll(out[0]);  // small enough for both pipes to hold: read one, then the other
  outcome.err = ReadAll(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Every file of `directory` but the program, with its bytes.
std::map<std::string, std::string> Contents(const ScratchDir& directory) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory / ""))
    if (entry.path().filename() != "QUAF") files[entry.path().filename()] = ReadBytes(entry.path());
  return files;
}

const std::string kUsage =
    "usage: QUAF \u2014 a brewer's recipe book and log; it keeps its data beside the program\n";

struct Case {
  std::vector<std::string> arguments;
  int exitCode;
  std::string out;
  std::string err;
};

const Case kCases[] = {
    {{"--version"}, 0, "QUAF 2.2\n", ""},
    {{"--help"}, 0, kUsage, ""},
    {{"-h"}, 2, "", kUsage},
    {{"-version"}, 2, "", kUsage},
    {{"QUAFRCP.DBF"}, 2, "", kUsage},
    {{""}, 2, "", kUsage},
    {{"--version", "--help"}, 2, "", kUsage},
    {{"--help", "extra"}, 2, "", kUsage},
};

TEST(QuafCommandLine, AnswersBeforeAnyTableIsTouched) {
  ScratchDir dir;
  fs::copy_file(QUAF_PATH, dir / "QUAF");
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Outcome outcome = RunProgram(dir / "QUAF", c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_TRUE(Contents(dir).empty()) << "only the program is in the data directory";
  }
}

// With the tables open in this process (another QUAF, as far as the child can tell),
// the answers are the same and the tables are left as they were.
TEST(QuafCommandLine, AnswersWhileAnotherProgramHoldsTheTables) {
  ScratchDir dir;
  fs::copy_file(QUAF_PATH, dir / "QUAF");
  QUAFPath = dir.Prefix();
  OpenQUAF();
  std::map<std::string, std::string> before = Contents(dir);
  for (const Case& c : {kCases[0], kCases[1], kCases[2]}) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Outcome outcome = RunProgram(dir / "QUAF", c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_EQ(Contents(dir), before);
  CloseQUAF();
  ResetKit();
  QUAFPath.clear();
}

}  // namespace
