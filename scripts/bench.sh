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
bench_writing
bench_scroll
bench_sound
bench_longday
"

ratios=""
for b in $BENCHES; do
  echo "== $b"
  # The sound benchmark plays into a private sound server of its own; the
  # long day signs out, which keeps the remembered account in the keyring.
  wrap=""
  if [ "$b" = bench_sound ]; then wrap=scripts/with-pulse.sh; fi
  if [ "$b" = bench_longday ]; then wrap=scripts/with-keyring.sh; fi
  if ! $wrap "$BIN/$b" >"$out" 2>"$err"; then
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

# The fuzzers, one per kind of outside input, built with clang (the product
# library too, under the sanitizers) and run for a minute each from their
# seeds. A crash, a sanitizer report, a leak, a hang or a runaway allocation
# fails the command.
FUZZ_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
launcher=""
if command -v ccache >/dev/null 2>&1; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
echo "== building the fuzzers"
cmake -S fuzz -B "$FUZZ_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ $launcher >"$out" 2>&1 || { cat "$out"; exit 1; }
cmake --build "$FUZZ_DIR" --parallel 4 >"$out" 2>&1 || { cat "$out"; exit 1; }
corpus="$(mktemp -d)"
trap 'rm -f "$out" "$err"; rm -rf "$corpus"' EXIT
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
for source in fuzz/fuzz_*.cpp; do
  target="$(basename "$source" .cpp)"
  echo "== $target (60 s)"
  mkdir -p "$corpus/$target"
  if ! "$FUZZ_DIR/$target" -max_total_time=60 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$corpus/$target-" "$corpus/$target" "fuzz/seeds/${target#fuzz_}" >"$out" 2>&1; then
    tail -60 "$out"
    for artifact in "$corpus/$target"-*; do
      if [ -e "$artifact" ]; then
        cp "$artifact" .
        echo "input kept as ./$(basename "$artifact")" >&2
      fi
    done
    echo "$target found a fault" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$out" || true
done
