#!/usr/bin/env python3
"""format_json.py: lays out templates for reading by hand: whatever fits on a line stays on one.

    tools/format_json.py FILE...          rewrite the files in place
    tools/format_json.py --check FILE...  exit 1 naming the files that would change
"""
import json
import sys
import unicodedata

WIDTH = 130


def flat(v):
    return json.dumps(v, ensure_ascii=False)


def cols(text):
    """Screen columns: Chinese characters take two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def lay(v, indent, lead, top=False):
    """v as text starting at column `lead` on a line indented by `indent` spaces. A file's top
    object takes a line per key, and so does its "set"."""
    one = flat(v)
    if not isinstance(v, (dict, list)) or not v or (lead + cols(one) <= WIDTH and not top):
        return one
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        # An object without children packs its pairs under the opening brace; a pair too long
        # for a line starts one of its own and breaks its value.
        if not top and "children" not in v:
            lines = []
            for k, x in v.items():
                p = f"{flat(k)}: {flat(x)}"
                if lines and cols(lines[-1]) + 3 + cols(p) <= WIDTH - lead:
                    lines[-1] += ", " + p
                    continue
                if lines:
                    lines[-1] += ","
                if lead + 2 + cols(p) > WIDTH:
                    p = f"{flat(k)}: {lay(x, lead + 1, lead + 3 + cols(flat(k)))}"
                lines.append(" " + p)
            return "{" + ("\n" + " " * lead).join(lines)[1:] + "}"
        items = [f"{pad}{flat(k)}: {lay(x, indent + 2, indent + 4 + cols(flat(k)), top and k == 'set')}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + lay(x, indent + 2, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main(args):
    check = args[:1] == ["--check"]
    changed = []
    for path in args[1:] if check else args:
        with open(path, encoding="utf-8") as f:
            old = f.read()
        new = lay(json.loads(old), 0, 0, top=True) + "\n"
        if new != old:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(new)
    if check and changed:
        print("not formatted: " + " ".join(changed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
