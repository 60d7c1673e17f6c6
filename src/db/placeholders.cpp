/*
 * Builds each placeholder in the table's global record buffer: identifiers are set after the
 * clear, then Append stores the buffer. Callers learn of a failure from kit::DBFError.
 */
#include "db/placeholders.h"

#include "db/kit/kit.h"
#include "db/records.h"

void PrimeRecipes() {
  kit::Select(dbQUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = 0;
  kit::Append();
}

void PrimeLog() {
  kit::Select(dbQUAFLOG);
  kit::ClearRecord();
  QUAFLOG._ID_LOG = 0;
  QUAFLOG._ID_RCP = 0;
  kit::Append();
}

void PrimeHop() {
  kit::Select(dbQUAFHOP);
  kit::ClearRecord();
  QUAFHOP._ID_LOG = 0;
  kit::Append();
}

void PrimeTst() {
  kit::Select(dbQUAFTST);
  kit::ClearRecord();
  QUAFTST._ID_LOG = 0;
  QUAFTST._NUM_TASTE = 0;
  kit::Append();
}
