// Record buffer bindings: which member of a record buffer holds which field of a
// table. A record buffer is a plain struct that starts with `bool Deleted` followed
// by one member per field in field order; its binding lists those members' offsets
// and kinds, and Use checks it against the table's fields before any byte moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "db/kit/dbf_header.h"
#include "db/kit/field_types.h"
#include "text/str.h"

namespace kit {

// The kinds of record buffer members and the field types they hold (see BindingFault).
enum class MemberKind : std::uint8_t {
  kText,     // Str<N>: C fields of width up to N
  kInteger,  // std::int32_t: N and F fields without decimals
  kReal,     // double: N and F fields with decimals
  kDate,     // DateText: D fields
  kMemo,     // MemoRef: M fields
  kLogical,  // bool: L fields
};

// One bound member: where it starts in the buffer, its kind and, for texts, the
// number of characters it holds.
struct MemberBinding {
  std::size_t Offset = 0;
  MemberKind Kind = MemberKind::kText;
  std::size_t Capacity = 0;
};

// A record type's binding: the buffer's size and its field members in field order.
// The `bool Deleted` member is at offset 0.
struct RecordBinding {
  std::size_t BufferSize = 0;
  std::vector<MemberBinding> Members;
};

// The bytes a member of `kind` occupies (texts: 1 + capacity, the Str layout).
std::size_t MemberSize(const MemberBinding& member);

// Empty when `binding` fits `fields`: as many members as fields, each field's type
// held by its member's kind (C by a text of capacity >= width, N/F with decimals by
// a real, N/F without by an integer, D by a date, M by a memo reference, L by a
// Boolean), and the members in increasing order inside the buffer after Deleted.
// Widths of N, F, D and M fields are not compared. Otherwise names the first field
// (or member) that differs.
std::string BindingFault(const RecordBinding& binding, const std::vector<TableField>& fields);

namespace detail {

template <class Member>
struct MemberTraits;  // left undefined: a member of any other type does not bind
template <std::size_t N>
struct MemberTraits<Str<N>> {
  static constexpr MemberKind kKind = MemberKind::kText;
  static constexpr std::size_t kCapacity = N;
};
// The traits of the member types whose kind alone says how they hold a field.
template <MemberKind Kind>
struct FixedSizeMember {
  static constexpr MemberKind kKind = Kind;
  static constexpr std::size_t kCapacity = 0;
};
template <>
struct MemberTraits<std::int32_t> : FixedSizeMember<MemberKind::kInteger> {};
template <>
struct MemberTraits<double> : FixedSizeMember<MemberKind::kReal> {};
template <>
struct MemberTraits<DateText> : FixedSizeMember<MemberKind::kDate> {};
template <>
struct MemberTraits<MemoRef> : FixedSizeMember<MemberKind::kMemo> {};
template <>
struct MemberTraits<bool> : FixedSizeMember<MemberKind::kLogical> {};

}  // namespace detail

// The binding of `Record` from pointers to its field members, in field order:
//   BindRecord<QUAFHOP_Record>(&QUAFHOP_Record::_ID_LOG, &QUAFHOP_Record::_NAM_HOP, ...)
// Only the member types above compile; Record must be a plain struct whose first
// member is `bool Deleted`.
template <class Record, class... Member>
RecordBinding BindRecord(Member Record::*... members) {
  static_assert(std::is_standard_layout_v<Record> && std::is_trivially_copyable_v<Record>,
                "a record buffer is a plain struct");
  static_assert(std::is_same_v<decltype(Record::Deleted), bool>, "a record buffer starts with bool Deleted");
  static_assert(offsetof(Record, Deleted) == 0, "a record buffer starts with bool Deleted");
  const Record probe{};
  const auto* base = reinterpret_cast<const unsigned char*>(&probe);
  RecordBinding binding;
  binding.BufferSize = sizeof(Record);
  (binding.Members.push_back(MemberBinding{
       static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&(probe.*members)) - base),
       detail::MemberTraits<Member>::kKind, detail::MemberTraits<Member>::kCapacity}),
   ...);
  return binding;
}

}  // namespace kit
