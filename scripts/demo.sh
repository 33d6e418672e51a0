#!/usr/bin/env bash
# Installs what is missing and builds the framework and both plug-ins.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DMORVIK_BUILD_TESTS=OFF -DMORVIK_BUILD_BENCHMARKS=OFF
echo "Built into build/."
