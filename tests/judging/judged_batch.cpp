/*
 * Adds a recipe and a log entry that refers to it through _ID_RCP 1; each record needs Select,
 * ClearRecord, its values, then Append.
 */
#include "judged_batch.h"

#include "db/kit/kit.h"
#include "db/records.h"

void AddJudgedBatch() {
  kit::Select(dbQUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = 1;
  QUAFRCP._NAM_RCP = "Pale Ale";
  QUAFRCP._CAT_RCP = "Ale";
  kit::Append();
  kit::Select(dbQUAFLOG);
  kit::ClearRecord();
  QUAFLOG._ID_LOG = kEntry;
  QUAFLOG._ID_RCP = 1;
  QUAFLOG._DTE_ST = "03/01/1996";
  QUAFLOG._DTE_END = "03/15/1996";
  kit::Append();
}
