#!/usr/bin/env python3
"""Fails on an #include that points upward through the layers of cmake/layers.txt.

A layer's files (its sources and its public headers) may include the public headers of their
own layer and of the layers below it, and the private files of their own layer only. A
public header includes no private file. Programs (tests, benchmarks, fuzzers, the demo and
the examples) include public headers only, plus files of their own; a test of a layer
(tests/FOLDER/ mirrors FOLDER) and the test support it uses stay at or below that layer.

  scripts/check-includes.py [ROOT]   check the tree (default: the repository)
  scripts/check-includes.py --self-test
"""
import os
import re
import subprocess
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
PROGRAM_FOLDERS = ("tests", "bench", "fuzz", "demo", "examples")


class Layers:
    def __init__(self, table_path):
        self.names = []  # lowest first
        self.sources = {}  # layer -> source folders
        self.headers = {}  # layer -> header entries under include/zeptal
        self.support = {}  # tests/support file -> layer
        with open(table_path) as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                m = re.match(r"(layer|support) ([a-z0-9_]+):(.*)$", line)
                if not m:
                    sys.exit(f"{table_path}:{number}: cannot read this line")
                kind, name, rest = m.groups()
                if kind == "layer":
                    sources, _, headers = rest.partition("=")
                    self.names.append(name)
                    self.sources[name] = sources.split()
                    self.headers[name] = headers.split()
                else:
                    for file in rest.split():
                        self.support["tests/support/" + file] = name

    def rank(self, layer):
        return self.names.index(layer)

    def header_layer(self, rel):
        """The layer owning include/zeptal/REL, or None."""
        for name in self.names:
            for entry in self.headers[name]:
                if (entry.endswith("/") and rel.startswith(entry)) or rel == entry:
                    return name
        return None

    def folder_layer(self, path):
        """The layer whose source folder holds PATH, or None."""
        best, best_len = None, -1
        for name in self.names:
            for folder in self.sources[name]:
                if path.startswith(folder + "/") and len(folder) > best_len:
                    best, best_len = name, len(folder)
        return best


class File:
    """Where a file of the tree stands: its layer (None: above every layer) and its kind:
    "public" header, "private" source of its layer, or a "program" file."""

    def __init__(self, layer, kind):
        self.layer, self.kind = layer, kind


def classify(layers, path):
    if path.startswith("include/zeptal/"):
        layer = layers.header_layer(path[len("include/zeptal/"):])
        return File(layer, "public") if layer else None
    if path.startswith("tests/support/"):
        layer = layers.support.get(path)
        return File(layer, "program") if layer else None
    if path.startswith("tests/"):
        return File(layers.folder_layer(path[len("tests/"):]), "program")
    if path.split("/")[0] in PROGRAM_FOLDERS:
        return File(None, "program")
    layer = layers.folder_layer(path)
    return File(layer, "private") if layer else None


def search_roots(layers, path, file):
    """Folders a quoted include of PATH is looked up in, after the file's own folder."""
    if path.startswith("tests/"):
        return ["tests"]
    if file.kind == "private":
        folders = layers.sources[file.layer]
        return ["."] + (folders if len(folders) == 1 else [])
    return []


def describe(layers, file):
    if file.layer is None:
        return "a program"
    return f"the {file.layer} layer's {file.kind} file"


def check(root):
    layers = Layers(os.path.join(root, "cmake", "layers.txt"))
    tracked = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others",
                              "--exclude-standard"], capture_output=True, text=True,
                             check=True).stdout.split()
    paths = sorted(p for p in set(tracked) if p.endswith(SOURCE_SUFFIXES)
                   and os.path.exists(os.path.join(root, p)))
    problems = []
    for path in paths:
        if path.startswith("include/zeptal/") and classify(layers, path) is None:
            problems.append(f"{path}: belongs to no layer (add it to cmake/layers.txt)")
        if path.startswith("tests/support/") and classify(layers, path) is None:
            problems.append(f"{path}: serves no layer (add a support line to cmake/layers.txt)")
    for path in paths:
        me = classify(layers, path)
        if me is None:
            continue
        with open(os.path.join(root, path), errors="replace") as f:
            text = f.read()
        for m in INCLUDE.finditer(text):
            delimiter, name = m.groups()
            line = text.count("\n", 0, m.start()) + 1
            closing = ">" if delimiter == "<" else '"'
            where = f"{path}:{line}: #include {delimiter}{name}{closing}"
            if delimiter == "<":
                if not name.startswith("zeptal/"):
                    continue  # the standard library and the system's own headers
                target_path = "include/" + name
                if not os.path.exists(os.path.join(root, target_path)):
                    problems.append(f"{where}: no such public header")
                    continue
            else:
                candidates = [os.path.join(os.path.dirname(path), name)]
                candidates += [os.path.join(r, name) for r in search_roots(layers, path, me)]
                found = [os.path.normpath(c) for c in candidates
                         if os.path.isfile(os.path.join(root, c))]
                if not found and os.path.isfile(os.path.join(root, name)):
                    found = [os.path.normpath(name)]  # reached only with the root searched
                if not found:
                    problems.append(f"{where}: not found")
                    continue
                target_path = found[0]
                if target_path.startswith(".."):
                    problems.append(f"{where}: points outside the repository")
                    continue
            target = classify(layers, target_path)
            if target is None:
                if not target_path.startswith("include/zeptal/"):
                    problems.append(f"{where}: {target_path} belongs to no layer")
                continue  # an unassigned public header is reported above
            problem = judge(layers, me, target, target_path)
            if problem:
                problems.append(f"{where}: {problem}")
    return problems


def judge(layers, me, target, target_path):
    above = lambda a, b: b is not None and (a is None or layers.rank(a) > layers.rank(b))
    if target.kind == "program":
        if me.kind != "program":
            return f"{target_path} is a program's file"
        if above(target.layer, me.layer):
            return f"points up to {target_path}, a test file of the {target.layer} layer"
        return None
    if target.kind == "private":
        if me.kind == "public":
            return f"a public header includes the private {target_path}"
        if me.kind == "program":
            return f"a program includes the private {target_path} (public headers only)"
        if target.layer != me.layer:
            return (f"{describe(layers, me)} includes {target_path}, private to the "
                    f"{target.layer} layer")
        return None
    if above(target.layer, me.layer):
        return f"points up: {describe(layers, me)} includes the {target.layer} layer's header"
    return None


def self_test():
    """Builds a small tree with one fault of each kind and checks that each is reported."""
    files = {
        "cmake/layers.txt": "layer low: low = low.h low/\nlayer high: high = high.h\n"
                            "support low: low_fixture.h\n",
        "include/zeptal/low.h": "#include <vector>\n",
        "include/zeptal/low/inner.h": "#include <zeptal/low.h>\n",
        "include/zeptal/high.h": '#include <zeptal/low/inner.h>\n#include "../../high/p.h"\n',
        "include/zeptal/stray.h": "",
        "low/a.cpp": "#include <zeptal/low.h>\n#include <zeptal/high.h>\n#include \"a.h\"\n",
        "low/a.h": '#include "high/p.h"\n',
        "low/b.cpp": '#include "../high/p.h"\n#include "missing.h"\n',
        "high/p.h": "#include <zeptal/low.h>\n",
        "high/q.cpp": '#include "high/p.h"\n#include "p.h"\n#include "low/a.h"\n',
        "tests/low/t.cpp": '#include <zeptal/high.h>\n#include "support/low_fixture.h"\n'
                           '#include "high/h_fixture.h"\n',
        "tests/high/h_fixture.h": "#include <zeptal/high.h>\n",
        "tests/support/low_fixture.h": "#include <zeptal/low.h>\n",
        "tests/support/unlisted.h": "",
        "demo/d.cpp": '#include <zeptal/high.h>\n#include "high/p.h"\n',
    }
    expected = [
        "include/zeptal/high.h:2: #include \"../../high/p.h\": a public header includes",
        "include/zeptal/stray.h: belongs to no layer",
        "low/a.cpp:2: #include <zeptal/high.h>: points up",
        "low/a.h:1: #include \"high/p.h\": the low layer's private file includes high/p.h",
        "low/b.cpp:1: #include \"../high/p.h\": the low layer's private file includes high/p.h",
        "low/b.cpp:2: #include \"missing.h\": not found",
        "high/q.cpp:3: #include \"low/a.h\": the high layer's private file includes low/a.h",
        "tests/low/t.cpp:1: #include <zeptal/high.h>: points up",
        "tests/low/t.cpp:3: #include \"high/h_fixture.h\": points up",
        "tests/support/unlisted.h: serves no layer",
        "demo/d.cpp:2: #include \"high/p.h\": a program includes the private high/p.h",
    ]
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        subprocess.run(["git", "init", "-q", root], check=True)
        problems = check(root)
    missed = [e for e in expected if not any(p.startswith(e) for p in problems)]
    extra = [p for p in problems if not any(p.startswith(e) for e in expected)]
    for e in missed:
        print(f"check-includes self-test: not reported: {e}")
    for p in extra:
        print(f"check-includes self-test: reported wrongly: {p}")
    return not missed and not extra


def main():
    if sys.argv[1:] == ["--self-test"]:
        ok = self_test()
        print("check-includes self-test: " + ("every fault reported" if ok else "FAILED"))
        sys.exit(0 if ok else 1)
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if problems:
        sys.exit(f"check-includes: {len(problems)} include(s) break the layers")
    print("check-includes: every include stays within its layer or points down")


if __name__ == "__main__":
    main()
