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
