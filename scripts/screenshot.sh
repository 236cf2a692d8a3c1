#!/bin/sh
# Runs the client headless against the stand-in service and writes the stage
# as a PNG: scripts/screenshot.sh out.png [--after-ms N | --after-screens N]
set -eu
cd "$(dirname "$0")/.."
OUT="${1:?usage: scripts/screenshot.sh out.png [--after-ms N | --after-screens N]}"
shift
OUT="$(realpath -m "$OUT")"
BIN="$(realpath -m "${BUILD_DIR:-build}/bin")"
[ -x "$BIN/quelva" ] || scripts/build.sh
SETTINGS="${QUELVA_SETTINGS:-$BIN/quelva.ini}"
# Chromium's sandbox refuses to run as root; the web view then runs without it.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
"$BIN/quelva-standin" --settings "$SETTINGS" >/dev/null &
STANDIN=$!
trap 'kill $STANDIN 2>/dev/null' EXIT INT TERM
sleep 0.5
QT_QPA_PLATFORM=offscreen timeout 60 "$BIN/quelva" --settings "$SETTINGS" --screenshot "$OUT" "$@"
