// Building index files from a work area's records and opening them as its orders:
// what MakeIndex, Set_Index_To and Pack share.
#pragma once

#include "db/kit/callbacks.h"
#include "db/kit/index_spec.h"
#include "db/kit/work_area.h"

namespace kit {

// Builds the index file `spec` from every record of the area's table, deleted ones
// included, with the key `keyMaker` gives for each record as stored (the key length
// of an empty table is that of the cleared buffer's key). The buffer and position
// are left as they were. Open orders of the area on that file are opened again.
// False after failing: kErrKeyLength when the keys differ in length, IndexFile::Build's
// errors, or a read error.
bool BuildIndexOf(WorkArea& area, const KeyMaker& keyMaker, const IndexSpec& spec);

// Opens index `spec` as order `order` of the area with `keyMaker` (closing what that
// order had), checks it against the table's record count and the current record's
// keys of every open order against their key lengths, and makes order 1 control
// navigation. A failed open leaves the order without an index. False after failing.
bool OpenIndexOrder(WorkArea& area, const IndexSpec& spec, const KeyMaker& keyMaker, int order);

// Rebuilds every open index of the area from its records and opens it again.
bool RebuildIndexes(WorkArea& area);

}  // namespace kit
