// Validation and data transfer over a group's views, including a group used as a
// control inside a dialog.
#include <array>
#include <cstring>

#include "view_test_support.h"

namespace {

// A group control with its own transfer data, as a spin button keeps a 4-byte value
// while its edit field holds text.
class TSpinLike : public TGroup {
 public:
  // The field is a child with a log entry of its own, but its bytes stay out of the transfer,
  // because the three overrides below replace the group's walk over its views with the four bytes
  // of Value.
  TSpinLike(const TRect& bounds, EventLog* log) : TGroup(bounds) {
    Field = Insert(std::make_unique<TTestControl>(TRect(0, 0, bounds.Width() - 2, 1), "spinfield", log));
  }
  std::size_t DataSize() const override { return 4; }
  void GetData(void* record) override { std::memcpy(record, &Value, 4); }
  void SetData(const void* record) override { std::memcpy(&Value, record, 4); }

  TTestControl* Field;
  std::int32_t Value = 0;
};

class Data : public AppTest {
 protected:
  Data() {
    dialog = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 30, 8), "D", kGrayDialogPalette));
    first = Add("first", 1, {0x11, 0x22});
    auto label = std::make_unique<TTestControl>(TRect(1, 2, 8, 3), "label", &log);
    // Without option bits the label can't be selected, so Tab passes over it; it is still asked by
    // Valid, and with no Data it adds nothing to the record.
    label->Options = 0;
    dialog->Insert(std::move(label));
    spin = dialog->Insert(std::make_unique<TSpinLike>(TRect(1, 3, 12, 4), &log));
    last = Add("last", 4, {0x33, 0x44, 0x55});
  }
  TTestControl* Add(const char* name, int row, std::vector<std::uint8_t> data) {
    auto* control = dialog->Insert(std::make_unique<TTestControl>(TRect(1, row, 12, row + 1), name, &log));
    control->Data = std::move(data);
    return control;
  }

  TTestWindow* dialog = nullptr;
  TTestControl* first = nullptr;
  TSpinLike* spin = nullptr;
  TTestControl* last = nullptr;
};

TEST_F(Data, TransferMovesEachViewsBytesInInsertionOrder) {
  // Two bytes from first, four from the spin control's own value and three from last.
  ASSERT_EQ(dialog->DataSize(), 2u + 4u + 3u);
  spin->Value = 0x01020304;
  std::array<std::uint8_t, 9> record{};
  dialog->GetData(record.data());
  // The value is copied in memory order, so on a little-endian machine 0x01020304 appears as 04 03
  // 02 01 between the neighbours' bytes.
  EXPECT_EQ(record, (std::array<std::uint8_t, 9>{0x11, 0x22, 0x04, 0x03, 0x02, 0x01, 0x33, 0x44, 0x55}));

  const std::array<std::uint8_t, 9> changed{0xA1, 0xA2, 0x0D, 0x0C, 0x0B, 0x0A, 0xB1, 0xB2, 0xB3};
  dialog->SetData(changed.data());
  EXPECT_EQ(first->Data, (std::vector<std::uint8_t>{0xA1, 0xA2}));
  EXPECT_EQ(spin->Value, 0x0A0B0C0D);
  EXPECT_EQ(last->Data, (std::vector<std::uint8_t>{0xB1, 0xB2, 0xB3}));
  std::array<std::uint8_t, 9> back{};
  dialog->GetData(back.data());
  EXPECT_EQ(back, changed);
}

TEST_F(Data, ValidAsksInTabOrderAndStopsAtTheFirstRefusal) {
  // The refusal sits on the field inside the nested group, so it must travel up through the spin
  // control to the dialog. It covers cmOK alone, which is why cmCancel below reaches every view.
  spin->Field->Refuses = {cmOK};
  EXPECT_FALSE(dialog->Valid(cmOK));
  EXPECT_EQ(log.Joined(), "first valid 10 yes; label valid 10 yes; spinfield valid 10 no");
  // Emptied so that the second expectation sees only the entries of the cmCancel round.
  log.Entries.clear();
  EXPECT_TRUE(dialog->Valid(cmCancel));
  EXPECT_EQ(log.Joined(),
            "first valid 11 yes; label valid 11 yes; spinfield valid 11 yes; last valid 11 yes");
}

TEST_F(Data, TheFocusPassesIntoAGroupControl) {
  first->Select();
  // Tab moves from first past the label to the spin control, and F3 must then arrive at the field
  // inside it.
  terminal.AddKey(kbTab).AddKey(kbF3);
  RunToQuit();
  EXPECT_EQ(dialog->Current(), spin);
  EXPECT_TRUE(spin->Field->GetState(sfFocused));
  EXPECT_EQ(log.Entries.at(1), "spinfield key 0x3D00");
  EXPECT_EQ(app->GetHelpCtx(), hcNone);
  // With no context on the focused views, the application reports that of the dialog around them.
  dialog->HelpCtx = 13;
  EXPECT_EQ(app->GetHelpCtx(), 13);
}

}  // namespace
