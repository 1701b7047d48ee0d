#!/usr/bin/env bash
# Installs what is missing, builds Kordane and its fuzz targets and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
# The fuzz targets, built apart with clang; ctest gives each a short run.
bash scripts/fuzz.sh build
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
