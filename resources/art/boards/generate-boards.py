#!/usr/bin/env python3
"""Draws the board pictures of the pins tab and the boards viewer.

Writes resources/boardPics/<board id>.svg (and generic.svg) from the pin positions of the
board catalogue, so the pads of each drawing sit in the same rows as the pin selectors that
surround it. Every GPIO pad that the catalogue places gets a highlight element
<... id="SV_pinN" style="opacity:0;..."> that the app reveals by turning that first
"opacity:0" into "opacity:1"; the id is written before the style for that reason.

Standard library only. The outputs are committed: run this after changing a board.
    python3 resources/art/boards/generate-boards.py
"""

import os
import sys

# Theme colours (dark warm grey with the yellow accent).
FONDO = "#1E1C19"
SUPERFICIE = "#2A2723"
SUPERF2 = "#36322C"
BORDE = "#4A443A"
SILK = "#6A6254"
TEXTO = "#F1E6C8"
APAGADO = "#8F8774"
AMARILLO = "#E8B008"
METAL = "#8A8372"

PITCH = 24  # one grid row of the pin editor
MARGIN_TOP = 40  # room for the connector above the first row


def L(n):
    return 0x100 + n


def R(n):
    return 0x200 + n


def C(n):
    return 0x400 + n


NONE = 0


def expand(*parts):
    """Flattens position lists; a tuple (value, count) repeats a value."""
    out = []
    for part in parts:
        if isinstance(part, tuple):
            out.extend([part[0]] * part[1])
        else:
            out.extend(part)
    return out


PICO_POSITIONS = [L(1), L(2), L(4), L(5), L(6), L(7), L(9), L(10), L(11), L(12), L(14), L(15),
                  L(16), L(17), L(19), L(20), R(20), R(19), R(17), R(16), R(15), R(14), R(12),
                  NONE, NONE, NONE, R(10), R(9), R(7), NONE]

# Physical pin names of the Pico footprint's pads that carry no GPIO.
PICO_POWER = {
    "left": {3: "GND", 8: "GND", 13: "GND", 18: "GND"},
    "right": {1: "VBUS", 2: "VSYS", 3: "GND", 4: "3V3_EN", 5: "3V3", 6: "VREF", 8: "AGND",
              11: "RUN", 13: "GND", 18: "GND"},
}

BOARDS = [
    # id, title, chip, connector, extra module, rows (first, last), positions, power names
    dict(id="rpipico", title="Raspberry Pi Pico", chip="RP2040", usb="micro", rows=(1, 20),
         positions=PICO_POSITIONS, power=PICO_POWER, width=204, debug=True),
    dict(id="rpipicow", title="Raspberry Pi Pico W", chip="RP2040", usb="micro", rows=(1, 20),
         positions=PICO_POSITIONS, power=PICO_POWER, width=204, debug=True, module="CYW43439"),
    dict(id="rpipico2", title="Raspberry Pi Pico 2", chip="RP2350", usb="micro", rows=(1, 20),
         positions=PICO_POSITIONS, power=PICO_POWER, width=204, debug=True),
    dict(id="rpipico2w", title="Raspberry Pi Pico 2W", chip="RP2350", usb="micro", rows=(1, 20),
         positions=PICO_POSITIONS, power=PICO_POWER, width=204, debug=True, module="CYW43439"),
    dict(id="adafruitItsyRP2040", title="Adafruit ItsyBitsy RP2040", chip="RP2040", usb="micro",
         rows=(1, 14), width=184,
         positions=[R(13), R(14), R(12), R(11), C(2), C(1), R(9), R(8), R(7), R(6), R(5), R(4),
                    L(14), NONE, NONE, NONE, NONE, NONE, L(11), L(12), L(13), NONE, NONE, NONE,
                    L(9), L(10), L(5), L(6), L(7), L(8)]),
    dict(id="adafruitKB2040", title="Adafruit KB2040", chip="RP2040", usb="c", rows=(3, 14),
         width=184,
         positions=[L(3), L(4), L(7), L(8), L(9), L(10), L(11), L(12), L(13), L(14), R(14),
                    NONE, NONE, NONE, NONE, NONE, NONE, NONE, R(11), R(13), R(12), NONE, NONE,
                    NONE, NONE, NONE, R(10), R(9), R(8), R(7)]),
    dict(id="arduinoNanoRP2040", title="Arduino Nano RP2040 Connect", chip="RP2040",
         usb="micro", rows=(4, 18), width=184, module="NINA-W102",
         positions=[R(18), R(17), NONE, NONE, R(4), R(6), L(4), R(5), NONE, NONE, NONE, NONE,
                    L(11), L(12), NONE, R(13), R(12), R(11), R(10), R(9), R(8), R(7), NONE,
                    NONE, NONE, R(14), L(7), L(8), L(9), L(10)]),
    dict(id="waveshareZero", title="Waveshare RP2040-Zero", chip="RP2040", usb="c",
         rows=(2, 11), width=184,
         positions=expand([R(2), R(3), R(4), R(5), R(6), R(7), R(8), R(9), R(10), R(11), C(3),
                           C(2), L(11), L(10), L(9), L(8)], (NONE, 10),
                          [L(7), L(6), L(5), L(4)])),
    dict(id="esp32-s3-devkitc-1", title="ESP32-S3-DevKitC-1", chip="ESP32-S3", usb="dual",
         rows=(1, 22), width=248, gpio_prefix="IO", module_top="ESP32-S3-WROOM-1",
         positions=expand([NONE, L(19), L(18), R(10), R(19), R(18), R(17), R(16), R(11), R(8),
                           R(7), R(6), R(5), R(4), R(3), R(15), R(14), R(13), R(12), L(3),
                           L(4), L(5)], (NONE, 13),
                          [L(10), L(11), L(12), L(13), L(14), L(15), L(16), L(17), NONE, NONE,
                           L(8), R(9), L(6), NONE])),
    dict(id="waveshare-esp32-s3-pico", title="Waveshare ESP32-S3-Pico", chip="ESP32-S3",
         usb="c", rows=(1, 20), width=204, gpio_prefix="IO",
         positions=expand([NONE, R(17), R(16), NONE, R(15), R(14), R(12), R(10), R(9), R(7),
                           R(6), L(1), L(2), L(4), L(5), L(6), L(7), L(9), L(10)], (NONE, 14),
                          [L(11), L(12), L(14), L(15), L(16), L(17), L(19), L(20), R(19), R(20)],
                          (NONE, 6))),
    dict(id="generic", title="Placa RP2040", chip="RP2040", usb="micro", rows=(1, 16),
         width=184, positions=[L(n) for n in range(1, 17)] + [R(n) for n in range(16, 2, -1)]),
]


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Drawing:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def text(self, x, y, s, size=10, fill=TEXTO, anchor="start", weight="normal"):
        self.add(f'<text x="{x:g}" y="{y:g}" font-family="DejaVu Sans Mono, monospace" '
                 f'font-size="{size}" font-weight="{weight}" fill="{fill}" '
                 f'text-anchor="{anchor}">{esc(s)}</text>')

    def svg(self):
        body = "\n  ".join(self.parts)
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n  {body}\n</svg>\n')


def row_y(row, first_row):
    return MARGIN_TOP + (row - first_row) * PITCH + PITCH / 2


def draw_connector(d, kind, cx, top, bottom):
    if kind == "dual":
        for x in (cx - 56, cx + 56):
            d.add(f'<rect x="{x - 18:g}" y="{bottom - 10:g}" width="36" height="22" rx="5" '
                  f'fill="{METAL}" stroke="{SILK}" stroke-width="1.5"/>')
            d.add(f'<rect x="{x - 11:g}" y="{bottom - 3:g}" width="22" height="7" rx="3" '
                  f'fill="{FONDO}"/>')
        d.text(cx - 56, bottom - 16, "USB", 8, APAGADO, "middle")
        d.text(cx + 56, bottom - 16, "UART", 8, APAGADO, "middle")
        return
    w, h, r = (36, 26, 6) if kind == "c" else (32, 22, 3)
    d.add(f'<rect x="{cx - w / 2:g}" y="{top - h + 8:g}" width="{w}" height="{h}" rx="{r}" '
          f'fill="{METAL}" stroke="{SILK}" stroke-width="1.5"/>')
    d.add(f'<rect x="{cx - w / 2 + 7:g}" y="{top - h + 15:g}" width="{w - 14}" height="7" '
          f'rx="3" fill="{FONDO}"/>')
    d.text(cx, top + 22, "USB-C" if kind == "c" else "USB", 8, APAGADO, "middle")


def draw_chip(d, cx, cy, name, size):
    half = size / 2
    ticks = []
    for i in range(5):
        off = -half + size * (i + 1) / 6
        ticks.append(f'M{cx - half - 5:g},{cy + off:g}h5M{cx + half:g},{cy + off:g}h5'
                     f'M{cx + off:g},{cy - half - 5:g}v5M{cx + off:g},{cy + half:g}v5')
    d.add(f'<path d="{"".join(ticks)}" stroke="{SILK}" stroke-width="2" fill="none"/>')
    d.add(f'<rect x="{cx - half:g}" y="{cy - half:g}" width="{size}" height="{size}" rx="4" '
          f'fill="{FONDO}" stroke="{SILK}" stroke-width="1.5"/>')
    d.add(f'<circle cx="{cx - half + 7:g}" cy="{cy - half + 7:g}" r="2.5" fill="{SILK}"/>')
    d.text(cx, cy + 4, name, 11, APAGADO, "middle", "bold")


def draw_module(d, cx, y, name, width):
    d.add(f'<rect x="{cx - width / 2:g}" y="{y:g}" width="{width:g}" height="42" rx="3" '
          f'fill="{SUPERF2}" stroke="{METAL}" stroke-width="1.5"/>')
    d.text(cx, y + 25, name, 9, APAGADO, "middle")


def highlight(d, gpio, x, y, w, h):
    d.add(f'<rect id="SV_pin{gpio}" style="opacity:0;fill:{AMARILLO};fill-opacity:0.28;'
          f'stroke:{AMARILLO};stroke-width:2" x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" '
          f'rx="{h / 2:g}"/>')


def draw_pad(d, x, y, gpio_pad):
    if gpio_pad:
        d.add(f'<circle cx="{x:g}" cy="{y:g}" r="7" fill="{FONDO}" stroke="{AMARILLO}" '
              f'stroke-width="3"/>')
    else:
        d.add(f'<rect x="{x - 6:g}" y="{y - 6:g}" width="12" height="12" rx="2" fill="{FONDO}" '
              f'stroke="{APAGADO}" stroke-width="2.5"/>')


def draw_board(board):
    first, last = board["rows"]
    width = board["width"]
    positions = board["positions"]
    prefix = board.get("gpio_prefix", "GP")
    power = board.get("power", {"left": {}, "right": {}})
    centre = {p & 0xFF: gpio for gpio, p in enumerate(positions) if p & 0x700 == 0x400}
    by_side = {"left": {}, "right": {}}
    for gpio, p in enumerate(positions):
        if p & 0x700 == 0x100:
            by_side["left"][p & 0xFF] = gpio
        elif p & 0x700 == 0x200:
            by_side["right"][p & 0xFF] = gpio

    module_top = board.get("module_top")
    top_extra = 70 if module_top else 0
    board_top = 20
    rows_height = (last - first + 1) * PITCH
    bottom_extra = 64 if centre or board.get("debug") or board["usb"] == "dual" else 40
    board_bottom = MARGIN_TOP + top_extra + rows_height + bottom_extra
    height = board_bottom + (30 if board["usb"] == "dual" else 12)
    total_w = width + 24
    bx = 12
    cx = bx + width / 2
    d = Drawing(total_w, height)
    d.add(f'<rect x="{bx}" y="{board_top}" width="{width}" height="{board_bottom - board_top}" '
          f'rx="10" fill="{SUPERFICIE}" stroke="{BORDE}" stroke-width="3"/>')
    d.add(f'<rect x="{bx + 6}" y="{board_top + 6}" width="{width - 12}" '
          f'height="{board_bottom - board_top - 12}" rx="6" fill="none" stroke="{SILK}" '
          f'stroke-width="1" stroke-dasharray="4,3"/>')
    if board["usb"] != "dual":
        draw_connector(d, board["usb"], cx, board_top, board_bottom)
    if module_top:
        mod_w = width - 40
        mod_h = MARGIN_TOP + top_extra - board_top - 18
        d.add(f'<rect x="{cx - mod_w / 2:g}" y="{board_top + 10}" width="{mod_w:g}" '
              f'height="{mod_h}" rx="3" fill="{SUPERF2}" stroke="{METAL}" '
              f'stroke-width="1.5"/>')
        d.add(f'<path d="M{cx - mod_w / 2 + 12:g},{board_top + 24}h{mod_w - 24:g}v14h-'
              f'{mod_w - 44:g}v14h{mod_w - 44:g}" fill="none" stroke="{SILK}" '
              f'stroke-width="2"/>')
        d.text(cx, board_top + mod_h, module_top, 9, APAGADO, "middle")

    rows_top = MARGIN_TOP + top_extra
    pad_x = {"left": bx + 16, "right": bx + width - 16}
    for side in ("left", "right"):
        for row in range(first, last + 1):
            y = rows_top + (row - first) * PITCH + PITCH / 2
            gpio = by_side[side].get(row)
            x = pad_x[side]
            if gpio is not None:
                label, colour = f"{prefix}{gpio}", TEXTO
            else:
                label, colour = power[side].get(row, ""), APAGADO
            lw = max(len(label), 4) * 6.6 + 30
            if gpio is not None:
                hx = x - 12 if side == "left" else x + 12 - lw
                highlight(d, gpio, hx, y - 11, lw, 22)
            draw_pad(d, x, y, gpio is not None)
            if label:
                tx, anchor = (x + 13, "start") if side == "left" else (x - 13, "end")
                d.text(tx, y + 3.5, label, 10, colour, anchor)

    chip_y = rows_top + rows_height * (0.42 if board.get("module") else 0.5)
    if board["chip"] != "ESP32-S3" or not module_top:
        draw_chip(d, cx, chip_y, board["chip"], 64)
    if board.get("module"):
        draw_module(d, cx, chip_y + 58, board["module"], min(84, width - 112))

    centre_y = board_bottom - 22
    if centre:
        cols = range(1, max(centre) + 1)
        start = cx - (len(cols) - 1) * PITCH * 1.4 / 2
        for i, col in enumerate(cols):
            x = start + i * PITCH * 1.4
            gpio = centre.get(col)
            if gpio is not None:
                highlight(d, gpio, x - 15, centre_y - 30, 30, 42)
                d.text(x, centre_y - 13, f"{prefix}{gpio}", 8, TEXTO, "middle")
            draw_pad(d, x, centre_y, gpio is not None)
    elif board.get("debug"):
        for i in range(3):
            draw_pad(d, cx - PITCH + i * PITCH, centre_y, False)
        d.text(cx, centre_y - 12, "SWD", 8, APAGADO, "middle")
    if board["usb"] == "dual":
        draw_connector(d, "dual", cx, board_top, board_bottom)
    d.text(cx, rows_top + rows_height + (14 if centre or board.get("debug") else 22),
           board["title"], 9, AMARILLO, "middle", "bold")
    return d.svg()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.normpath(os.path.join(here, "..", "..", "boardPics"))
    os.makedirs(out_dir, exist_ok=True)
    for board in BOARDS:
        path = os.path.join(out_dir, board["id"] + ".svg")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(draw_board(board))
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
