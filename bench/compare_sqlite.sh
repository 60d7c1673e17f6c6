#!/usr/bin/env bash
# The kit's figures on the large set beside SQLite's on the same data and machine, as a
# Markdown table: the kit's from the benchmark programs of a Release build, SQLite's
# from the sqlite3 command line over the same records and texts (read from the tables
# with python3-dbfread and loaded into one database with an index per QUAF index).
#   usage: bench/compare_sqlite.sh [BUILD_DIR]   (default build/rel; RUNS=7 each)
# sqlite3 (and GNU time, for the peak memory) are installed from Debian when missing
# and the script runs as root. Pin it to cores as the figures are taken, for example
# `taskset -c 2,3 bench/compare_sqlite.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
runs=${RUNS:-7}

missing=()
command -v sqlite3 >/dev/null || missing+=(sqlite3)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Please install these Debian packages first: ${missing[*]}" >&2
    exit 1
  fi
fi
for program in large_set_bench open_quaf_bench startup_bench recipe_append_bench table_read_bench; do
  [ -x "$build/bench/$program" ] || { echo "no $build/bench/$program: build $build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/large_set_bench" "$work/set" >/dev/null

# The four tables as SQL: schema.sql (tables and indexes), data.sql (every record but
# the recipes' in one transaction), recipes.sql (the recipes, one INSERT each, in one
# transaction: both the loading and the append measured below).
/usr/bin/python3 - "$work/set" "$work" <<'PYTHON'
import sys
from dbfread import DBF
source, target = sys.argv[1], sys.argv[2]
tables = {"QUAFRCP": "recipes", "QUAFLOG": "log", "QUAFHOP": "hops", "QUAFTST": "tastings"}
indexes = {
    "recipes": [("rcpid", "ID_RCP"), ("rcpnam", "NAM_RCP")],
    "log": [("logid", "ID_LOG"), ("rcplid", "ID_RCP, DTE_ST")],
    "hops": [("hoplid", "ID_LOG, TME_BOIL"), ("hopnam", "ID_LOG, NAM_HOP")],
    "tastings": [("tstid", "ID_LOG, NUM_TASTE")],
}
def quoted(value):
    if value is None:
        return "NULL"
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return repr(value)
    return "'" + str(value).replace("'", "''") + "'"
with open(f"{target}/schema.sql", "w") as schema, open(f"{target}/data.sql", "w") as data, \
        open(f"{target}/recipes.sql", "w") as recipes:
    data.write("BEGIN;\n")
    recipes.write("BEGIN;\n")
    for name, table in tables.items():
        dbf = DBF(f"{source}/{name}.DBF", encoding="cp437", char_decode_errors="replace")
        schema.write(f"CREATE TABLE {table} ({', '.join(dbf.field_names)});\n")
        for index, columns in indexes[table]:
            schema.write(f"CREATE INDEX {index} ON {table} ({columns});\n")
        out = recipes if table == "recipes" else data
        for record in dbf:
            values = ", ".join(quoted(value) for value in record.values())
            out.write(f"INSERT INTO {table} VALUES ({values});\n")
    data.write("COMMIT;\n")
    recipes.write("COMMIT;\n")
PYTHON
sqlite3 "$work/quaf.db" < "$work/schema.sql"
sqlite3 "$work/quaf.db" < "$work/data.sql"
sqlite3 "$work/quaf.db" < "$work/recipes.sql"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Milliseconds of a whole command, median of $runs after one warm-up.
whole_ms() {
  "$@" >/dev/null
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  done | median | awk '{ printf "%.1f", $1 / 1000 }'
}
# Milliseconds that sqlite3 itself reports for the statements of `sql` (all added up),
# median of $runs after one warm-up.
statement_ms() {
  local sql=$1
  for _ in $(seq $((runs + 1))); do
    printf '.output /dev/null\n.timer on\n%s\n' "$sql" | sqlite3 "$work/quaf.db" 2>&1 |
      awk '/^Run Time/ { total += $4 } END { print total * 1000 }'
  done | tail -n "$runs" | median | awk '{ printf "%.1f", $1 }'
}

first_screen="SELECT ID_RCP, NAM_RCP, CAT_RCP FROM recipes ORDER BY NAM_RCP LIMIT 23;"
sqlite_start=$(whole_ms sqlite3 "$work/quaf.db" "$first_screen")
sqlite_peak=$(for _ in $(seq "$runs"); do
  /usr/bin/time -f %M sqlite3 "$work/quaf.db" "$first_screen" 2>&1 >/dev/null | tail -n 1
done | median | awk '{ printf "%.1f", $1 / 1024 }')
append_once() {
  rm -f "$work/append.db"
  sqlite3 "$work/append.db" < <(grep -E '^CREATE (TABLE recipes|INDEX rcp(id|nam) )' "$work/schema.sql")
  sqlite3 "$work/append.db" < "$work/recipes.sql"
}
sqlite_append=$(whole_ms append_once)
sqlite_walk=$(statement_ms "SELECT * FROM recipes ORDER BY NAM_RCP;")
sqlite_all=$(statement_ms "SELECT * FROM recipes; SELECT * FROM log; SELECT * FROM hops; SELECT * FROM tastings;")

figure() { grep -m1 "$1" | sed -E 's/.*: *([0-9.]+) (ms|MiB|us).*/\1/'; }
open_out=$("$build/bench/open_quaf_bench")
start_out=$("$build/bench/startup_bench")
append_out=$("$build/bench/recipe_append_bench")
read_out=$("$build/bench/table_read_bench")

cat <<TABLE
| Operation (large set) | Kit | Target | SQLite (sqlite3 $(sqlite3 --version | cut -d' ' -f1)) |
|---|---|---|---|
| OpenQUAF, indexes valid | $(figure 'every index valid' <<<"$open_out") ms | ≤ 8 ms | — |
| start → About box (QUAF) / first screen of 23 rows (sqlite3) | $(figure 'About box' <<<"$start_out") ms | ≤ 12 ms | $sqlite_start ms |
| peak memory of a started QUAF / sqlite3 (VmHWM, max RSS) | $(figure 'peak resident' <<<"$start_out") MiB | ≤ 12 MiB | $sqlite_peak MiB |
| append 20,000 recipes with texts, both indexes open | $(figure 'two indexes open' <<<"$append_out") ms | ≤ 200 ms | $sqlite_append ms (one transaction, SQL text parsed) |
| … the same in one IndexBurst (an import) | $(figure 'IndexBurst' <<<"$append_out") ms | | |
| walk all recipes in name order reading every text | $(figure 'name order' <<<"$read_out") ms | ≤ 40 ms | $sqlite_walk ms |
| read every record and memo of the four tables | $(figure 'every record and memo' <<<"$read_out") ms | ≤ 60 ms | $sqlite_all ms |
TABLE
