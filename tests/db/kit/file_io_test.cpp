// Positioned writes when the system takes less than it was given: the rest is written,
// and a write that takes nothing is a full disk, whichever file of the kit it is for.
#include "db/kit/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "db/kit/errors.h"
#include "file_calls_support.h"
#include "sample_table.h"

namespace {

using kit::testing::ScopedFileCalls;

// Each write call takes at most PerCall bytes; once Calls calls have taken some,
// every later one takes nothing (returns 0, as a full device may).
struct WriteLimit {
  std::size_t PerCall = 0;
  int Calls = 0;
};
WriteLimit gLimit;

ssize_t LimitedPwrite(int fd, const void* data, std::size_t size, off_t offset) {
  if (gLimit.Calls-- <= 0) return 0;
  return ::pwrite(fd, data, std::min(size, gLimit.PerCall), offset);
}

ssize_t LimitedPwritev(int fd, const iovec* parts, int count, off_t offset) {
  std::string gathered;
  for (int i = 0; i < count; ++i)
    gathered.append(static_cast<const char*>(parts[i].iov_base), parts[i].iov_len);
  return LimitedPwrite(fd, gathered.data(), gathered.size(), offset);
}

kit::FileCalls LimitedCalls(WriteLimit limit) {
  gLimit = limit;
  kit::FileCalls calls = kit::SystemFileCalls();
  calls.Pwrite = LimitedPwrite;
  calls.Pwritev = LimitedPwritev;
  return calls;
}

TEST(FileIo, ShortWritesAreResumedAndAWriteThatTakesNothingIsAFullDisk) {
  ScratchDir dir;
  const std::string path = dir / "OUT";
  using Write = std::function<bool(int fd)>;
  const struct Writer {
    const char* what;
    Write write;
  } writers[] = {
      {"WriteAt", [](int fd) { return kit::WriteAt(fd, "Pale Ale", 8, 2); }},
      {"WritePiecesAt",
       [](int fd) {
         return kit::WritePiecesAt(fd, {"Pale", "", " Ale"}, 2);
       }},
  };
  const struct Case {
    const char* what;
    WriteLimit limit;
    bool written;
    std::string content;
  } cases[] = {
      {"three bytes a call", {3, 100}, true, std::string(2, '\0') + "Pale Ale"},
      {"three bytes, then nothing", {3, 1}, false, std::string(2, '\0') + "Pal"},
      {"nothing at all", {3, 0}, false, ""},
  };
  for (const Writer& writer : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
      int fd = kit::OpenFile(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      bool written;
      int error;
      {
        ScopedFileCalls limited(LimitedCalls(c.limit));
        errno = 0;
        written = writer.write(fd);
        error = errno;
      }
      EXPECT_EQ(written, c.written);
      EXPECT_EQ(error, c.written ? 0 : ENOSPC);
      ::close(fd);
      EXPECT_EQ(ReadBytes(path), c.content);
    }
  }
}

// Reading into pieces fills them in turn and stops at the end of the file.
TEST(FileIo, ReadPiecesAtFillsThePiecesUpToTheEnd) {
  ScratchDir dir;
  const std::string path = dir / "IN";
  int fd = kit::OpenFile(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(kit::WriteAt(fd, "Pale Ale", 8, 0));
  const struct Case {
    off_t offset;
    ssize_t got;
    std::string read;
  } cases[] = {
      {0, 8, "Pale Ale...."}, {2, 6, "le Ale......"}, {8, 0, "............"}, {20, 0, "............"}};
  for (const Case& c : cases) {
    std::string read(12, '.');
    const iovec pieces[] = {{read.data(), 3}, {read.data() + 3, 0}, {read.data() + 3, 9}};
    EXPECT_EQ(kit::ReadPiecesAt(fd, pieces, c.offset), c.got) << c.offset;
    EXPECT_EQ(read, c.read) << c.offset;
  }
  ::close(fd);
}

class FullDisk : public SampleTableTest {};

// Every file the kit writes (table, memo file, index) reports the full disk with its
// number instead of retrying the write for ever.
TEST_F(FullDisk, EveryKitFileReportsAWriteThatTakesNothing) {
  const struct Case {
    const char* what;
    std::function<void()> operation;
    int error;
  } cases[] = {
      {"appending a record", [] { kit::Append(); }, ENOSPC},
      {"storing a memo text",
       [this] {
         kit::MemoText text;
         kit::AssignMemo(text, sample._TEXT);
         text.Rewrite();
         text.WriteLn("Boil 60 minutes");
         text.Close();
       },
       ENOSPC},
      {"building an index",
       [this] {
         kit::MakeIndex([this] { return std::string(sample._NAME.View().substr(0, 10)); }, dir / "N");
       },
       ENOSPC},
      {"packing the memo file", [] { kit::Pack(); }, kit::kErrMemoPackWrite},
  };
  kit::Use(path, sample);
  sample._NAME = "Stout";
  kit::Append();
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      ScopedFileCalls full(LimitedCalls({512, 0}));
      c.operation();
    }
    EXPECT_EQ(kit::DBFError, c.error) << kit::DBFErrorMessage();
  }
  EXPECT_EQ(kit::RecCount(), 1);
}

}  // namespace
