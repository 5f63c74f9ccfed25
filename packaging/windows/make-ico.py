#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (.ico).

An icon file may hold its pictures as PNG (Windows Vista and later), so the
program's own PNG icons go in unchanged: make-ico.py OUT.ico A.png B.png ...
Each picture must be a PNG of at most 256 x 256 pixels.
"""
import struct
import sys


def png_size(data: bytes, name: str) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"make-ico: {name} is not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make-ico: {name} is {width}x{height}; an icon picture is at most 256x256")
    return width, height


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit("usage: make-ico.py OUT.ico PICTURE.png...")
    pictures = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        pictures.append((png_size(data, name), data))
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, bodies = b"", b""
    for (width, height), data in pictures:
        # 0 stands for 256 in the one-byte width and height fields.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(header + entries + bodies)


if __name__ == "__main__":
    main()
