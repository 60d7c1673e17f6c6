/*
 * Packs each table in its own work area and primes it again if no record is left, stopping at the
 * first error with later tables unpacked.
 */
#include "db/pack_quaf.h"

#include "db/kit/kit.h"
#include "db/placeholders.h"
#include "db/records.h"

void PackQUAF() {
  struct Table {
    int Area;
    void (*Prime)();
  };
  for (const Table& table : {Table{dbQUAFRCP, PrimeRecipes}, Table{dbQUAFLOG, PrimeLog},
                             Table{dbQUAFHOP, PrimeHop}, Table{dbQUAFTST, PrimeTst}}) {
    kit::Select(table.Area);
    kit::Pack();
    if (kit::DBFError == 0 && kit::RecCount() == 0) table.Prime();
    if (kit::DBFError != 0) return;
  }
}
