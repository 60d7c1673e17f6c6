/*
 * Checks a record buffer's layout against a table's fields and describes the first mismatch as
 * text. BindingFault makes three passes in a fixed order: member offsets, then field types through
 * Holds, then the counts. An empty result means that the binding fits.
 */
#include "db/kit/record_binding.h"

namespace kit {

namespace {

std::string KindName(const MemberBinding& member) {
  switch (member.Kind) {
    case MemberKind::kText:
      return "text of " + std::to_string(member.Capacity);
    case MemberKind::kInteger:
      return "integer";
    case MemberKind::kReal:
      return "real";
    case MemberKind::kDate:
      return "date";
    case MemberKind::kMemo:
      return "memo reference";
    case MemberKind::kLogical:
      return "Boolean";
  }
  return "?";
}

bool Holds(const MemberBinding& member, const TableField& field) {
  switch (field.Type) {
    case 'C':
      // A C field of width 10 fits a text of 10 or more; a text of 9 is refused, as it could not
      // hold a full field.
      return member.Kind == MemberKind::kText && member.Capacity >= static_cast<std::size_t>(field.Width);
    case 'N':
    case 'F':
      // The decimals alone decide: N 8,2 takes only a real and N 8,0 only an integer.
      return member.Kind == (field.Decimals > 0 ? MemberKind::kReal : MemberKind::kInteger);
    case 'D':
      return member.Kind == MemberKind::kDate;
    case 'M':
      return member.Kind == MemberKind::kMemo;
    case 'L':
      return member.Kind == MemberKind::kLogical;
    default:
      return false;
  }
}

}  // namespace

std::size_t MemberSize(const MemberBinding& member) {
  switch (member.Kind) {
    case MemberKind::kText:
      return 1 + member.Capacity;
    case MemberKind::kInteger:
      return sizeof(std::int32_t);
    case MemberKind::kReal:
      return sizeof(double);
    case MemberKind::kDate:
      return sizeof(DateText);
    case MemberKind::kMemo:
      return sizeof(MemoRef);
    case MemberKind::kLogical:
      return sizeof(bool);
  }
  return 0;
}

std::string BindingFault(const RecordBinding& binding, const std::vector<TableField>& fields) {
  // Starting past the flag keeps the first member from overlapping it.
  std::size_t end = sizeof(bool);  // Deleted
  for (std::size_t i = 0; i < binding.Members.size(); ++i) {
    const MemberBinding& member = binding.Members[i];
    // Gaps are accepted, which leaves room for alignment padding. A text of 10 at offset 1 ends at
    // 12, so a next member at 12 or later passes and one at 8 fails.
    if (member.Offset < end || member.Offset + MemberSize(member) > binding.BufferSize)
      return "member " + std::to_string(i + 1) + " lies outside the buffer or out of field order";
    end = member.Offset + MemberSize(member);
  }
  // Types are compared over the shared length before the counts, so a field left out in the middle
  // is often named where the types first disagree.
  std::size_t common = std::min(binding.Members.size(), fields.size());
  for (std::size_t i = 0; i < common; ++i) {
    const TableField& field = fields[i];
    if (!Holds(binding.Members[i], field))
      return "field " + field.Name + " (" + field.Type + " " + std::to_string(field.Width) + "," +
             std::to_string(field.Decimals) + ") is bound to a " + KindName(binding.Members[i]);
  }
  // With 5 fields and 4 members, common is 4 and fields[4], the fifth field, is named. With
  // surplus members there is no field to name.
  if (fields.size() != binding.Members.size())
    return std::to_string(fields.size()) + " fields but " + std::to_string(binding.Members.size()) +
           " buffer members" +
           (fields.size() > common ? ", first unbound field " + fields[common].Name : std::string());
  return "";
}

}  // namespace kit
