#!/usr/bin/env python3
"""Fails when a folder of the program includes a folder above it.

The folders form one stack, lowest first; a file may include its own folder
and any folder below it. Calls that must travel up go through the command
table that the top layer fills (settings/ProgramCommands.h)."""
import pathlib
import re
import sys

ORDER = ["toolkit", "platform", "settings", "about", "widget", "placement",
         "help", "menu", "prefs", "lifecycle", "app"]

root = pathlib.Path(__file__).resolve().parent.parent
include = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def layer_of(path):
    parts = path.relative_to(root).parts
    return "app" if parts[0] == "app" else parts[1]


faults = []
for path in sorted([*root.glob("src/**/*"), *root.glob("app/**/*")]):
    if path.suffix not in (".h", ".cpp") or not path.is_file():
        continue
    own = layer_of(path)
    if own not in ORDER:
        faults.append(f"{path.relative_to(root)}: folder '{own}' has no place in the layer order")
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = include.match(line)
        if not match or match.group(1) not in ORDER:
            continue
        target = match.group(1)
        if ORDER.index(target) > ORDER.index(own):
            faults.append(f"{path.relative_to(root)}:{number}: {own}/ includes {target}/, a folder above it: {line.strip()}")

for fault in faults:
    print("layers:", fault)
if faults:
    print("layers: the order, lowest first, is " + " -> ".join(ORDER))
    sys.exit(1)
print("layers: every include goes down the stack (" + " -> ".join(ORDER) + ")")
