/*
 * Owns the three pick lists from creation to release and fills them. The lists must be created
 * before anything is loaded or defaulted, as both use the pointers unchecked.
 */
#include "app/pick_lists.h"

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

std::unique_ptr<TComboList> HopCombo;
std::unique_ptr<TComboList> StyleCombo;
std::unique_ptr<TComboList> MethodCombo;

void CreatePickLists() {
  HopCombo = std::make_unique<TComboList>(10, 5);
  StyleCombo = std::make_unique<TComboList>(10, 5);
  MethodCombo = std::make_unique<TComboList>(3, 3);
}

void FreePickLists() {
  HopCombo.reset();
  StyleCombo.reset();
  MethodCombo.reset();
}

std::string TrimPickText(std::string_view text) {
  // The explicit length 2 keeps the NUL in the set; a plain literal would end before it.
  std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

void LoadHopNames() {
  kit::Select(dbQUAFHOP);
  kit::Set_Order_To(ixNAMID);
  kit::Find(kit::SInteger(0, 5));
  // The hop list's records stand together in this order, so the first other log identifier ends
  // the walk.
  while (!kit::dEOF() && QUAFHOP._ID_LOG == 0) {
    std::string name = TrimPickText(QUAFHOP._NAM_HOP.View());
    if (!name.empty()) HopCombo->Insert(name);
    kit::Skip(1);
  }
}

// Runs after loading: called earlier, a default would stay in the list beside the loaded entries.
void AddPickListDefaults() {
  if (StyleCombo->GetCount() == 0) StyleCombo->Insert("Pale Ale");
  if (MethodCombo->GetCount() == 0) MethodCombo->Insert("Extract");
  if (HopCombo->GetCount() == 0) HopCombo->Insert("Cascade");
}
