/*
 * Builds memo file images in memory, writes them to disk and opens them as a MemoFile, and runs an
 * operation to see which kit error it ends in.
 */
#include "memo_fixture_support.h"

#include <gtest/gtest.h>

#include "db/kit/errors.h"

namespace memo_fixture {

std::string Header(std::uint32_t nextFree) {
  std::string header(512, '\0');
  for (int i = 0; i < 4; ++i) header[i] = static_cast<char>(nextFree >> (8 * i));
  return header;
}

std::string NewMemoFile() {
  return Header(1) + "\x1A";
}

std::string PadToBlock(std::string bytes) {
  // Rounds up, so 513 bytes become 1024 while 1024 stay as they are.
  bytes.resize((bytes.size() + 511) / 512 * 512, '\0');
  return bytes;
}

std::unique_ptr<kit::MemoFile> OpenMemo(const ScratchDir& dir, const std::string& name,
                                        const std::string& bytes, bool dbase4Texts) {
  WriteBytes((dir / name), bytes);
  return kit::MemoFile::Open((dir / name), dbase4Texts);
}

int KitError(const std::function<void()>& operation, const std::string& messagePart) {
  kit::Set_AutoHalt_On();
  try {
    operation();
  } catch (const kit::FatalError& error) {
    EXPECT_EQ(kit::DBFError, error.Number());
    EXPECT_NE(kit::DBFErrorMessage().find(messagePart), std::string::npos) << kit::DBFErrorMessage();
    return error.Number();
  }
  // Catches a failure that set DBFError without throwing, which would otherwise count as success.
  EXPECT_EQ(kit::DBFError, 0);
  return 0;
}

}  // namespace memo_fixture
