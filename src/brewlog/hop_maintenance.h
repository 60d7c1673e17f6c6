// Hop maintenance: the dialog "Hop Maintenance" over the hop list, where hop
// varieties are added, renamed, re-rated and deleted; the hop pick list is made
// again from the hop list when it closes.
#pragma once

#include <memory>
#include <string>

#include "controls/sorted_list.h"
#include "framework/dialog.h"
#include "text/str.h"

// One hop of the list: its name as stored (15 characters, blank-padded) and rating.
class THopRecord : public TObject {
 public:
  THopRecord(std::string_view hopName, double hopAAU) : HopName(hopName), HopAAU(hopAAU) {}

  std::string HopName;
  double HopAAU;
};

// The data of the edit dialog: the name and the rating as texts.
#pragma pack(push, 1)
struct THopRec {
  Str<15> HopName;
  Str<4> HopAAU;
};
#pragma pack(pop)

// The hops in ascending name order (case-sensitive); adding, editing and deleting
// change the hop table as well.
class THopList : public TSortedList {
 public:
  using TSortedList::TSortedList;

  // The hop's name.
  std::string_view KeyOf(const TObject* item) const override;
  // The name blank-padded to 15, a blank, the rating 4 wide with 1 decimal; at most
  // `maxLen` characters.
  std::string GetItemText(const TObject* item, std::uint16_t maxLen) const override;
  // Runs the edit dialog for a new hop: a name already listed says "<name> already
  // exists!", an empty one "Hop name is required." (error boxes), and nothing is
  // made; otherwise the hop is appended to the hop list and is the new item.
  std::unique_ptr<TObject> CreateItem(TPoint corner) override;
  // Runs the edit dialog on `item` (help context hcOHopMaint): the new name and
  // rating are stored over the hop's entry, unless the new name is empty or another
  // hop's (the same messages as when adding).
  void editItem(TPoint corner, TObject* item) override;
  // Deletes the hop's entry from the hop list; "<name> not found!" when it is gone.
  void DeleteItem(TObject* item) override;

  // The edit dialog's data while it runs.
  THopRec HopRec;
};

// A new, not yet run edit dialog: (22, 8)-(53, 16), "Hop AAU Edit Dialog", in the
// blue dialog colours: the name (15 characters) and the rating (empty or 0 to 50.9,
// checked when left) with their labels, OK (not the default) and Cancel; the name
// has the focus.
std::unique_ptr<TDialog> HopEditDlg();

// Runs hop maintenance over the hop list of the hop table, then makes the hop pick
// list again from it.
void HopDialog();
