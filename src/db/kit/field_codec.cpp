/*
 * Converts a table record between its fixed-width text fields and the caller's buffer.
 * DecodeRecord and EncodeRecord walk the field list and the binding's members in step, so field i
 * belongs to Members[i], and hand each pair to a switch on the member's kind. ClearBuffer walks
 * the same pairs without a record. The deletion flag travels apart from the fields, as byte 0 of
 * both the record and the buffer. Nothing is kept between calls.
 */
#include "db/kit/field_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "db/kit/dates.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"

namespace kit {

namespace {

// Members are reached by offset, as raw bytes, so that a binding built at run time
// (any table's fields) works the same as one of a declared record struct. Texts use
// the documented Str layout: one length byte, then the characters, unused ones zero.
static_assert(sizeof(Str<10>) == 11 && sizeof(DateText) == 11, "Str<N> is a length byte and N characters");

unsigned char* MemberAt(void* buffer, const MemberBinding& member) {
  return static_cast<unsigned char*>(buffer) + member.Offset;
}
const unsigned char* MemberAt(const void* buffer, const MemberBinding& member) {
  return static_cast<const unsigned char*>(buffer) + member.Offset;
}

// Cuts a text longer than the capacity and zeroes the unused characters, so no old bytes stay
// behind. With capacity 10, "ABC" becomes the length byte 3, the three characters and seven zeros.
void PutText(unsigned char* at, std::size_t capacity, std::string_view text) {
  std::size_t length = std::min(text.size(), capacity);
  at[0] = static_cast<unsigned char>(length);
  std::memcpy(at + 1, text.data(), length);
  std::memset(at + 1 + length, 0, capacity - length);
}

// The length byte is capped at the capacity: a stray 200 in a 10-character member yields 10
// characters instead of reading into the next member. The result is a view into the buffer, not a
// copy.
std::string_view GetText(const unsigned char* at, std::size_t capacity) {
  return std::string_view(reinterpret_cast<const char*>(at + 1), std::min<std::size_t>(at[0], capacity));
}

// Copies the bytes with memcpy because `at` is a raw address inside the buffer; writing through a
// Value pointer would rest on its alignment and type.
template <class Value>
void PutValue(unsigned char* at, Value value) {
  std::memcpy(at, &value, sizeof value);
}

template <class Value>
Value GetValue(const unsigned char* at) {
  Value value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Booleans go through their byte, so a stray byte in a buffer reads as true instead
// of being an invalid bool.
bool GetFlag(const unsigned char* at) {
  return at[0] != 0;
}
void PutFlag(unsigned char* at, bool value) {
  at[0] = value ? 1 : 0;
}

// `text` placed in a field of `width`: left-aligned and blank-padded, or cut.
void PutLeft(char* field, int width, std::string_view text) {
  std::size_t length = std::min(text.size(), static_cast<std::size_t>(width));
  std::memcpy(field, text.data(), length);
  std::memset(field + length, ' ', static_cast<std::size_t>(width) - length);
}

// `text` right-aligned in a field of `width`; asterisks when it is longer.
void PutRight(char* field, int width, std::string_view text) {
  std::size_t size = static_cast<std::size_t>(width);
  if (text.size() > size) {
    std::memset(field, '*', size);
    return;
  }
  // "12" in a width of 5 gets three blanks and then the two digits.
  std::memset(field, ' ', size - text.size());
  std::memcpy(field + size - text.size(), text.data(), text.size());
}

void DecodeField(std::string_view stored, const MemberBinding& member, void* buffer) {
  unsigned char* at = MemberAt(buffer, member);
  switch (member.Kind) {
    case MemberKind::kText:
      PutText(at, member.Capacity, stored);
      break;
    case MemberKind::kInteger:
      PutValue<std::int32_t>(at, Longval(stored));
      break;
    case MemberKind::kReal:
      PutValue<double>(at, RealVal(stored));
      break;
    case MemberKind::kDate:
      PutText(at, DateText::kCapacity, DateFromStored(stored));
      break;
    case MemberKind::kMemo:
      PutValue<std::int32_t>(at, Longval(stored));
      break;
    case MemberKind::kLogical: {
      // Anything but T, t, Y or y reads as false, including a blank field, so encoding the buffer
      // again writes F there.
      char c = stored.empty() ? ' ' : stored[0];
      PutFlag(at, c == 'T' || c == 't' || c == 'Y' || c == 'y');
      break;
    }
  }
}

// The member's kind picks the conversion; the field gives only width and decimals, and its type
// letter is not looked at. Exactly Width bytes of `out` are filled, with no closing zero.
void EncodeField(const TableField& field, const MemberBinding& member, const void* buffer, char* out) {
  const unsigned char* at = MemberAt(buffer, member);
  switch (member.Kind) {
    case MemberKind::kText:
      PutLeft(out, field.Width, GetText(at, member.Capacity));
      break;
    case MemberKind::kInteger:
      PutRight(out, field.Width, SInteger(GetValue<std::int32_t>(at), 0));
      break;
    case MemberKind::kReal:
      // Copies Width bytes whatever the text's length, so it relies on NumberFieldText returning
      // the full width.
      std::memcpy(out, NumberFieldText(GetValue<double>(at), field.Width, field.Decimals).data(),
                  static_cast<std::size_t>(field.Width));
      break;
    case MemberKind::kDate:
      PutLeft(out, field.Width, DateToStored(GetText(at, DateText::kCapacity)));
      break;
    case MemberKind::kMemo: {
      std::int32_t block = GetValue<std::int32_t>(at);
      // Block 0 is written as an all-blank field, which DecodeField reads back as 0.
      PutRight(out, field.Width, block == 0 ? std::string() : SInteger(block, 0));
      break;
    }
    case MemberKind::kLogical:
      PutLeft(out, field.Width, GetFlag(at) ? "T" : "F");
      break;
  }
}

}  // namespace

std::string NumberFieldText(double value, int width, int decimals) {
  std::string text = SReal(value, width, decimals);
  std::size_t size = static_cast<std::size_t>(width);
  // An infinity or NaN can have a text short enough to fit, so it needs its own test. At width 5
  // with 2 decimals, 12.5 gives "12.50", while 123.45 needs six characters and gives five
  // asterisks.
  if (text.size() > size || !std::isfinite(value)) return std::string(size, '*');
  return text;
}

bool BufferDeleted(const void* buffer) {
  return GetFlag(static_cast<const unsigned char*>(buffer));
}

void SetBufferDeleted(void* buffer, bool deleted) {
  PutFlag(static_cast<unsigned char*>(buffer), deleted);
}

void DecodeRecord(const std::vector<TableField>& fields, const RecordBinding& binding, const char* record,
                  void* buffer) {
  // Only kDeletedFlag marks a record deleted; any other first byte reads as live, and EncodeRecord
  // then writes it back as kLiveFlag.
  SetBufferDeleted(buffer, record[0] == kDeletedFlag);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TableField& field = fields[i];
    // The field's offset counts from the start of the record, flag byte included.
    std::string_view stored(record + field.Offset, static_cast<std::size_t>(field.Width));
    DecodeField(stored, binding.Members[i], buffer);
  }
}

void EncodeRecord(const std::vector<TableField>& fields, const RecordBinding& binding, const void* buffer,
                  char* record) {
  record[0] = BufferDeleted(buffer) ? kDeletedFlag : kLiveFlag;
  for (std::size_t i = 0; i < fields.size(); ++i)
    EncodeField(fields[i], binding.Members[i], buffer, record + fields[i].Offset);
}

void ClearBuffer(const std::vector<TableField>& fields, const RecordBinding& binding, void* buffer) {
  SetBufferDeleted(buffer, false);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TableField& field = fields[i];
    const MemberBinding& member = binding.Members[i];
    unsigned char* at = MemberAt(buffer, member);
    switch (member.Kind) {
      case MemberKind::kText:
        // Matches what decoding a blank field gives: at width 8, a text of length 8 holding eight
        // blanks, not an empty text.
        PutText(at, member.Capacity, std::string(static_cast<std::size_t>(field.Width), ' '));
        break;
      case MemberKind::kInteger:
      case MemberKind::kMemo:
        PutValue<std::int32_t>(at, 0);
        break;
      case MemberKind::kReal:
        PutValue<double>(at, 0.0);
        break;
      case MemberKind::kDate:
        PutText(at, DateText::kCapacity, EmptyDate());
        break;
      case MemberKind::kLogical:
        PutFlag(at, false);
        break;
    }
  }
}

}  // namespace kit
