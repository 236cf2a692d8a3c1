#!/bin/sh
# Installs, builds and runs every test headless.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
exec scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
