#!/usr/bin/env bash
# Installs what is missing, builds the plain and the sanitizer trees and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The tree stays laid out as .clang-format says; a file that differs names itself here.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHECKPOINT_WERROR=ON
# The sanitizer tree builds while the plain tests run: the plain run is short and leaves cores idle.
mkdir -p build-asan
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCHECKPOINT_SANITIZE=ON -DCHECKPOINT_BUILD_BENCH=OFF \
  -DCHECKPOINT_WERROR=ON >build-asan/build.log 2>&1 &
asan_build=$!
plain=0
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 600) || plain=$?
if ! wait "$asan_build"; then
  cat build-asan/build.log
  echo "the sanitizer tree did not build" >&2
  exit 1
fi
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --parallel "$jobs" --timeout 900)
# The web build, once scripts/web.sh has made it: the unit tests that need no GL under Node (a behaviour
# that differs in WebAssembly shows there), then the game played in headless Chromium (tests/web/).
if [ -f build-web/site/index.html ]; then
  for program in engine_tests game_tests scene_tests; do
    node build-web/tests/$program.js --gtest_brief=1 --gtest_filter="-$(grep -v '^#' tests/web/node-skips.txt | paste -sd:)"
  done
  [ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --silent)
  node tests/web/browser-test.mjs
fi
exit "$plain"
