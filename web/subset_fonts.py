#!/usr/bin/env python3
"""subset_fonts.py: cuts Debian's Noto CJK and colour-emoji fonts down to the characters the page needs.

    subset_fonts.py SOURCE_DIR FIRST_DIR LATER_DIR

FIRST_DIR gets regular.otf holding every character of the game's own files (resources/, game/,
sdk/, engine/), first-chars.txt listing those characters for the page, and emoji.ttf holding
only the emoji the game draws: those its picture descriptors name and those of its texts that
the text font lacks (the engine draws no other character from it). LATER_DIR gets regular.otf
and bold.otf holding the game's characters and GB2312's as well, for names and text players
type. The first load has no bold face (the engine emboldens the regular one until the later
bold arrives): it would weigh as much as the regular one.
"""
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

CJK_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SC_INDEX = 2  # JP, KR, SC, TC, HK in the collections
# What the renderer's shaping applies to horizontal text. The fonts' other features (vertical
# forms, other regions' and eras' glyphs, widths) would double the glyphs kept.
LAYOUT_FEATURES = ["ccmp", "liga", "clig", "calt", "rlig", "kern", "mark", "mkmk"]
TEXT_SUFFIXES = {".json", ".txt", ".csv", ".cpp", ".h"}


def game_characters(root):
    chars = set(range(0x20, 0x7F)) | {0x3000, 0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x2026, 0x200D, 0xFE0F}
    for folder in ("resources", "game", "sdk", "engine"):
        for path in (root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars |= {ord(c) for c in path.read_text(encoding="utf-8", errors="ignore")}
    return {c for c in chars if c >= 0x20}


def drawn_emoji(root, own, text_font):
    """The emoji font's characters the game draws: descriptors' emoji, and text the text font lacks."""
    chars = {0x200D, 0xFE0F}
    for path in (root / "resources").rglob("*.json"):
        try:
            desc = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError):
            continue
        if isinstance(desc, dict) and isinstance(desc.get("emoji"), str):
            chars |= {ord(c) for c in desc["emoji"]}
    covered = TTFont(text_font, fontNumber=SC_INDEX, lazy=True).getBestCmap()
    return chars | {c for c in own if c >= 0x80 and c not in covered}


def gb2312():
    chars = set()
    for row in range(0xA1, 0xF8):
        for cell in range(0xA1, 0xFF):
            try:
                chars.add(ord(bytes([row, cell]).decode("gb2312")))
            except UnicodeDecodeError:
                pass
    return chars


def cut(source, index, chars, out):
    font = TTFont(source, fontNumber=index, lazy=False)
    options = subset.Options()
    options.hinting = False  # the renderer hints lightly itself; hints are a third of a CJK font
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = LAYOUT_FEATURES
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=chars)
    subsetter.subset(font)
    out.parent.mkdir(parents=True, exist_ok=True)
    font.save(out)


def main():
    root, first, later = (pathlib.Path(a) for a in sys.argv[1:4])
    own = game_characters(root)
    fuller = own | gb2312()
    cut(CJK_REGULAR, SC_INDEX, own, first / "regular.otf")
    (first / "first-chars.txt").write_text("".join(sorted(chr(c) for c in own if c >= 0x80)), encoding="utf-8")
    cut(EMOJI, 0, drawn_emoji(root, own, CJK_REGULAR), first / "emoji.ttf")
    cut(CJK_REGULAR, SC_INDEX, fuller, later / "regular.otf")
    cut(CJK_BOLD, SC_INDEX, fuller, later / "bold.otf")
    sizes = ", ".join(f"{p.name} {p.stat().st_size // 1024} KB" for p in sorted(first.glob("*.*f")))
    print(f"subset_fonts: {len(own)} characters of the game's own ({sizes}); {len(fuller)} later")


if __name__ == "__main__":
    main()
