#!/usr/bin/env bash
# The headless runner built as WebAssembly, run under node, against the native one: the same script,
# seed, size and assets must give the same trace and the same frames, byte for byte.
#   tests/wasm/node_runner_test.sh NATIVE_LITTLEPIE WASM_LITTLEPIE_JS ASSETS SCRIPT OUT_DIR
set -euo pipefail
native=$1 wasm=$2 assets=$3 script=$4 out=$5
rm -rf "$out"
mkdir -p "$out/native/shots" "$out/native/home" "$out/wasm/shots" "$out/wasm/home"

run() { # which, then the command
    local which=$1; shift
    local started=$SECONDS
    "$@" --headless --seed 1 --size 1280x720 --assets "$assets" --script "$script" \
        --trace "$out/$which/trace.txt" --shots "$out/$which/shots" --writable "$out/$which/home" \
        >"$out/$which/stdout.txt" 2>"$out/$which/stderr.txt" || {
        echo "node_runner_test: the $which runner failed (exit $?):" >&2
        tail -20 "$out/$which/stderr.txt" >&2
        exit 1
    }
    echo "node_runner_test: $which run took $((SECONDS - started)) s"
}
run native "$native"
run wasm node --no-experimental-fetch "$wasm"

failed=0
if ! cmp -s "$out/native/trace.txt" "$out/wasm/trace.txt"; then
    echo "node_runner_test: the traces differ:" >&2
    diff "$out/native/trace.txt" "$out/wasm/trace.txt" | head -20 >&2
    failed=1
fi
shots=0
for picture in "$out/native/shots"/*.png; do
    [[ -e "$picture" ]] || continue
    shots=$((shots + 1))
    name=$(basename "$picture")
    if ! cmp -s "$picture" "$out/wasm/shots/$name"; then
        echo "node_runner_test: frame $name differs (or is missing) in the wasm run" >&2
        failed=1
    fi
done
if [[ $(ls "$out/wasm/shots" | wc -l) -ne $shots ]]; then
    echo "node_runner_test: the wasm run wrote $(ls "$out/wasm/shots" | wc -l) frames, the native one $shots" >&2
    failed=1
fi
if [[ $shots -eq 0 || ! -s "$out/native/trace.txt" ]]; then
    echo "node_runner_test: the native run wrote no frames or no trace: nothing was compared" >&2
    failed=1
fi
[[ $failed -eq 0 ]] || exit 1
echo "node_runner_test: $(wc -l <"$out/native/trace.txt") trace lines and $shots frames equal"
