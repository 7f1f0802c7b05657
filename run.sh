#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts QuarnelComposer.
# Arguments are passed to the program (a show file to open).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=OFF
cmake --build build/release --target QuarnelComposer
if [ $# -eq 0 ] && [ -f examples/demo.vlm3 ]; then
  set -- "$PWD/examples/demo.vlm3"
fi
exec build/release/bin/QuarnelComposer "$@"
