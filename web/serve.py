#!/usr/bin/env python3
"""serve.py: serves the built page on localhost as a site should: gzip copies, long caching, revalidation.

    serve.py SITE_DIR [PORT]

A file whose name carries a content hash (index.1a2b3c4d5e.wasm) never changes, so browsers may
keep it for a year without asking. Every other file (index.html, the manifest, the service
worker) is sent with an ETag and must be revalidated on each visit, which costs a 304 and no
body while it is unchanged.
"""
import functools
import hashlib
import http.server
import os
import re
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".svg": "image/svg+xml", ".otf": "font/otf",
         ".png": "image/png", ".webmanifest": "application/manifest+json"}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
IMMUTABLE = "public, max-age=31536000, immutable"


def cache_control(path):
    return IMMUTABLE if HASHED.search(path) else "no-cache"


def etag(path):
    """A validator from the file's bytes: a rebuilt but equal file keeps its tag."""
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return '"' + digest.hexdigest()[:16] + '"'


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        zipped = path + ".gz"
        gzip_ok = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(zipped)
        body = zipped if gzip_ok else path
        tag = etag(body)
        matches = [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if tag in matches or "*" in matches:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", cache_control(path))
            self.end_headers()
            return None
        f = open(body, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if gzip_ok:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Cache-Control", cache_control(path))
        self.send_header("ETag", tag)
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving {site} on http://localhost:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
