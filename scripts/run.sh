#!/usr/bin/env bash
# Installs what is missing, builds Kordane and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec build/bin/kordane
