#!/usr/bin/env bash
# Sets up, builds and runs every test: the suites, the same suites under the
# address and undefined-behaviour sanitizers, and the file readers' fuzz targets.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
jobs=$(nproc)

echo "== build and test"
tarvek_build "$TARVEK_ROOT/build-test" -DTARVEK_BENCH=ON
ctest --test-dir "$TARVEK_ROOT/build-test" -j "$jobs" --output-on-failure

echo "== sanitizers"
tarvek_build "$TARVEK_ROOT/build-asan" -DTARVEK_SANITIZE=ON -DTARVEK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$TARVEK_ROOT/scripts/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$TARVEK_ROOT/build-asan" -j "$jobs" --output-on-failure

echo "== fuzz"
tarvek_build "$TARVEK_ROOT/build-fuzz" -DTARVEK_FUZZ=ON -DTARVEK_TESTS=OFF -DTARVEK_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo --target fuzz_targets
bash "$TARVEK_ROOT/tests/fuzz/run_all.sh" "$TARVEK_ROOT/build-fuzz" "${TARVEK_FUZZ_SECONDS:-60}"
