#!/bin/sh
# Installs, builds, starts the stand-in service with its demo data and the
# client in a phone-shaped window pointed at it. Extra arguments go to the client.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BIN="$(realpath -m "${BUILD_DIR:-build}/bin")"
SETTINGS="${QUELVA_SETTINGS:-$BIN/quelva.ini}"
export QUELVA_SETTINGS="$SETTINGS"
# Chromium's sandbox refuses to run as root; the web view then runs without it.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
"$BIN/quelva-standin" --settings "$SETTINGS" &
STANDIN=$!
trap 'kill $STANDIN 2>/dev/null' EXIT INT TERM
sleep 0.5
"$BIN/quelva" --settings "$SETTINGS" "$@"
