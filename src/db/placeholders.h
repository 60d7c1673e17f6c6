// The placeholder records: one record with identifier 0 in each table, so that no
// table is ever empty and moving in it never meets the empty-table error.
#pragma once

// Each selects its table's work area, clears the record buffer, sets the identifier
// members to 0 (recipes _ID_RCP; log _ID_LOG and _ID_RCP; hops _ID_LOG; tastings
// _ID_LOG and _NUM_TASTE) and appends the buffer. The work area is left on the new
// record. Failures follow the kit's error rule.
void PrimeRecipes();
void PrimeLog();
void PrimeHop();
void PrimeTst();
