#!/usr/bin/env python3
"""finish_site.py: gives the page's files content-hashed names, writes its manifest and service worker, gzips it all.

    finish_site.py SITE_DIR FONTS_DIR WEB_DIR

SITE_DIR holds what emcc wrote (index.html, index.js, index.wasm, index.data). Each file the page
fetches gets a name with a hash of its bytes (index.1a2b3c4d5e.wasm), so a server can let
browsers keep it for a year without asking again: a new build has new names. index.html, the
manifest and the service worker keep their names and are revalidated on each visit. The later
fonts (FONTS_DIR/later/) go to SITE_DIR/later/, the icons are drawn from WEB_DIR/icon.svg, and
the characters of the first-load font (FONTS_DIR/first-chars.txt) are written into the page, so
it fetches the fuller fonts only when a character outside them is typed or saved.
"""
import hashlib
import json
import pathlib
import subprocess
import sys

ICON_SIZES = (192, 512)


def hashed_name(name, data):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}.{ext}"


def place(site, name, data):
    """Writes data under its hashed name; returns that name (relative to site)."""
    target = site / hashed_name(name, data)
    target.parent.mkdir(parents=True, exist_ok=True)
    if not target.exists() or target.read_bytes() != data:
        target.write_bytes(data)
    return target.relative_to(site).as_posix()


def draw_icon(svg, size):
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg)],
                          check=True, capture_output=True).stdout


def gzipped(data):
    """data as gzip at libdeflate's strongest level, some 4% smaller than zlib's best and read by
    every browser alike; its header holds no name or time, so equal files stay equal."""
    return subprocess.run(["libdeflate-gzip", "-12"], input=data, check=True, capture_output=True).stdout


def write_gzip(path):
    pathlib.Path(str(path) + ".gz").write_bytes(gzipped(path.read_bytes()))


def main():
    site, fonts, web = (pathlib.Path(a) for a in sys.argv[1:4])
    files = {}  # the name the page asks for -> the hashed name it gets
    emitted = [site / name for name in ("index.wasm", "index.data", "index.js")]
    for fresh in emitted:
        if not fresh.exists():
            raise SystemExit(f"finish_site: {fresh} is missing (relink the page)")
        files[fresh.name] = place(site, fresh.name, fresh.read_bytes())
    later = {}
    for font in sorted((fonts / "later").glob("*.otf")):
        later["later/" + font.name] = place(site, "later/" + font.name, font.read_bytes())
    files.update(later)
    svg = web / "icon.svg"
    files["icon.svg"] = place(site, "icon.svg", svg.read_bytes())
    icons = {size: place(site, f"icon-{size}.png", draw_icon(svg, size)) for size in ICON_SIZES}
    # The loading bar weighs each file by what it costs to download.
    sizes = {}
    for name in ("index.wasm", "index.data"):
        data = (site / files[name]).read_bytes()
        sizes[name] = [len(data), len(gzipped(data))]
    first = (fonts / "first-chars.txt").read_text(encoding="utf-8")

    manifest = json.loads((web / "manifest.json").read_text(encoding="utf-8"))
    manifest["icons"] = [{"src": icons[s], "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                         for s in ICON_SIZES]
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, ensure_ascii=False, indent=1),
                                               encoding="utf-8")

    page = (site / "index.html").read_text(encoding="utf-8")
    page = page.replace('src="index.js"', f'src="{files["index.js"]}"')
    page = page.replace('"icon.svg"', f'"{files["icon.svg"]}"')
    site_info = {"files": files, "bytes": sizes, "firstChars": first}
    page = page.replace("site: {}", "site: " + json.dumps(site_info, ensure_ascii=False, separators=(",", ":")))
    (site / "index.html").write_text(page, encoding="utf-8")

    # The service worker keeps the first load for visits without a network, the later fonts
    # once fetched; its text changes with every build, which makes the browser install it anew.
    first_load = ["./", "manifest.webmanifest", files["index.js"], files["index.wasm"], files["index.data"],
                  files["icon.svg"]] + [icons[s] for s in ICON_SIZES]
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("const FIRST_LOAD = [];", "const FIRST_LOAD = " + json.dumps(first_load) + ";")
    worker = worker.replace("const LATER = [];", "const LATER = " + json.dumps(sorted(later.values())) + ";")
    build = hashlib.sha256(" ".join(first_load + sorted(later.values())).encode()).hexdigest()[:10]
    worker = worker.replace("'BUILD'", repr(build))
    (site / "sw.js").write_text(worker, encoding="utf-8")

    # emcc's own names, and files of earlier builds, go; every file a server sends gets its
    # gzip copy.
    for fresh in emitted:
        fresh.unlink()
        pathlib.Path(str(fresh) + ".gz").unlink(missing_ok=True)
    keep = set(files.values()) | set(icons.values()) | {"index.html", "manifest.webmanifest", "sw.js"}
    for path in sorted(site.rglob("*")):
        if path.is_file() and path.relative_to(site).as_posix().removesuffix(".gz") not in keep:
            path.unlink()
    for path in sorted(site.rglob("*")):
        if path.is_file() and path.suffix in {".html", ".js", ".wasm", ".data", ".svg", ".otf", ".webmanifest"}:
            write_gzip(path)
    gz = lambda name: (site / (name + ".gz")).stat().st_size
    first_bytes = sum(gz(n) for n in ("index.html", files["index.js"], files["index.wasm"], files["index.data"]))
    print(f"finish_site: first load {first_bytes / 1048576:.2f} MB gzip "
          f"(wasm {gz(files['index.wasm']) // 1024} KB, data {gz(files['index.data']) // 1024} KB, "
          f"js {gz(files['index.js']) // 1024} KB); later fonts "
          f"{sum(gz(n) for n in later.values()) / 1048576:.2f} MB gzip, fetched only when needed")


if __name__ == "__main__":
    main()
