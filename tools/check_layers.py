#!/usr/bin/env python3
"""Reads every #include of the libraries and prints each one that points up the layers.

A library may include its own headers and those of the layers below it:

  core <- expr <- circuit <- engine <- devices <- netlist <- analysis <- shell <- plots <- schematic
       <- libedit, filter                                        (headless, no Qt)
  platform (Qt) <- shell/qt <- plots/qt <- schematic/qt <- libedit/qt, filter/qt <- app   (windows)

A window half (<folder>/qt/) stands above every headless library and above platform. Qt's own
headers belong to the window layers. The exit status is 1 when any include points up, else 0.

Usage: tools/check_layers.py [top of the tree]
"""
import pathlib
import re
import sys

HEADLESS = ["core", "expr", "circuit", "engine", "devices", "netlist", "analysis", "shell", "plots",
            "schematic", ("libedit", "filter")]
WINDOWS = ["platform", "shell/qt", "plots/qt", "schematic/qt", ("libedit/qt", "filter/qt"), "app"]


def layer_ranks():
    ranks = {}
    for rank, entry in enumerate(HEADLESS + WINDOWS):
        for name in entry if isinstance(entry, tuple) else (entry,):
            ranks[name] = rank
    return ranks


RANKS = layer_ranks()
QT_RANK = RANKS["platform"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
QT_HEADER = re.compile(r"^Q[A-Za-z]*(/|$)")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def layer_of(path):
    """The rank of the library a path ("engine/x.h", "shell/qt/y.h") belongs to, or None."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) > 2 and parts[1] == "qt" and f"{parts[0]}/qt" in RANKS:
        return RANKS[f"{parts[0]}/qt"]
    return RANKS.get(parts[0]) if len(parts) > 1 else None


def upward_includes(root):
    for folder in sorted({name.split("/")[0] for name in RANKS}):
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES:
                continue
            name = source.relative_to(root).as_posix()
            rank = layer_of(name)
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_rank = QT_RANK if QT_HEADER.match(target) else layer_of(target)
                if target_rank is not None and target_rank > rank:
                    yield f"{name}:{number}: includes {target}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = list(upward_includes(root))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} includes point up the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
