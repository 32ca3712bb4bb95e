#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer below its own.

The layers, each of which may include those before it and never one after:

    messages <- modules <- common <- calculation <- forms <- app

A file's layer is its top folder; a quoted include names its header from the
source root ("modules/circuits.h") or beside the file ("circuit.h"). Tests,
benchmarks and tools stand outside the layers and may include any of them.

Usage: layers.py [SOURCE_ROOT]   (exit status 1 naming every offending line)
"""
import re
import sys
from pathlib import Path

LAYERS = ["messages", "modules", "common", "calculation", "forms", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path, root):
    top = path.relative_to(root).parts[0]
    return LAYERS.index(top) if top in LAYERS else None


def offences(root):
    found = []
    for layer_name in LAYERS:
        for path in sorted((root / layer_name).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            own = layer_of(path, root)
            text = path.read_text(encoding="utf-8")
            for match in INCLUDE.finditer(text):
                name = match.group(1)
                beside = path.parent / name
                target = beside if beside.exists() else root / name
                if not target.exists():
                    continue  # a generated header or one of a library
                other = layer_of(target.resolve(), root)
                if other is not None and other > own:
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f"{path.relative_to(root)}:{line}: {LAYERS[own]} includes {name} "
                                 f"of the layer {LAYERS[other]}, which comes after it")
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
    found = offences(root)
    for line in found:
        print(line)
    print(f"layers: {len(found)} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
