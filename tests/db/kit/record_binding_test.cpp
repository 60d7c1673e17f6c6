/*
 * Checks how a record type is described to the kit and how that description is held against a
 * table's fields when the table is opened. BindRecord turns a list of member pointers into
 * offsets, kinds and capacities, and Use compares them by position with the fields on disk. The
 * record types below each vary one detail of SampleRecord, and a single helper binds those that
 * have all eight members. A refused table must leave an error that names the cause and must not
 * stay open.
 */
#include "db/kit/record_binding.h"

#include <gtest/gtest.h>

#include "sample_table.h"

namespace {

TEST(RecordBinding, TakesOffsetsKindsAndCapacitiesFromTheMembers) {
  const kit::RecordBinding& binding = BindingOf(SampleRecord{});
  EXPECT_EQ(binding.BufferSize, sizeof(SampleRecord));
  // Eight members for eight fields: the Deleted flag is not passed to BindRecord and has no entry,
  // so index 0 is _ID.
  ASSERT_EQ(binding.Members.size(), 8u);
  EXPECT_EQ(binding.Members[0].Offset, offsetof(SampleRecord, _ID));
  EXPECT_EQ(binding.Members[0].Kind, kit::MemberKind::kInteger);
  EXPECT_EQ(binding.Members[1].Kind, kit::MemberKind::kText);
  EXPECT_EQ(binding.Members[1].Capacity, 50u);
  EXPECT_EQ(binding.Members[3].Kind, kit::MemberKind::kReal);
  EXPECT_EQ(binding.Members[5].Kind, kit::MemberKind::kDate);
  EXPECT_EQ(binding.Members[5].Offset, offsetof(SampleRecord, _WHEN));
  EXPECT_EQ(binding.Members[6].Kind, kit::MemberKind::kMemo);
  EXPECT_EQ(binding.Members[7].Kind, kit::MemberKind::kLogical);
}

// Record types that differ from SAMPLE.DBF in one way each.
struct ShortName {
  // Deleted is part of the struct, and so of its size, but is never listed in the bindings.
  bool Deleted;
  std::int32_t _ID;
  Str<49> _NAME;  // NAME is C(50)
  Str<15> _HOP;
  double _GRAV, _BATCH;
  kit::DateText _WHEN;
  kit::MemoRef _TEXT;
  bool _OK;
};
struct RealId {
  bool Deleted;
  double _ID;  // ID has no decimals
  Str<50> _NAME;
  Str<15> _HOP;
  double _GRAV, _BATCH;
  kit::DateText _WHEN;
  kit::MemoRef _TEXT;
  bool _OK;
};
struct TextDate {
  bool Deleted;
  std::int32_t _ID;
  Str<50> _NAME;
  Str<15> _HOP;
  double _GRAV, _BATCH;
  Str<10> _WHEN;  // a plain text is no date
  kit::MemoRef _TEXT;
  bool _OK;
};
// Without an _OK member this type cannot go through FullBinding, which takes &R::_OK; the test
// lists its seven members by hand.
struct MissingFlag {
  bool Deleted;
  std::int32_t _ID;
  Str<50> _NAME;
  Str<15> _HOP;
  double _GRAV, _BATCH;
  kit::DateText _WHEN;
  kit::MemoRef _TEXT;
};
struct WiderText {  // a wider text, like Str<80> for a C(50), still holds the field
  bool Deleted;
  std::int32_t _ID;
  Str<80> _NAME;
  Str<15> _HOP;
  double _GRAV, _BATCH;
  kit::DateText _WHEN;
  kit::MemoRef _TEXT;
  bool _OK;
};

template <class R>
kit::RecordBinding FullBinding() {
  // The pointers must stand in the table's field order, because members are matched to fields by
  // position.
  return kit::BindRecord<R>(&R::_ID, &R::_NAME, &R::_HOP, &R::_GRAV, &R::_BATCH, &R::_WHEN, &R::_TEXT,
                            &R::_OK);
}

using BindingCheckTest = SampleTableTest;

TEST_F(BindingCheckTest, UseRefusesAMismatchNamingTheFirstFieldThatDiffers) {
  struct Case {
    const char* what;
    kit::RecordBinding binding;
    std::string names;
  } cases[] = {
      {"text too short", FullBinding<ShortName>(), "field NAME"},
      {"real for an integer field", FullBinding<RealId>(), "field ID"},
      {"text for a date", FullBinding<TextDate>(), "field WHEN"},
      {"member missing",
       kit::BindRecord<MissingFlag>(&MissingFlag::_ID, &MissingFlag::_NAME, &MissingFlag::_HOP,
                                    &MissingFlag::_GRAV, &MissingFlag::_BATCH, &MissingFlag::_WHEN,
                                    &MissingFlag::_TEXT),
       "first unbound field OK"},
      {"members out of order",
       kit::BindRecord<SampleRecord>(&SampleRecord::_NAME, &SampleRecord::_ID, &SampleRecord::_HOP,
                                     &SampleRecord::_GRAV, &SampleRecord::_BATCH, &SampleRecord::_WHEN,
                                     &SampleRecord::_TEXT, &SampleRecord::_OK),
       "out of field order"},
  };
  for (const Case& c : cases) {
    // The record types differ from case to case, so a plain byte buffer of the bound size stands
    // in for the struct, passed through the Use overload that takes a pointer and a binding.
    std::vector<unsigned char> buffer(c.binding.BufferSize);
    kit::Use(path, buffer.data(), c.binding);
    EXPECT_EQ(kit::DBFError, kit::kErrBufferMismatch) << c.what;
    const std::string& message = kit::DBFErrorMessage();
    EXPECT_EQ(message.rfind("Database record/buffer size mismatch: " + path, 0), 0u) << message;
    EXPECT_NE(message.find(c.names), std::string::npos) << c.what << ": " << message;
    // The record size is the deletion flag plus the field widths: 1 + 5 + 50 + 15 + 5 + 4 + 8 + 10
    // + 1 = 99. The buffer size is that of the struct, padding included, so the two numbers need
    // not agree even for a binding that fits.
    EXPECT_NE(message.find("Record Size=99, Buffer Size=" + std::to_string(c.binding.BufferSize)),
              std::string::npos)
        << message;
    // RecCount sets an error of its own, so it has to come after the checks on the message from
    // Use.
    EXPECT_EQ(kit::RecCount(), 0);
    EXPECT_EQ(kit::DBFError, kit::kErrNoTable) << c.what << ": the table stayed open";
  }
  WiderText wider{};
  kit::Use(path, &wider, FullBinding<WiderText>());
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
}

TEST_F(BindingCheckTest, WidthsOfNumbersAreNotCompared) {
  // An older layout with other numeric widths opens with the same buffer.
  kit::ClearFieldList();
  // ID, GRAV and BATCH differ from the usual table in width, decimals or type letter, and HOP is
  // shorter than its Str<15>. ID still has no decimals, which its integer member requires.
  for (auto [name, type, width, decimals] : {std::tuple{"ID", 'N', 3, 0},
                                             {"NAME", 'C', 50, 0},
                                             {"HOP", 'C', 10, 0},
                                             {"GRAV", 'N', 6, 4},
                                             {"BATCH", 'F', 7, 2},
                                             {"WHEN", 'D', 8, 0},
                                             {"TEXT", 'M', 10, 0},
                                             {"OK", 'L', 1, 0}})
    kit::DefineField(name, type, width, decimals);
  kit::CreateDbf(dir / "OLDER", kit::FieldCount(), kit::FieldList());
  kit::Use(dir / "OLDER", sample);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
}

}  // namespace
