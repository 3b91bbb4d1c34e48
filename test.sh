#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal Release build
# and once under AddressSanitizer + UndefinedBehaviorSanitizer + leak checks (clang),
# whose objects also serve the fuzz targets, each run briefly from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install-deps.sh

jobs=$(nproc)
start=$(date +%s)

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "== Release build"
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== Sanitizer build"
configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTOVARO_SANITIZE=ON -DTOVARO_FUZZ=ON -DTOVARO_BENCH=OFF
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

echo "== Fuzz targets (brief runs from the seed corpora)"
./fuzz/run.sh build/sanitize "${TOVARO_FUZZ_SECONDS:-5}"

echo "== All green in $(( $(date +%s) - start )) s"
