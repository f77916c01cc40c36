#!/usr/bin/env python3
"""Completes the web build's folder: copies the static files of web/site, draws the app icons and writes
the service worker with the build's version and the files it keeps offline.

    site.py SOURCE_DIR SITE_DIR
"""
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

BUILD_FILES = ["checkpoint.js", "checkpoint.wasm", "checkpoint.data"]


def png(path, size, pixel):
    """Writes an RGB PNG whose colours come from pixel(x, y) with x, y in 0..1 (four samples a pixel)."""
    rows = bytearray()
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for y in range(size):
        rows.append(0)
        for x in range(size):
            r = g = b = 0
            for ox, oy in offsets:
                c = pixel((x + ox) / size, (y + oy) / size)
                r += c[0]
                g += c[1]
                b += c[2]
            rows += bytes((r // 4, g // 4, b // 4))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(data)


def icon(x, y):
    """The checkpoint's barrier: a red-and-white striped arm over the road, its post, and a green light.
    The picture keeps inside the middle 80%, so that a round or squircle mask crops only background."""
    night = (27, 42, 68)
    if 0.40 < x < 0.60 and y > 0.56:  # the road coming in
        stripe = 0.47 < x < 0.53 and int((y - 0.56) * 20) % 2 == 0
        return (235, 200, 60) if stripe else (70, 78, 92)
    if 0.20 < x < 0.28 and 0.40 < y < 0.80:  # the post
        return (200, 205, 215)
    if 0.16 < x < 0.32 and 0.78 < y < 0.84:  # its foot
        return (150, 155, 165)
    if 0.22 < x < 0.84 and 0.44 < y < 0.52:  # the arm, striped
        return (220, 40, 40) if int((x - 0.22) * 12) % 2 == 0 else (245, 245, 245)
    if math.hypot(x - 0.24, y - 0.30) < 0.07:  # the light
        return (60, 220, 110)
    return night


def main():
    source, site = Path(sys.argv[1]), Path(sys.argv[2])
    site.mkdir(parents=True, exist_ok=True)
    for f in source.iterdir():
        if f.name != "sw.js":
            shutil.copyfile(f, site / f.name)
    for size in (192, 512):
        target = site / f"icon-{size}.png"
        if not target.exists() or target.stat().st_mtime < Path(__file__).stat().st_mtime:
            png(target, size, icon)
    # Browsers ask for /favicon.ico on any page of the site: the small icon answers (PNG data is accepted).
    shutil.copyfile(site / "icon-192.png", site / "favicon.ico")
    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (source / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
