// Reorganising QUAF's database: removing the records marked deleted from the four
// tables for good while they stay open.
#pragma once

// Packs work areas 1, 2, 3 and 4 (recipes, log, hops, tastings) in that order: each
// table loses its deleted-marked records, its memo file is compacted and its open
// indexes are rebuilt. A table that the pack left without any record gets its
// placeholder again, so no table is ever empty. Leaves work area 4 current.
// Failures follow the kit's error rule.
void PackQUAF();
