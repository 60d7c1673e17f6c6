// Keeping a work area's open indexes in step with its table when records are written:
// the entries of an appended record added, those of a replaced record moved where its
// keys changed. Deletion marks leave the indexes alone.
#pragma once

#include "db/kit/work_area.h"

namespace kit {

// Appends the buffer as a new record and adds its keys, made from the normalised
// buffer, to every open index: the table record first, then the table header, then
// the indexes, so that a process killed in between leaves indexes whose record count
// no longer matches (and which are rebuilt). A key of the wrong length is refused
// before anything is written. False after failing.
bool AppendWithIndexes(WorkArea& area);

// Writes the buffer over the current record (which must exist) and moves its entries
// in the indexes whose key changed; the old keys are those of the record as it was
// stored. The indexes to change are marked as being changed before the record is
// written, so that a kill before their entries have moved leaves them refused at the
// next open. A key of the wrong length is refused before anything is written. False
// after failing.
bool ReplaceWithIndexes(WorkArea& area);

}  // namespace kit
