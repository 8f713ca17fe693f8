#!/usr/bin/env python3
# new_level_test.py: tools/new_level, run into a scratch copy of the files it reads, writes a well-formed level
"""Usage: new_level_test.py SOURCE_DIR CXX

Copies what the script reads into a scratch tree, starts one unbuilt level there and checks the
result: the C++ compiles (syntax only, against the real headers), the template is NullLevel's
under the level's own names, the walkthrough enters from the story screen, the unbuilt list lost
exactly that number; a second run and an unknown level are refused without writing anything.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SRC, CXX = sys.argv[1], sys.argv[2]
READS = ["resources/Data/level.json", "resources/Level/NullLevel.json", "game/puzzles/null_level.h",
         "game/puzzles/null_level.cpp", "tests/walkthroughs/null_level.txt", "tests/game/level/unbuilt_levels.txt"]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def read(*parts):
    with open(os.path.join(*parts), encoding="utf-8") as f:
        return f.read()


def run(root, *args):
    return subprocess.run([sys.executable, os.path.join(SRC, "tools/new_level"), *args, "--root", root],
                          capture_output=True, text=True)


with tempfile.TemporaryDirectory(prefix="marivelle-new-level-") as root:
    for rel in READS:
        os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
        shutil.copy(os.path.join(SRC, rel), os.path.join(root, rel))
    os.makedirs(os.path.join(root, "game/puzzles"), exist_ok=True)
    listed = [l for l in read(root, READS[5]).split("\n") if l.strip() and not l.startswith("#")]
    if not listed:  # every level built: start the last one in the scratch tree all the same
        listed = [max((r["id"].strip() for r in json.loads(read(root, READS[0]))), key=int)]
        with open(os.path.join(root, READS[5]), "a", encoding="utf-8") as f:
            f.write(listed[0] + "\n")
    n = int(listed[0])
    row = next(r for r in json.loads(read(root, READS[0])) if r["id"].strip() == str(n))
    before = read(root, READS[5])

    done = run(root, str(n))
    check(done.returncode == 0, f"new_level {n} failed: {done.stderr}")
    h, cpp = f"game/puzzles/level{n:02d}.h", f"game/puzzles/level{n:02d}.cpp"
    tpl_rel, walk_rel = f"resources/Level/{row['prefab']}.json", f"tests/walkthroughs/level{n:02d}.txt"
    for rel in (h, cpp, tpl_rel, walk_rel):
        check(os.path.exists(os.path.join(root, rel)), f"{rel} was not written")
    if failures:
        sys.exit("\n".join(failures))

    for rel in (h, cpp, walk_rel):
        text = read(root, rel)
        check(text.startswith(f"{'#' if rel.endswith('.txt') else '//'} {os.path.basename(rel)}: level {n}, "),
              f"{rel} does not open with its one line")
        check("NullLevel" not in text and "null_level" not in text, f"{rel} still names NullLevel")
    check(f"class Level{n} : public LevelBase" in read(root, h), f"{h} has no class Level{n}")
    check(f"MV_COMPONENT(Level{n}, LevelBase)" in read(root, cpp), f"{cpp} does not register Level{n}")
    syntax = subprocess.run([CXX, "-std=c++20", "-fsyntax-only", "-I", root, "-I", SRC, os.path.join(root, cpp)],
                            capture_output=True, text=True)
    check(syntax.returncode == 0, f"{cpp} does not compile:\n{syntax.stderr}")

    tpl = json.loads(read(root, tpl_rel))
    null = json.loads(read(root, READS[1]))
    check(tpl["name"] == row["prefab"] and tpl["components"][0]["type"] == f"Level{n}",
          f"{tpl_rel} is not named {row['prefab']} with a Level{n} component")
    tpl["name"], tpl["components"][0]["type"] = null["name"], null["components"][0]["type"]
    check(tpl.pop("comment", "").startswith(f"Level {n}, "), f"{tpl_rel} does not say which level it is")
    null.pop("comment", None)
    check(tpl == null, f"{tpl_rel} differs from NullLevel's template beyond its names")

    walk = read(root, walk_rel).split("\n")
    for step in (f"tap lvBtn#{n}", f"expect text LevelTitle 关卡：{n}", f"expect text WinText {row['result']}",
                 f"expect pref PassLeveKey11 {n}", "tap confirmBtn"):
        check(step in walk, f"{walk_rel} lacks '{step}'")
    if n > 1:
        check(walk.index(f"pref set PassLeveKey11 int {n - 1}") < walk.index("launch"),
              f"{walk_rel} does not unlock level {n} before launching")

    after = read(root, READS[5])
    check([l for l in before.split("\n") if l.strip() != str(n)] == after.split("\n"),
          f"the unbuilt list changed beyond losing {n}:\n{after}")

    again = run(root, str(n))
    check(again.returncode != 0 and "exists already" in again.stderr, "a second run was not refused")
    check(read(root, READS[5]) == after, "a refused run changed the unbuilt list")
    unknown = run(root, "999")
    check(unknown.returncode != 0 and "not in" in unknown.stderr, "an unknown level was not refused")

sys.exit("\n".join(failures) if failures else 0)
