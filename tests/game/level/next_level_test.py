#!/usr/bin/env python3
# next_level_test.py: tools/new_level one past the last level, in a scratch copy: the story screen reaches it and every test it touches passes
"""Usage: next_level_test.py SOURCE_DIR BUILD_DIR

Copies the resources and what tools/new_level reads and writes into a scratch tree and starts the
level one past the table's last there. No C++ of the game is edited: the new level's two files are
compiled with the flags of the game's build and linked with its libraries into a scratch game,
which plays on the scratch resources the new walkthrough (from the story screen to the result, then
the end of the story), the former last level's (now leading into the new one) and the whole game's;
the build's unit tests of the shipped tables check the grown tables. The compile and link lines are
read from the build's Makefiles; under another generator the test is skipped.
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

SRC, BUILD = sys.argv[1], sys.argv[2]
TABLE = "resources/Data/level.json"
READS = ["game/puzzles/null_level.h", "game/puzzles/null_level.cpp", "tests/walkthroughs/null_level.txt",
         "tests/game/level/unbuilt_levels.txt", "tests/walkthroughs/whole_game.txt"]
TABLE_TESTS = "ShippedTablesTest.*"  # the unit tests that read the level and story tables
SKIP = 77


def make_vars(rel):
    """The variables of one of the build's generated Makefile fragments."""
    out = {}
    with open(os.path.join(BUILD, rel), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\w+) = (.*)$", line.rstrip("\n"))
            if m:
                out[m.group(1)] = m.group(2)
    return out


def run(cmd, **kw):
    done = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        sys.exit(f"failed: {' '.join(cmd)}\n{done.stdout}{done.stderr}")
    return done


flags_file, link_file = "CMakeFiles/game.dir/flags.make", "CMakeFiles/marivelle.dir/link.txt"
if not all(os.path.exists(os.path.join(BUILD, f)) for f in (flags_file, link_file)):
    print("the build has no Makefiles to take the compile and link lines from")
    sys.exit(SKIP)

with tempfile.TemporaryDirectory(prefix="marivelle-next-level-") as root:
    shutil.copytree(os.path.join(SRC, "resources"), os.path.join(root, "resources"))
    for rel in READS:
        os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
        shutil.copy(os.path.join(SRC, rel), os.path.join(root, rel))
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        rows = json.load(f)
    last = max(rows, key=lambda r: int(r["id"]))
    n = int(last["id"]) + 1
    former_walk = f"tests/walkthroughs/level{n - 1:02d}.txt"
    shutil.copy(os.path.join(SRC, former_walk), os.path.join(root, former_walk))

    run([sys.executable, os.path.join(SRC, "tools/new_level"), str(n), "--root", root])
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        grown = json.load(f)
    new = grown[-1]
    if len(grown) != len(rows) + 1 or new["id"] != str(n) or new["story"] != last["story"]:
        sys.exit(f"the level table did not gain level {n} in chapter {last['story']}: {new}")
    if next(r for r in grown if r["id"] == last["id"])["nextId"] != str(n) or new["nextId"] != last["nextId"]:
        sys.exit(f"level {n} does not stand between level {last['id']} and what followed it")
    in_chapter = sum(r["story"] == last["story"] for r in grown)
    with open(os.path.join(root, "resources/Data/story.json"), encoding="utf-8") as f:
        chapter = next(s for s in json.load(f) if s["id"] == last["story"])
    if chapter["levelNum"] != str(in_chapter):
        sys.exit(f"chapter {last['story']} counts {chapter['levelNum']} levels, not {in_chapter}")

    # The scratch game: the new level's unit and the game's own, as the build compiles and links them.
    flags = make_vars(flags_file)
    compile_line = [*shlex.split(flags.get("CXX_FLAGS", "")), *shlex.split(flags.get("CXX_DEFINES", "")),
                    "-I" + root, *shlex.split(flags.get("CXX_INCLUDES", ""))]
    obj = os.path.join(root, f"level{n:02d}.o")
    with open(os.path.join(BUILD, link_file), encoding="utf-8") as f:
        link = shlex.split(f.read())
    compiler = link[0]
    run([compiler, *compile_line, "-O0", "-g0", "-c", os.path.join(root, f"game/puzzles/level{n:02d}.cpp"), "-o", obj])
    game = os.path.join(root, "marivelle")
    out = link.index("-o")
    link[out + 1] = game
    run([*link[:out], obj, *link[out:]], cwd=BUILD)

    for walk in (f"tests/walkthroughs/level{n:02d}.txt", former_walk, "tests/walkthroughs/whole_game.txt"):
        played = subprocess.run([game, "--headless", "--script", os.path.join(root, walk), "--seed", "1", "--resources",
                                 os.path.join(root, "resources"), "--prefs", os.path.join(root, "prefs", walk)],
                                capture_output=True, text=True)
        if played.returncode != 0:
            sys.exit(f"{walk} failed with level {n} added:\n{played.stdout[-4000:]}{played.stderr}")
        print(f"{walk} passes")
    run([os.path.join(BUILD, "marivelle_tests"), "--gtest_filter=" + TABLE_TESTS],
        env=dict(os.environ, MARIVELLE_RESOURCES=os.path.join(root, "resources")))
    print(f"{TABLE_TESTS} pass on the grown tables")
