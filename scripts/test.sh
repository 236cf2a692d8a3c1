#!/bin/sh
# Installs, builds and runs every test headless.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
# A private sound server too: sound a test plays goes to its null sink, so
# nothing is heard and no test depends on the machine's audio.
exec scripts/with-keyring.sh scripts/with-pulse.sh ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
