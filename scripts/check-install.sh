#!/usr/bin/env bash
# Installs the package into a scratch prefix and builds the README's client against it three
# ways: find_package from the prefix, find_package from the build tree, and pkg-config.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The README's client is the one built here.
python3 - <<'PY'
import re, sys
block = re.search(r"```cpp\n(.*?)```", open("README.md").read(), re.S).group(1)
if block != open("examples/client/main.cpp").read():
    sys.exit("check-install: README's client differs from examples/client/main.cpp")
if block.count("\n") > 30:
    sys.exit("check-install: README's client is longer than 30 lines")
PY

cmake --preset default >/dev/null
cmake --build --preset default
cmake --install build/default --prefix "$work/prefix" >/dev/null

# A small bitmap for the client to measure: 2 x 2 pixels, 24 bits.
python3 - "$work/pic.bmp" <<'PY'
import struct, sys
rows = b"\x00\x00\xff\x00\xff\x00\x00\x00" * 2
dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 0, 0, 0, 0, 0) + rows
open(sys.argv[1], "wb").write(b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 54) + dib)
PY

run_client() {
  LD_LIBRARY_PATH="$work/prefix/lib:$work/prefix/lib64:${LD_LIBRARY_PATH:-}" "$1" "$work/pic.bmp" |
    tee "$work/out.txt"
  grep -q "2 x 2 pixels" "$work/out.txt"
}

cmake -S examples/client -B "$work/from-prefix" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/from-prefix" >/dev/null
run_client "$work/from-prefix/client"

cmake -S examples/client -B "$work/from-tree" -G Ninja -Dzeptal_DIR="$root/build/default" >/dev/null
cmake --build "$work/from-tree" >/dev/null
"$work/from-tree/client" "$work/pic.bmp" | grep -q "2 x 2 pixels"

pcdir="$(dirname "$(find "$work/prefix" -name zeptal.pc | head -1)")"
PKG_CONFIG_PATH="$pcdir" c++ -std=c++20 examples/client/main.cpp -o "$work/pc-client" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs zeptal)
run_client "$work/pc-client"
echo "check-install: the installed package works"
