#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests switched on (an
# earlier demo build that left them off is reconfigured) and runs all tests.
# Fails when a test fails, when no test ran at all, and when a file differs
# from the house style. Any arguments are extra CMake arguments for the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DMORVIK_BUILD_TESTS=ON "$@"
ctest --test-dir build --output-on-failure --no-tests=error --parallel "$(nproc)"
bash scripts/check-format.sh
