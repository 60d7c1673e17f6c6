/*
 * Works on the hop table through its one record buffer: a search by name loads the entry, a
 * function changes fields there, and Replace or DeleteRec acts on that record. Each change
 * therefore starts with FindHopListEntry, except appending, which starts from a cleared buffer.
 */
#include "db/hop_list.h"

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

namespace {

constexpr std::size_t kNameLength = decltype(QUAFHOP_Record::_NAM_HOP)::kCapacity;

}  // namespace

std::string HopListKey(std::string_view name) {
  // Cascade gives four blanks, 0, Cascade and eight blanks, 20 characters in all.
  std::string key = kit::SInteger(0, 5) + std::string(name.substr(0, kNameLength));
  key.resize(5 + kNameLength, ' ');
  return key;
}

bool FindHopListEntry(std::string_view name) {
  kit::Select(dbQUAFHOP);
  kit::Set_Order_To(ixNAMID);
  std::string trimmed = kit::Trim(name);
  // An empty name would give the key of the placeholder, which is not an entry.
  if (trimmed.empty()) return false;
  kit::Find(HopListKey(trimmed));
  return kit::Found;
}

void AddHopListEntry(std::string_view name, double aau) {
  kit::Select(dbQUAFHOP);
  kit::ClearRecord();
  QUAFHOP._ID_LOG = 0;
  QUAFHOP._NAM_HOP = name;
  QUAFHOP._QTY_AAU = aau;
  kit::Append();
}

bool RateHopListEntry(std::string_view name, double aau) {
  if (!FindHopListEntry(name)) return false;
  QUAFHOP._QTY_AAU = aau;
  kit::Replace();
  return true;
}

bool RenameHopListEntry(std::string_view name, std::string_view newName, double aau) {
  if (!FindHopListEntry(name)) return false;
  QUAFHOP._NAM_HOP = newName;
  QUAFHOP._QTY_AAU = aau;
  kit::Replace();
  return true;
}

bool DeleteHopListEntry(std::string_view name) {
  if (!FindHopListEntry(name)) return false;
  kit::DeleteRec();
  return true;
}

bool TeachHopList(std::string_view name, double aau) {
  std::string trimmed = kit::Trim(name);
  if (trimmed.empty()) return false;
  if (FindHopListEntry(trimmed)) {
    if (aau > 0) RateHopListEntry(trimmed, aau);
    return false;
  }
  AddHopListEntry(trimmed, aau);
  return true;
}
