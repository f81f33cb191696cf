#!/usr/bin/env bash
# Sets up, builds and runs the tests (default preset; pass "asan" for the sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/install-deps.sh
cmake --preset "$preset" ${ZEPTAL_WERROR:+-DZEPTAL_WERROR=ON} >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
