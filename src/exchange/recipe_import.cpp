#include "exchange/recipe_import.h"

#include "app/text_utils.h"
#include "db/identifiers.h"
#include "db/key_makers.h"
#include "db/kit/kit.h"
#include "exchange/imported_text.h"
#include "recipes/recipe_list.h"

namespace {

constexpr std::size_t kNameKeyLength = 25;

}  // namespace

TRecipeImport::TRecipeImport(kit::RecordTest passes)
    : passes_(std::move(passes)),
      listBuilt_(RcpList != nullptr && RcpList->GetCount() > 0),
      nextId_(NextRcpID()) {}

void TRecipeImport::Finish() {
  burst_.End();
}

bool TRecipeImport::InBook(std::string_view name) {
  const std::string wanted = Trim(name.substr(0, QUAFRCP._NAM_RCP.kCapacity));
  const std::string key = Fill(std::string_view(wanted).substr(0, kNameKeyLength), kNameKeyLength);
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPNAM);
  // The name index holds the first characters of each name only: every recipe
  // under the key is compared whole.
  for (kit::Find(key); kit::Found && !kit::dEOF() && RcpNamKey() == key; kit::Skip(1)) {
    if (Trim(QUAFRCP._NAM_RCP.View()) == wanted) {
      ++duplicates_;
      return true;
    }
  }
  return false;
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
  const bool cut = text.Cut();
  text.Store();
  kit::Append();
  ++imported_;
  if (cut) cutNames_.push_back(Trim(values._NAM_RCP.View()));
  if (listBuilt_ && (!passes_ || passes_())) RcpList->AddEntry(QUAFRCP._ID_RCP, LBString());
  return true;
}
