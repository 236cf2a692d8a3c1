#!/bin/sh
# Builds, then runs each benchmark headless and prints its results. Each one
# prints a ratio measured within its own run; nothing here passes or fails on
# a number.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
scripts/build.sh >"$out" 2>&1 || { cat "$out"; exit 1; }
BIN="${BUILD_DIR:-build}/bin"
export QT_QPA_PLATFORM=offscreen

BENCHES="
bench_launch
bench_render
bench_reply
"

ratios=""
for b in $BENCHES; do
  echo "== $b"
  if ! "$BIN/$b" >"$out" 2>"$err"; then
    cat "$out" "$err"
    echo "$b failed" >&2
    exit 1
  fi
  cat "$out"
  ratios="$ratios$(grep 'ratio:' "$out")
"
done
echo "== ratios"
printf '%s' "$ratios"

# The reply-path fuzzer, built with clang and run for a minute. A crash or a
# sanitizer report fails the command.
echo "== fuzz_reply (60 s)"
FUZZ_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
cmake -S fuzz -B "$FUZZ_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >"$out" 2>&1 || { cat "$out"; exit 1; }
cmake --build "$FUZZ_DIR" >"$out" 2>&1 || { cat "$out"; exit 1; }
corpus="$(mktemp -d)"
trap 'rm -f "$out" "$err"; rm -rf "$corpus"' EXIT
if ! "$FUZZ_DIR/fuzz_reply" -max_total_time=60 -print_final_stats=1 "$corpus" fuzz/seeds >"$out" 2>&1; then
  tail -60 "$out"
  echo "fuzz_reply found a crash" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$out" || true
