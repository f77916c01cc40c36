#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: play.sh [checkpoint options...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
exec build/src/app/checkpoint "$@"
