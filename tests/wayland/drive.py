"""Drives the program under a Wayland compositor as a screen reader's user
does, through AT-SPI: a slider step, a copy through the copy dialog read back
with wl-paste, the page background set and looked for on the compositor's own
screenshot, and the end through 終了."""
import glob
import os
import struct
import subprocess
import sys
import zlib

import pigmora_atspi as pa

shots = sys.argv[1]


def step(text):
    print("wayland:", text, flush=True)


def png_pixels(path):
    """(width, height, rows of RGB(A) bytes) of an 8-bit, non-interlaced PNG."""
    data = open(path, "rb").read()
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise pa.Failure(f"screenshot in a PNG layout not read here: {header}")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa_, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa_ <= pb and pa_ <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, bpp, rows


def screenshot():
    for old in glob.glob(os.path.join(shots, "*.png")):
        os.remove(old)
    subprocess.run(["weston-screenshooter"], cwd=shots, check=True, timeout=20)
    taken = glob.glob(os.path.join(shots, "*.png"))
    if len(taken) != 1:
        raise pa.Failure("no screenshot")
    return taken[0]


def run():
    app = pa.application()
    main = pa.window(app, "Pigmora")

    step("a step of the red slider")
    red = pa.named(main, "R（赤） 10", "scroll bar")
    pa.set_value(red, 11)
    field = pa.named(main, "TEXT の R（赤）", "text")
    pa.wait("TEXT R of 011", lambda: pa.text_of(field) == "011")
    pa.named(main, "R（赤） 11", "scroll bar")

    step("拡張１ through the copy dialog, read back with wl-paste")
    pa.press_into_modal(pa.named(main, "拡張１ をコピー"))
    dialog = pa.window(app, "クリップボードへのコピー")
    pa.press(pa.named(dialog, "OK", "push button"))
    pa.gone(app, "クリップボードへのコピー")
    copied = pa.wait("clipboard", lambda: subprocess.run(
        ["wl-paste", "--no-newline"], capture_output=True, text=True, timeout=5).stdout)
    if copied != "color:#0B141E;":
        raise pa.Failure(f"clipboard holds {copied!r}")

    step("the page background 123456, on the compositor's screenshot")
    pa.press(pa.named(main, "背景 を選択"), "Toggle")
    pa.wait("background selected", lambda: pa.text_of(pa.named(main, "作業色の R（赤）")) == "255")
    for name, value in (("R（赤）", 0x12), ("G（緑）", 0x34), ("B（青）", 0x56)):
        pa.set_value(pa.named(main, name + " 255", "scroll bar"), value)
    pa.wait("background 018", lambda: pa.text_of(pa.named(main, "背景 の R（赤）")) == "018")

    def preview_pixels():
        width, height, bpp, rows = png_pixels(screenshot())
        want = bytes((0x12, 0x34, 0x56))
        return sum(1 for row in rows for x in range(0, width * bpp, bpp) if row[x:x + 3] == want)
    # The preview box is 245 by 225 pixels; its sample texts cover part of it.
    count = pa.wait("preview in 123456", lambda: (lambda n: n if n > 20000 else None)(preview_pixels()))
    step(f"{count} pixels of the preview in 123456")

    step("終了, answered はい")
    pa.press_into_modal(pa.named(main, "終了(X)"))
    question = pa.window(app, "確認")
    yes = pa.wait("はい", lambda: next((n for n in pa.nodes(question)
                                         if n.getRoleName() == "push button" and n.name.startswith("はい")), None))
    pa.press(yes)


try:
    run()
except pa.Failure as e:
    print("wayland:", e, file=sys.stderr)
    sys.exit(1)
