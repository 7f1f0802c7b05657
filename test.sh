#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest, offscreen.
#   --asan   build with AddressSanitizer and UndefinedBehaviorSanitizer
#   --fuzz   also build the fuzz targets with clang and run each for 60 s
set -euo pipefail
cd "$(dirname "$0")"
asan=0 fuzz=0
for arg in "$@"; do
  case "$arg" in
    --asan) asan=1 ;;
    --fuzz) fuzz=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
if [ $fuzz -eq 1 ]; then scripts/install-deps --fuzz; else scripts/install-deps; fi

dir=build/test
opts=(-DCMAKE_BUILD_TYPE=Debug -DQUARNEL_WERROR=ON)
if [ $asan -eq 1 ]; then dir=build/asan; opts+=(-DQUARNEL_SANITIZE=ON); fi
cmake -S . -B "$dir" -G Ninja "${opts[@]}"
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
if [ $asan -eq 1 ]; then
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"

if [ $fuzz -eq 1 ]; then
  fdir=build/fuzz
  CXX=clang++ cmake -S . -B "$fdir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_FUZZ=ON -DQUARNEL_BENCH=OFF
  cmake --build "$fdir"
  # An input that takes more than 10 s counts as a hang; leaks are reported at the end.
  for target in "$fdir"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    echo "Fuzzing $name for 60 s"
    (cd "$fdir/tests/fuzz" && "./$name" -max_total_time=60 -timeout=10 -print_final_stats=1 "corpus/$name")
  done
fi
