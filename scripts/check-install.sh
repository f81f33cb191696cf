#!/usr/bin/env bash
# Installs the package into a scratch prefix and builds the README's client against it three
# ways: find_package from the prefix, find_package from the build tree, and the README's
# pkg-config command. Every program runs with no LD_LIBRARY_PATH: the installed libraries and
# programs find each other by their own run paths, also after the prefix has been moved.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset LD_LIBRARY_PATH

# The README's client is the one built here.
python3 - <<'PY'
import re, sys
block = re.search(r"```cpp\n(.*?)```", open("README.md").read(), re.S).group(1)
if block != open("examples/client/main.cpp").read():
    sys.exit("check-install: README's client differs from examples/client/main.cpp")
if block.count("\n") > 40:
    sys.exit("check-install: README's client is longer than 40 lines")
PY
# The README's pkg-config command, run as it is written.
pc_command="$(sed -n 's/^    \(c++ .*pkg-config.*\)$/\1/p' README.md)"
if [ -z "$pc_command" ] || [ "$(printf '%s\n' "$pc_command" | wc -l)" -ne 1 ]; then
  echo "check-install: README shows no single pkg-config command for the client" >&2
  exit 1
fi

cmake --preset default >/dev/null
cmake --build --preset default
cmake --install build/default --prefix "$work/prefix" >/dev/null

# A small bitmap for the client to measure (2 x 2 pixels, 24 bits), and a file that is none.
python3 - "$work/pic.bmp" <<'PY'
import struct, sys
rows = b"\x00\x00\xff\x00\xff\x00\x00\x00" * 2
dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 0, 0, 0, 0, 0) + rows
open(sys.argv[1], "wb").write(b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 54) + dib)
PY
printf 'not a bitmap\n' >"$work/not-a-bitmap.txt"

# The client measures the bitmap, and reports a file it cannot load with a non-zero exit.
run_client() {
  "$1" "$work/pic.bmp" | tee "$work/out.txt"
  grep -q "2 x 2 pixels" "$work/out.txt"
  if "$1" "$work/not-a-bitmap.txt" >/dev/null 2>"$work/err.txt"; then
    echo "check-install: $1 took a text file for a bitmap" >&2
    exit 1
  fi
  grep -q "not-a-bitmap.txt" "$work/err.txt"
}

cmake -S examples/client -B "$work/from-prefix" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/from-prefix" >/dev/null
run_client "$work/from-prefix/client"

cmake -S examples/client -B "$work/from-tree" -G Ninja -Dzeptal_DIR="$root/build/default" >/dev/null
cmake --build "$work/from-tree" >/dev/null
run_client "$work/from-tree/client"

pcdir="$(dirname "$(find "$work/prefix" -name zeptal.pc | head -1)")"
mkdir -p "$work/pc/examples/client"
cp examples/client/main.cpp "$work/pc/examples/client/"
(cd "$work/pc" && PKG_CONFIG_PATH="$pcdir" bash -c "$pc_command")
run_client "$work/pc/client"

# The installed demo finds the libraries beside its bin folder; so it does once the whole
# prefix has moved, and so does a client built against the moved prefix.
mv "$work/prefix" "$work/moved"
(cd "$work" && "$work/moved/bin/zeptal-demo" "$work/pic.bmp" >/dev/null)
cmake -S examples/client -B "$work/from-moved" -G Ninja -DCMAKE_PREFIX_PATH="$work/moved" >/dev/null
cmake --build "$work/from-moved" >/dev/null
run_client "$work/from-moved/client" >/dev/null
echo "check-install: the installed package works"
