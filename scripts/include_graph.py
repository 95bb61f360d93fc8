#!/usr/bin/env python3
"""The include graph between the source folders of the program.

    python3 scripts/include_graph.py          the folders, each with the folders it includes
    python3 scripts/include_graph.py --check  exit 1 when an include runs up the layers

The folders stand in layers, lowest first: every include of a file runs to its own folder or to
a folder below it, so that no two folders include each other. --check names every include that
runs the other way (file, line and header) and every pair of folders that include each other.
"""
import argparse
import os
import re
import sys

# Lowest first: the writer and file units; the shared records; the services every subsystem
# calls; the subsystems, each on those below it; the run core on top.
LAYERS = ["io", "state", "services", "lubrication", "contact", "input", "initial", "results",
          "core"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def includes(root):
    """(folder, file, line number, included folder, header) of every include between folders."""
    found = []
    for folder in LAYERS:
        path = os.path.join(root, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp", ".inc")):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    target = m.group(1).split("/")[0]
                    if target != folder:
                        found.append((folder, f"{folder}/{name}", number, target, m.group(1)))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="exit 1 on an include up the layers")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()

    found = includes(args.root)
    graph = {folder: set() for folder in LAYERS}
    for folder, _, _, target, _ in found:
        graph[folder].add(target)

    if not args.check:
        for folder in LAYERS:
            print(f"{folder:12s} -> {' '.join(sorted(graph[folder], key=LAYERS.index, reverse=True)) or '-'}")
        return 0

    faults = []
    for folder, name, number, target, header in found:
        if target not in LAYERS:
            faults.append(f"{name}:{number}: includes {header}, outside the program's folders")
        elif LAYERS.index(target) > LAYERS.index(folder):
            faults.append(f"{name}:{number}: includes {header}, a layer above {folder}/")
    for a in LAYERS:
        for b in graph[a]:
            if b in LAYERS and a in graph[b] and LAYERS.index(a) < LAYERS.index(b):
                faults.append(f"folders {a}/ and {b}/ include each other")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers " + " < ".join(LAYERS))
        return 1
    print("includes run down the layers " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
