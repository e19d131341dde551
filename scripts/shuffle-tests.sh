#!/bin/sh
# Runs every test executable of ./build whole, in a shuffled order, on the
# embedded SQLite backend: a test that only passes after (or before) another
# one fails here, and so does one that leaves the process state changed (the
# check of the shared test mains). Each executable runs once per seed; without
# seeds one is taken from the clock and printed, and
# `sh scripts/shuffle-tests.sh N` repeats that order.
#
#   sh scripts/shuffle-tests.sh [seed...]
set -e
cd "$(dirname "$0")/.."
[ -d build ] || { echo "build first: sh scripts/build.sh" >&2; exit 2; }
seeds=${*:-$(( $(date +%s) % 99999 + 1 ))}
logs=$(mktemp -d /tmp/kovra-shuffle.XXXXXX)
trap 'rm -rf "$logs"' EXIT
unset KOVRA_TEST_PG
export QT_QPA_PLATFORM=offscreen

find build -name '*_tests' -type f -perm -u+x | sort > "$logs/list"
[ -s "$logs/list" ] || { echo "no test executables under build/" >&2; exit 2; }
: > "$logs/failed"
for seed in $seeds; do
    # One executable per job; each runs in its own build folder as ctest runs it.
    xargs -P "${KOVRA_SHUFFLE_JOBS:-4}" -I{} sh -c '
        bin=$(realpath "$1"); name=$(basename "$bin"); log="$2/$name.$3.log"
        if (cd "$(dirname "$bin")" && "$bin" --gtest_shuffle --gtest_random_seed="$3") > "$log" 2>&1
        then echo "ok      $name (seed $3)"
        else echo "FAILED  $name (seed $3)"; echo "$log" >> "$2/failed"; fi
    ' sh {} "$logs" "$seed" < "$logs/list"
done
if [ -s "$logs/failed" ]; then
    while read -r log; do echo "==== $log"; grep -E "seed of|\[  FAILED  \]|Failure|error:|left the process state|^  [A-Za-z:]+: " "$log" | head -60; done < "$logs/failed"
    exit 1
fi
echo "every test executable passed in shuffled order (seeds: $seeds)"
