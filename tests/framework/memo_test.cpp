// The memo as a dialog control: its data (a 16-bit length and its whole buffer,
// unused bytes zero) going in and out with the dialog's other controls, Tab and
// Shift-Tab moving between controls, the list colours, and a full buffer that
// refuses more text with the out-of-memory notice.
#include "framework/memo.h"

#include <cstring>
#include <string>

#include "editor_test_support.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/scroll_bar.h"
#include "framework/unaligned.h"

namespace {

// The dialog's data: the memo's, then the input line's.
struct TNotesRec {
  Unaligned<std::uint16_t> TextLen;
  char Text[4096];
  Str<10> Line;
};
static_assert(sizeof(TNotesRec) == 2 + 4096 + 11);

class MemoInDialog : public EditorTest {
 protected:
  MemoInDialog() {
    auto owned = std::make_unique<TDialog>(TRect(0, 0, 36, 10), "Notes");
    dialog = owned.get();
    auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(33, 2, 34, 6)));
    memo = dialog->Insert(std::make_unique<TMemo>(TRect(2, 2, 33, 6), nullptr, bar, nullptr, 4096));
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 7, 20, 8), 10));
    desktop->Insert(std::move(owned));
  }

  static TNotesRec Record(std::string_view text, std::string_view line) {
    TNotesRec record{};
    record.TextLen = static_cast<std::uint16_t>(text.size());
    std::memcpy(record.Text, text.data(), text.size());
    record.Line = line;
    return record;
  }

  // The dialog's data, read into bytes that were not zero before.
  TNotesRec Read() {
    unsigned char bytes[sizeof(TNotesRec)];
    std::memset(bytes, 0xAA, sizeof bytes);
    dialog->GetData(bytes);
    TNotesRec record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
  }

  TDialog* dialog = nullptr;
  TMemo* memo = nullptr;
  TInputLine* line = nullptr;
};

TEST_F(MemoInDialog, ItsDataIsALengthAndTheWholeBuffer) {
  EXPECT_EQ(memo->DataSize(), 2u + 4096u);
  EXPECT_EQ(dialog->DataSize(), sizeof(TNotesRec));
  TNotesRec in = Record("line one\r\nline two\r\n", "abc");
  dialog->SetData(&in);
  EXPECT_EQ(memo->Text(), "line one\r\nline two\r\n");
  EXPECT_FALSE(memo->Modified());
  EXPECT_EQ(memo->CurPtr(), 0);
  TNotesRec out = Read();
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
}

TEST_F(MemoInDialog, TypingGoesIntoTheDataAndTabMovesBetweenControls) {
  TNotesRec in = Record("line one\r\nline two\r\n", "abc");
  dialog->SetData(&in);
  memo->Select();
  Keys({kbCtrlEnd});
  Type("three");
  Keys({kbTab});
  Type("X");
  Keys({kbShiftTab});
  Type("!");
  Play();
  TNotesRec out = Read();
  EXPECT_EQ(out.TextLen.Get(), 26);
  EXPECT_EQ(std::string(out.Text, 26), "line one\r\nline two\r\nthree!");
  EXPECT_EQ(out.Text[26], '\0');
  EXPECT_EQ(out.Text[4095], '\0');
  EXPECT_EQ(out.Line.ToString(), "X");
  EXPECT_TRUE(memo->Modified());
}

TEST_F(MemoInDialog, DrawsInTheListColoursOfTheDialog) {
  TNotesRec in = Record("note", "");
  dialog->SetData(&in);
  memo->Select();
  Keys({kbRight}, kbShift);
  Play();
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 33, 3, "note                           ▲"));
  EXPECT_EQ(terminal.AttrAt({3, 3}), 0x30);  // list normal
  EXPECT_EQ(terminal.AttrAt({2, 3}), 0x2F);  // the selection: list focused
}

TEST_F(MemoInDialog, AFullMemoRefusesMoreAndKeepsWhatItHas) {
  auto* small = dialog->Insert(std::make_unique<TMemo>(TRect(22, 7, 33, 8), nullptr, nullptr, nullptr, 6));
  EXPECT_EQ(small->DataSize(), 8u);
  Type("abcd\nxyz");
  Play();
  EXPECT_EQ(small->Text(), "abcd\r\n");
  EXPECT_EQ(Asked, (std::vector<std::string>{"out of memory", "out of memory", "out of memory"}));
  // A record longer than the capacity is cut to it.
  unsigned char record[8] = {200, 0, 'q', 'r', 's', 't', 'u', 'v'};
  small->SetData(record);
  EXPECT_EQ(small->Text(), "qrstuv");
  EXPECT_EQ(TMemo(TRect(0, 0, 1, 1), nullptr, nullptr, nullptr, 100000).BufSize(), TMemo::kMaxBufSize);
}

}  // namespace
