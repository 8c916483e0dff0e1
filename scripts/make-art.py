#!/usr/bin/env python3
"""Draws the interface sprites of the game's visual style into the atlas
content/Atlas/Style/Style.png with its sprite list Style.json (names, rectangles and the nine-slice
borders of the stretchable ones), and the program's icon in the desktop's sizes into
packaging/icons/hicolor/NxN/apps/taleloom.png. Everything is drawn here from shapes, so the art is
our own.

    scripts/make-art.py [CONTENT_DIR]     (default: content/ beside this script's folder; the icons
                                           go to packaging/ beside CONTENT_DIR)

Sprites meant to be tinted by controls (buttons, toggles, slider parts) are drawn in white and
greys; panels carry their own colours. The output is deterministic.
"""

import json
import struct
import sys
import zlib
from pathlib import Path


def png_bytes(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def coverage(x, y, w, h, radius):
    """How much of pixel (x, y) lies inside a rounded rectangle of size w×h (4×4 supersampling)."""
    inside = 0
    for sy in range(4):
        for sx in range(4):
            px = x + (sx + 0.5) / 4
            py = y + (sy + 0.5) / 4
            cx = min(max(px, radius), w - radius)
            cy = min(max(py, radius), h - radius)
            if (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius:
                inside += 1
    return inside / 16


def rounded(w, h, radius, fill, border=None, border_width=0, shade=0.0):
    """A rounded rectangle; `shade` darkens the lower half a little for a raised look."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            outer = coverage(x, y, w, h, radius)
            color = fill
            if border and border_width > 0:
                inner = coverage(x - border_width, y - border_width, w - 2 * border_width,
                                 h - 2 * border_width, max(0, radius - border_width))
                if not (border_width <= x < w - border_width and border_width <= y < h - border_width):
                    inner = 0
                mixed = [b + (f - b) * inner for f, b in zip(fill, border)]
                color = tuple(int(round(c)) for c in mixed)
            if shade:
                factor = 1 - shade * max(0.0, (y - h / 2) / (h / 2))
                color = (int(color[0] * factor), int(color[1] * factor), int(color[2] * factor), color[3])
            row.append((color[0], color[1], color[2], int(round(color[3] * outer))))
        rows.append(row)
    return rows


def check_mark(size):
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    # Two strokes of a tick, drawn as thick supersampled lines.
    def stroke(x0, y0, x1, y1, width):
        for y in range(size):
            for x in range(size):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                        dx, dy = x1 - x0, y1 - y0
                        t = max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
                        qx, qy = x0 + t * dx, y0 + t * dy
                        if (px - qx) ** 2 + (py - qy) ** 2 <= (width / 2) ** 2:
                            hits += 1
                alpha = int(255 * hits / 16)
                if alpha > rows[y][x][3]:
                    rows[y][x] = (255, 255, 255, alpha)
    s = size
    stroke(0.2 * s, 0.52 * s, 0.42 * s, 0.74 * s, 0.14 * s)
    stroke(0.42 * s, 0.74 * s, 0.8 * s, 0.26 * s, 0.14 * s)
    return rows


PARCHMENT = (243, 233, 210, 255)
PARCHMENT_EDGE = (138, 106, 69, 255)
INK = (36, 41, 54, 240)
INK_EDGE = (92, 104, 128, 255)
WHITE = (255, 255, 255, 255)
LIGHT_EDGE = (190, 190, 190, 255)
GREY_EDGE = (120, 120, 120, 255)

# name: (pixels, nine-slice border [left, bottom, right, top] or None)
SPRITES = {
    "Panel": (rounded(64, 64, 14, PARCHMENT, PARCHMENT_EDGE, 3), [18, 18, 18, 18]),
    "PanelDark": (rounded(64, 64, 14, INK, INK_EDGE, 2), [18, 18, 18, 18]),
    "Button": (rounded(48, 48, 12, WHITE, LIGHT_EDGE, 2, shade=0.18), [14, 14, 14, 14]),
    "Field": (rounded(32, 32, 6, WHITE, GREY_EDGE, 2), [8, 8, 8, 8]),
    "ToggleBox": (rounded(40, 40, 8, WHITE, GREY_EDGE, 3), None),
    "ToggleCheck": (check_mark(40), None),
    "SliderTrack": (rounded(32, 12, 6, (200, 200, 200, 255)), [8, 0, 8, 0]),
    "SliderFill": (rounded(32, 12, 6, WHITE), [8, 0, 8, 0]),
    "SliderHandle": (rounded(36, 36, 18, WHITE, GREY_EDGE, 3), None),
    "ScrollBar": (rounded(12, 32, 6, (150, 150, 150, 200)), [0, 8, 0, 8]),
    "Dot": (rounded(16, 16, 8, WHITE), None),
}


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon(size):
    """The program's icon: a lantern's gold flame over a vermilion thread, on a parchment disc in an
    ink square with rounded corners."""
    ink, parchment, gold, vermilion = (0x1E, 0x24, 0x30), (0xF3, 0xE9, 0xD2), (0xC9, 0xA2, 0x27), (0xB8, 0x43, 0x2F)

    def in_square(u, v):
        r = 0.18
        cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
        return (u - cx) ** 2 + (v - cy) ** 2 <= r * r

    def in_disc(u, v):
        return (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.37 ** 2

    def in_flame(u, v):
        # A drop: a circle below, narrowing to a point above it.
        if (u - 0.5) ** 2 + (v - 0.55) ** 2 <= 0.14 ** 2:
            return True
        return 0.22 <= v <= 0.55 and abs(u - 0.5) <= 0.14 * (v - 0.22) / 0.33

    def in_thread(u, v):
        return 0.30 <= u <= 0.70 and 0.75 <= v <= 0.79

    layers = ((in_square, ink), (in_disc, parchment), (in_flame, gold), (in_thread, vermilion))
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            colour, alpha = [0.0, 0.0, 0.0], 0.0
            samples = [((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size) for sy in range(4) for sx in range(4)]
            acc = [0.0, 0.0, 0.0, 0.0]
            for u, v in samples:
                top = None
                for inside, c in layers:
                    if inside(u, v):
                        top = c
                if top:
                    acc[0] += top[0]; acc[1] += top[1]; acc[2] += top[2]; acc[3] += 1
            if acc[3]:
                colour = [round(acc[i] / acc[3]) for i in range(3)]
                alpha = acc[3] / len(samples)
            row.append((colour[0], colour[1], colour[2], round(255 * alpha)) if acc[3] else (0, 0, 0, 0))
        rows.append(row)
    return rows


def write_icons(packaging):
    for size in ICON_SIZES:
        folder = packaging / "icons" / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "taleloom.png").write_bytes(png_bytes(size, size, icon(size)))
    print(f"wrote the icon in {len(ICON_SIZES)} sizes under {packaging / 'icons'}")


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    # Shelf packing: sprites left to right in rows of at most 256 pixels, 2 pixels apart.
    width, x, y, shelf = 256, 0, 0, 0
    placed = []
    for name, (pixels, border) in SPRITES.items():
        w, h = len(pixels[0]), len(pixels)
        if x + w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        placed.append((name, x, y, pixels, border))
        x += w + 2
        shelf = max(shelf, h)
    height = y + shelf
    canvas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    entries = []
    for name, px, py, pixels, border in placed:
        for row_index, row in enumerate(pixels):
            canvas[py + row_index][px:px + len(row)] = row
        entry = {"name": name, "x": px, "y": py, "width": len(pixels[0]), "height": len(pixels)}
        if border:
            entry["border"] = border
        entries.append(entry)
    folder = content / "Atlas" / "Style"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "Style.png").write_bytes(png_bytes(width, height, canvas))
    (folder / "Style.json").write_text(
        "{\"sprites\": [\n" + ",\n".join("  " + json.dumps(e) for e in entries) + "\n]}\n",
        encoding="utf-8")
    print(f"wrote {folder / 'Style.png'} ({width}x{height}, {len(entries)} sprites)")
    write_icons(content.resolve().parent / "packaging")


if __name__ == "__main__":
    main()
