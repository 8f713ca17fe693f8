#!/usr/bin/env python3
"""layers_test.py SOURCE_DIR: every #include between folders of engine/, sdk/ and game/ points
down the layers below (a folder may include its own files and any folder listed before it), so
the ground never reaches up into what is built on it; and the engine's own headers stay its own."""
import os
import re
import sys

# Ground first. A folder includes only itself and folders before it in this list.
LAYERS = [
    "engine/core", "engine/time", "engine/resources", "engine/settings", "engine/audio",
    "engine/physics", "engine/render", "engine/platform", "engine/ui", "engine/anim",
    "engine/backends", "engine/app",
    "sdk/common", "sdk/ads", "sdk/login",
    "game/shell", "game/platform", "game/level", "game/puzzles", "game/tea", "game/story",
    "game/menu", "game",
]
# The registry's internals: the engine's loader, clone and scene read them; components register
# through engine/core/registration.h, so a change here never rebuilds the game.
ENGINE_ONLY = {"engine/core/reflect.h", "engine/core/field_traits.h", "engine/core/type_registry.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|sdk|game)/[^"]+)"')


def folder(path):
    """The layer a file belongs to: its top folder and the one below, or `game` for game/'s own files."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def arrows_up(root):
    rank = {layer: i for i, layer in enumerate(LAYERS)}
    faults = []
    for top in ("engine", "sdk", "game"):
        for directory, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                src = folder(path)
                if src not in rank:
                    faults.append(f"{path}: folder {src} is in no layer (add it to LAYERS in {__file__})")
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        dst = folder(m.group(1))
                        if dst not in rank or rank[dst] > rank[src]:
                            faults.append(f"{path}:{number}: {src} includes {m.group(1)}, a layer above it")
                        elif m.group(1) in ENGINE_ONLY and top != "engine":
                            faults.append(f"{path}:{number}: includes {m.group(1)}, the engine's own")
    return faults


if __name__ == "__main__":
    faults = arrows_up(sys.argv[1])
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) out of place" if faults else "every include points down")
    sys.exit(1 if faults else 0)
