#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/, installing what is
# missing, and runs each for a few seconds on its seeds in
# fuzz/seeds/<target>/: a target that no longer builds, or that crashes or
# hangs, fails the run. New inputs go to a temporary folder, so the seeds are
# only read; an input that crashed a target is kept in build-fuzz/crashes/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds=5

source "$root/scripts/packages.sh"
install_missing_packages make cmake clang libclang-rt-14-dev

CXX=clang++ cmake -S "$root" -B "$build" -DVELLUMO_FUZZ=ON \
  -DVELLUMO_WERROR="${VELLUMO_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/crashes"
failed=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  seeds="$root/fuzz/seeds/$name"
  if [ ! -d "$seeds" ]; then
    echo "$name: no seeds in $seeds"
    failed+=("$name")
    continue
  fi
  options=(-max_total_time="$seconds" -timeout=25 -artifact_prefix="$build/crashes/$name-")
  # Room for several records of a database file.
  case "$name" in
    fuzz_database_file | fuzz_import_native) options+=(-max_len=25000) ;;
  esac
  mkdir "$work/$name"
  if TMPDIR="$work" "$build/fuzz/$name" "${options[@]}" "$work/$name" "$seeds" \
      >"$work/$name.log" 2>&1; then
    echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$name.log")"
  else
    cat "$work/$name.log"
    echo "$name failed"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}"
  exit 1
fi
