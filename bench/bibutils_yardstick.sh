#!/bin/sh
# For scale: a widely used converter of bibliographic formats (bibutils'
# ris2xml) parsing as many references as the largest database holds, given as
# RIS, timed beside our own imports of that many records in the same run.
# bibutils is only a yardstick: nothing in the build or the tests uses it.
#
#   bench/bibutils_yardstick.sh [BUILD_DIR]   (a Release build, default build-release)
set -eu

build=${1:-build-release}
for tool in "$build/bench/gen_database" "$build/bench/bench_exchange"; do
    [ -x "$tool" ] || { echo "missing $tool: build $build first" >&2; exit 2; }
done
if ! command -v ris2xml >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y -q bibutils >/dev/null; else sudo apt-get install -y -q bibutils >/dev/null; fi
fi

work=$(mktemp -d /tmp/vellumo-yardstick-XXXXXX)
trap 'rm -rf "$work"' EXIT

"$build/bench/gen_database" "$work/GEN.VLM" 32767

# The generated records as RIS references, one per record (the deleted ones
# too: the count is what matters).
python3 - "$work/GEN.VLM" "$work/GEN.ris" <<'PY'
import struct, sys

LENGTH = 4930
FIELDS = [("Author1", 150), ("Author2", 150), ("Year", 15), ("Month", 10), ("Title", 255),
          ("JTitle", 100), ("BTitle", 120), ("Vol", 6), ("Number", 6), ("StartP", 6),
          ("EndP", 6), ("Publish", 100), ("City", 40), ("Eds", 80), ("Location", 80),
          ("Language", 15), ("Owner", 20)]
TAIL = [("KeyWords", 255), ("Comments", 1000), ("Abstract", 2500)]

def decode(rec):
    kind = struct.unpack_from("<h", rec, 2)[0]
    values, at = {}, 8
    for name, width in FIELDS:
        values[name] = rec[at:at + width].decode("cp1252", "replace").strip()
        at += width
    at += 6  # the three flags
    for name, width in TAIL:
        values[name] = rec[at:at + width].decode("cp1252", "replace").strip()
        at += width
    return kind, values

TYPES = {1: "JOUR", 2: "BOOK", 3: "CHAP"}
TAGS = [("AU", "Author1"), ("AU", "Author2"), ("TI", "Title"), ("JO", "JTitle"),
        ("BT", "BTitle"), ("VL", "Vol"), ("IS", "Number"), ("SP", "StartP"), ("EP", "EndP"),
        ("PB", "Publish"), ("CY", "City"), ("ED", "Eds"), ("PY", "Year"), ("KW", "KeyWords"),
        ("N1", "Comments"), ("AB", "Abstract"), ("LA", "Language")]

data = open(sys.argv[1], "rb").read()
with open(sys.argv[2], "w", encoding="utf-8", newline="\r\n") as out:
    for start in range(0, len(data) - LENGTH + 1, LENGTH):
        kind, v = decode(data[start:start + LENGTH])
        out.write("TY  - %s\n" % TYPES.get(kind, "GEN"))
        for tag, name in TAGS:
            if v[name]:
                out.write("%s  - %s\n" % (tag, " ".join(v[name].split())))
        out.write("ER  - \n\n")
PY

echo "references: $(grep -c '^TY  - ' "$work/GEN.ris")"
start=$(date +%s.%N)
ris2xml "$work/GEN.ris" > "$work/GEN.xml" 2> "$work/ris2xml.log"
end=$(date +%s.%N)
echo "ris2xml: $(awk "BEGIN { print $end - $start }") s for $(du -h "$work/GEN.ris" | cut -f1) of RIS"

"$build/bench/bench_exchange" --benchmark_filter='BM_Import|BM_AppendEveryRecord' \
    --benchmark_repetitions=1 2>/dev/null
