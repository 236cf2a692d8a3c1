#!/bin/sh
# Builds the library, the client and the tests with AddressSanitizer (leak
# checking on) and UndefinedBehaviorSanitizer into ./build-asan, without the
# benchmarks, and runs every test headless under them. A finding, a leak of
# ours included, fails its test and the command.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR="${SANITIZE_BUILD_DIR:-build-asan}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVA_SANITIZE=ON -DQUELVA_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
# The sanitizer options and the leak suppressions come with each test's
# environment (tests/CMakeLists.txt), so a plain ctest in the build runs the same.
export QT_QPA_PLATFORM=offscreen
exec scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
