#!/bin/sh
# Runs the client headless against the stand-in service and writes the stage
# as a PNG: scripts/screenshot.sh out.png [--after-ms N | --after-screens N]
# A picture not taken within 60 seconds fails the command.
set -eu
cd "$(dirname "$0")/.."
OUT="${1:?usage: scripts/screenshot.sh out.png [--after-ms N | --after-screens N]}"
shift
OUT="$(realpath -m "$OUT")"
BIN="$(realpath -m "${BUILD_DIR:-build}/bin")"
[ -x "$BIN/quelva" ] && [ -x "$BIN/quelva-standin" ] || scripts/build.sh quelva quelva-standin
SETTINGS="${QUELVA_SETTINGS:-$BIN/quelva.ini}"
LIMIT=60
# Chromium's sandbox refuses to run as root; the web view then runs without it.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
. scripts/standin.sh
start_standin "$SETTINGS"
rc=0
QT_QPA_PLATFORM=offscreen timeout "$LIMIT" "$BIN/quelva" --settings "$SETTINGS" --screenshot "$OUT" "$@" || rc=$?
if [ "$rc" -eq 124 ]; then
  echo "screenshot.sh: no picture after $LIMIT s ($*): the client never reached the moment asked for" >&2
  exit 1
fi
exit "$rc"
