#!/usr/bin/env bash
# Sets up, builds and runs the main job: zeptal-demo (pass a bitmap file, or nothing).
# The demo runs in the directory the script was called from, so relative paths work.
set -euo pipefail
here="$(pwd)"
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zeptal-demo
cd "$here"
exec "$repo/build/default/bin/zeptal-demo" "$@"
