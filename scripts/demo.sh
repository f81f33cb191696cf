#!/usr/bin/env bash
# Sets up, builds and runs the main job: zeptal-demo (pass a bitmap file, or nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zeptal-demo
exec build/default/bin/zeptal-demo "$@"
