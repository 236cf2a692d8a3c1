#!/bin/sh
# Installs, builds the client (with its device plugins) and the stand-in
# service, starts the stand-in with its demo data and the client in a
# phone-shaped window pointed at it. Extra arguments go to the client.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh quelva quelva-standin
BIN="$(realpath -m "${BUILD_DIR:-build}/bin")"
SETTINGS="${QUELVA_SETTINGS:-$BIN/quelva.ini}"
export QUELVA_SETTINGS="$SETTINGS"
# Chromium's sandbox refuses to run as root; the web view then runs without it.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
. scripts/standin.sh
start_standin "$SETTINGS" show
"$BIN/quelva" --settings "$SETTINGS" "$@"
