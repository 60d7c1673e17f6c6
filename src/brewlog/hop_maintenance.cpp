/*
 * Edits the hop list through a sorted list dialog, keeping the hop table and the list on screen in
 * step. HopDialog loads the table's hop list records into a THopList and runs the dialog on it.
 * Adding and editing go through the same steps: RunEditDialog fills HopRec, NameAvailable checks
 * the trimmed name, a hop list function stores the entry, and the list item is then taken from the
 * QUAFHOP buffer. That last step relies on the store having left the buffer on the entry just
 * written.
 */
#include "brewlog/hop_maintenance.h"

#include <cstdint>

#include "app/help_contexts.h"
#include "app/pick_lists.h"
#include "app/text_utils.h"
#include "controls/list_dialog.h"
#include "controls/opt_validators.h"
#include "db/hop_list.h"
#include "db/kit/kit.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/program.h"

namespace {

// Width of both the name field and the list's name column; it has to agree with Str<15> in
// THopRec.
constexpr int kNameLength = 15;

// The cast is unchecked: it holds because this list is filled with THopRecord items only.
THopRecord* Hop(TObject* item) {
  return static_cast<THopRecord*>(item);
}

// Runs the edit dialog with `rec` (help context `helpCtx`); true when confirmed, with
// `rec` holding its data.
bool RunEditDialog(THopRec& rec, std::uint16_t helpCtx) {
  auto dialog = TProgram::Application->ValidView(HopEditDlg());
  if (!dialog) return false;
  dialog->HelpCtx = helpCtx;
  dialog->SetData(&rec);
  if (TProgram::Application->Desktop->ExecView(dialog.get()) == cmCancel) return false;
  dialog->GetData(&rec);
  return true;
}

// Whether `name` (trimmed) may name a hop other than `current`: not empty, and not
// the name of another hop of the list; otherwise says why.
bool NameAvailable(const std::string& name, const std::string& current) {
  if (name.empty()) {
    MessageBox("Hop name is required.", mfError | mfOKButton);
    return false;
  }
  // An unchanged name is let through, so that an edit can alter the rating alone.
  if (name != current && FindHopListEntry(name)) {
    MessageBox(name + " already exists!", mfError | mfOKButton);
    return false;
  }
  return true;
}

}  // namespace

// The view points into the item's own HopName and lasts only until that name changes or the item
// is freed.
std::string_view THopList::KeyOf(const TObject* item) const {
  return static_cast<const THopRecord*>(item)->HopName;
}

std::string THopList::GetItemText(const TObject* item, std::uint16_t maxLen) const {
  const auto* hop = static_cast<const THopRecord*>(item);
  // 15 characters of name, a blank and 4 of rating make 20, so the rating starts at column 16,
  // under "AAU" in the heading HopDialog passes.
  return (Fill(hop->HopName, kNameLength) + " " + kit::SReal(hop->HopAAU, 4, 1)).substr(0, maxLen);
}

std::unique_ptr<TObject> THopList::CreateItem(TPoint) {
  // Clears what an earlier add or edit left behind, so the dialog opens with empty fields.
  HopRec = THopRec{};
  if (!RunEditDialog(HopRec, hcNone)) return nullptr;
  std::string name = Trim(HopRec.HopName.View());
  if (!NameAvailable(name, "")) return nullptr;
  AddHopListEntry(HopRec.HopName.View(), kit::RealVal(HopRec.HopAAU.View()));
  return std::make_unique<THopRecord>(QUAFHOP._NAM_HOP.View(), QUAFHOP._QTY_AAU);
}

void THopList::editItem(TPoint, TObject* item) {
  // Serves twice: NameAvailable accepts it as the hop's own name, and RenameHopListEntry finds the
  // entry by it.
  const std::string oldName = Trim(Hop(item)->HopName);
  HopRec.HopName = oldName;  // without the field's padding, so the name can be typed on
  HopRec.HopAAU = kit::SReal(Hop(item)->HopAAU, 4, 1);
  if (!RunEditDialog(HopRec, hcOHopMaint)) return;
  std::string name = Trim(HopRec.HopName.View());
  if (!NameAvailable(name, oldName)) return;
  // When the entry could not be stored, the item is left as it was.
  if (!RenameHopListEntry(oldName, HopRec.HopName.View(), kit::RealVal(HopRec.HopAAU.View()))) return;
  Hop(item)->HopName = QUAFHOP._NAM_HOP.View();
  Hop(item)->HopAAU = QUAFHOP._QTY_AAU;
}

void THopList::DeleteItem(TObject* item) {
  std::string name = Trim(Hop(item)->HopName);
  if (!DeleteHopListEntry(name)) MessageBox(name + " not found!", mfError | mfOKButton);
}

std::unique_ptr<TDialog> HopEditDlg() {
  auto dialog = std::make_unique<TDialog>(TRect(22, 8, 53, 16), "Hop AAU Edit Dialog");
  dialog->Palette = dpBlueDialog;
  auto* name = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 19, 4), kNameLength));
  dialog->Insert(std::make_unique<TLabel>(TRect(1, 2, 10, 3), "Hop Name", name));
  auto* aau = dialog->Insert(std::make_unique<TInputLine>(
      TRect(21, 3, 27, 4), 4, std::make_unique<TOptRealRangeValidator>(4, 1, 0, 50.9)));
  aau->Options |= ofValidate;
  dialog->Insert(std::make_unique<TLabel>(TRect(20, 2, 28, 3), "Hop AAU", aau));
  dialog->Insert(std::make_unique<TButton>(TRect(8, 5, 18, 7), "OK", cmOK, bfNormal));
  dialog->Insert(std::make_unique<TButton>(TRect(18, 5, 28, 7), "Cancel", cmCancel, bfNormal));
  name->Select();
  return dialog;
}

void HopDialog() {
  // Declared before the dialog, which gets only its address, so the list is destroyed after the
  // dialog.
  THopList hops(10, 5);
  kit::Select(dbQUAFHOP);
  kit::Set_Order_To(ixNAMID);
  // Hop list entries are the hop records with log number 0. The search goes to the first of them,
  // and the loop ends at the first record with another log number.
  kit::Find(kit::SInteger(0, 5));
  for (; kit::Found && !kit::dEOF() && QUAFHOP._ID_LOG == 0; kit::Skip(1)) {
    if (!Trim(QUAFHOP._NAM_HOP.View()).empty()) {
      auto hop = std::make_unique<THopRecord>(QUAFHOP._NAM_HOP.View(), QUAFHOP._QTY_AAU);
      // Ownership passes to the list only if Insert accepts the item; otherwise `hop` frees it at
      // the end of the block.
      if (hops.Insert(hop.get())) hop.release();
    }
  }
  TRect bounds(5, 5, 5, 5);
  auto dialog = TProgram::Application->ValidView(std::make_unique<TSortedListDialog>(
      bounds, "Hop Maintenance", listflags::sfDoall, &hops, "Hop Name        AAU"));
  if (dialog) {
    dialog->Options |= ofCentered;
    dialog->HelpCtx = hcOHopMaint;
    TProgram::Application->Desktop->ExecView(dialog.get());
  }
  // Done even if the dialog could not be made; skipped when there is no pick list to refresh.
  if (HopCombo) {
    HopCombo->FreeAll();
    LoadHopNames();
  }
}
