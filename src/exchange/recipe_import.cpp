/*
 * Appends recipes to the recipe table and keeps a set of known names and the recipe list in step
 * with it. InBook fills the set on its first call and answers from it afterwards; Add puts each
 * new name there. Finish ends the index burst, so it belongs after the last Add.
 */
#include "exchange/recipe_import.h"

#include "app/text_utils.h"
#include "db/identifiers.h"
#include "db/kit/kit.h"
#include "exchange/imported_text.h"
#include "recipes/recipe_list.h"

TRecipeImport::TRecipeImport(kit::RecordTest passes)
    : passes_(std::move(passes)),
      listBuilt_(RcpList != nullptr && RcpList->GetCount() > 0),
      nextId_(NextRcpID()) {}

void TRecipeImport::Finish() {
  burst_.End();
}

bool TRecipeImport::InBook(std::string_view name) {
  if (!namesRead_) {
    kit::Select(dbQUAFRCP);
    kit::Set_Order_To(ixRCPID);
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
      if (QUAFRCP._ID_RCP != 0) names_.insert(Trim(QUAFRCP._NAM_RCP.View()));
    }
    namesRead_ = true;
  }
  // Cut to the field's capacity first, because a longer name is compared as the table would hold
  // it.
  if (!names_.contains(Trim(name.substr(0, QUAFRCP._NAM_RCP.kCapacity)))) return false;
  ++duplicates_;
  return true;
}

bool TRecipeImport::Add(const QUAFRCP_Record& values, TImportedText& text) {
  if (nextId_ == 0 || nextId_ > kMaxRecordID) {
    full_ = true;
    return false;
  }
  kit::Select(dbQUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = nextId_++;
  QUAFRCP._NAM_RCP = values._NAM_RCP;
  QUAFRCP._CAT_RCP = values._CAT_RCP;
  QUAFRCP._QTY_RCP = values._QTY_RCP;
  QUAFRCP._TME_AGE_WK = values._TME_AGE_WK;
  QUAFRCP._TXT_METHOD = values._TXT_METHOD;
  QUAFRCP._AVG_SG = values._AVG_SG;
  QUAFRCP._AVG_FG = values._AVG_FG;
  // Asked before Store, which empties the text.
  const bool cut = text.Cut();
  text.Store();
  kit::Append();
  ++imported_;
  std::string name = Trim(values._NAM_RCP.View());
  if (cut) cutNames_.push_back(name);
  // Without the set nothing is lost: the first InBook will read this record from the table.
  if (namesRead_) names_.insert(std::move(name));
  if (listBuilt_ && (!passes_ || passes_())) RcpList->AddEntry(QUAFRCP._ID_RCP, LBString());
  return true;
}
