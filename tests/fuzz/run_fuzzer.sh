#!/usr/bin/env bash
# Runs one fuzz target for a fixed number of inputs from a fresh seed corpus.
#   run_fuzzer.sh FUZZER KIND RUNS SEED_ASSETS SOURCE_DIR WORKDIR [more libFuzzer options]
# KIND picks the seeds: png, plist, mp3 (small files of the built assets), script (the example
# scripts), cli (command lines as the tests use them, one argument per NUL-ended word).
# A crash leaves its input in WORKDIR as crash-* and fails; the input then belongs in the tests.
set -euo pipefail
fuzzer=$(realpath "$1") kind=$2 runs=$3 assets=$(realpath "$4") source=$(realpath "$5") work=$6
shift 6
mkdir -p "$work"
work=$(realpath "$work")
corpus=$work/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
smallest() { # the N smallest files matching a pattern (small inputs keep the runs quick)
    find "$assets" -maxdepth 1 -type f -name "$2" -printf '%s %p\n' | sort -n | head -n "$1" | cut -d' ' -f2-
}
case $kind in
png) smallest 12 '*.png' | xargs -d '\n' cp -t "$corpus" ;;
plist) find "$assets" -maxdepth 1 -type f -name '*.plist' -exec cp -t "$corpus" {} + ;;
mp3) smallest 6 '*.mp3' | xargs -d '\n' cp -t "$corpus" ;;
script) cp "$source"/scripts/*.txt "$corpus" ;;
cli)
    i=0
    for line in "--headless --seconds 3 --trace - --seed 1" \
                "--headless --start-scene PlayArea_1 --seconds 1 --trace -" \
                "--headless --script scripts/egg_playthrough.txt --shots shots --size 1920x1080" \
                "--size 800x600 --fullscreen --quit-after 2 --verbose" \
                "--assets $assets --writable $work --headless --seconds 86400" \
                "--help" "--version"; do
        printf '%s\0' $line | head -c -1 > "$corpus/cli$i"
        i=$((i + 1))
    done ;;
*) echo "run_fuzzer.sh: unknown kind $kind" >&2; exit 2 ;;
esac
if [[ -z $(ls -A "$corpus") ]]; then
    echo "run_fuzzer.sh: no seeds for $kind in $assets" >&2
    exit 2
fi
echo "fuzz: $(basename "$fuzzer"): $runs runs from $(ls "$corpus" | wc -l) seeds ($kind)"
cd "$work"
exec "$fuzzer" -runs="$runs" -seed=1 -print_final_stats=1 -artifact_prefix="$work/" "$@" "$corpus"
