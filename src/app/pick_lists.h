// The three pick lists of the combo boxes: beer categories, brewing methods and hop
// names, kept for the whole run. The history file fills the first two (and their
// defaults); the hop names come from the hop list of the hop table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/combo_list.h"

// Hop names, beer categories and brewing methods; null outside a run
// (CreatePickLists makes them, FreePickLists frees them).
extern std::unique_ptr<TComboList> HopCombo;
extern std::unique_ptr<TComboList> StyleCombo;
extern std::unique_ptr<TComboList> MethodCombo;

// Makes the three lists, empty.
void CreatePickLists();
// Frees the three lists with their entries.
void FreePickLists();

// Adds the names of the hop list (the hop table's records with log identifier 0,
// found through index order ixNAMID) to HopCombo, trailing blanks and NULs removed,
// empty names left out. Leaves the hop table selected, in that order.
void LoadHopNames();

// Gives each list that is empty its one default entry: "Pale Ale", "Extract",
// "Cascade". The defaults live in the lists only, never in a table.
void AddPickListDefaults();

// `text` without the blanks and NULs at its end, as the pick lists hold texts.
std::string TrimPickText(std::string_view text);
