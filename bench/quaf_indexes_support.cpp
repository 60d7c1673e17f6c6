/*
 * A constant table with one row per index, grouped by work area in rising order number, so a loop
 * can build and open an area's indexes in sequence.
 */
#include "quaf_indexes_support.h"

#include "db/records.h"

const QuafIndex kQuafIndexes[kQuafIndexCount] = {
    {dbQUAFRCP, 1, "RCPID NOCACHE", "RCPID", RcpIDKey},
    {dbQUAFRCP, 2, "RCPNAM", "RCPNAM", RcpNamKey},
    {dbQUAFLOG, 1, "LOGID NOCACHE", "LOGID", LogIDKey},
    {dbQUAFLOG, 2, "RCPLID DESCENDING NOCACHE", "RCPLID DESCENDING", RcpLIDKey},
    {dbQUAFHOP, 1, "HOPLID DESCENDING NOCACHE", "HOPLID DESCENDING", HOPLIDKey},
    {dbQUAFHOP, 2, "HOPNAM DESCENDING", "HOPNAM DESCENDING", HOPNamKey},
    {dbQUAFTST, 1, "TSTID NOCACHE", "TSTID", TSTKey},
};
