#!/usr/bin/env python3
"""subset_fonts.py: cuts Debian's Noto CJK and colour-emoji fonts down to the characters the page needs.

    subset_fonts.py SOURCE_DIR FIRST_DIR LATER_DIR

FIRST_DIR gets regular.otf and emoji.ttf holding every character of the game's own files
(resources/, game/, sdk/, engine/); LATER_DIR gets regular.otf and bold.otf holding those and
GB2312's characters as well, for names and text players type. The first load has no bold face
(the engine emboldens the regular one until the later bold arrives): it would weigh as much as
the regular one.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

CJK_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SC_INDEX = 2  # JP, KR, SC, TC, HK in the collections
TEXT_SUFFIXES = {".json", ".txt", ".csv", ".cpp", ".h"}


def game_characters(root):
    chars = set(range(0x20, 0x7F)) | {0x3000, 0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x2026, 0x200D, 0xFE0F}
    for folder in ("resources", "game", "sdk", "engine"):
        for path in (root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars |= {ord(c) for c in path.read_text(encoding="utf-8", errors="ignore")}
    return {c for c in chars if c >= 0x20}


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
    options.layout_features = ["*"]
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
    cut(EMOJI, 0, own, first / "emoji.ttf")
    cut(CJK_REGULAR, SC_INDEX, fuller, later / "regular.otf")
    cut(CJK_BOLD, SC_INDEX, fuller, later / "bold.otf")
    sizes = ", ".join(f"{p.name} {p.stat().st_size // 1024} KB" for p in sorted(first.iterdir()))
    print(f"subset_fonts: {len(own)} characters of the game's own ({sizes}); {len(fuller)} later")


if __name__ == "__main__":
    main()
