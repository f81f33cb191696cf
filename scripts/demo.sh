#!/usr/bin/env bash
# Sets up, builds and runs the main job: zeptal-demo (pass a bitmap file, or nothing), then
# the tour of the gallery into ./zeptal-tour (a picture of the screen per step, the first
# 001-gallery.png).
# Options (--tour DIR, --live, --version, --help) go to zeptal-demo alone.
# The demo runs in the directory the script was called from, so relative paths work.
set -euo pipefail
here="$(pwd)"
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zeptal-demo
cd "$here"
demo="$repo/build/default/bin/zeptal-demo"
if [[ "${1:-}" == --* ]]; then
  exec "$demo" "$@"
fi
"$demo" "$@"
exec "$demo" --tour zeptal-tour
