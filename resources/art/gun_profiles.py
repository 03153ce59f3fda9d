#!/usr/bin/env python3
"""Draws the two side views of the ZELTA light gun as SVG (standard library only).

The app puts hotspots on fixed pixel positions of these pictures (buttons, trigger, the
accessory connector, the reboot button, the identifier emblem), so every part below is placed
from those positions. Both sides share one drawing, written muzzle-to-the-left; the right
side is mirrored point by point so that its lettering still reads the right way round.

Run from anywhere: writes perfil_izquierda.svg and perfil_derecha.svg next to this script.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Hotspot positions, muzzle-left coordinates (the right side is given mirrored).
LEFT = dict(name="perfil_izquierda.svg", w=794, h=564, mirror=False,
            muzzle=24, btn1=(126, 218, "blue"), btn2=(225, 217, "red"),
            port=(343, 188), reboot=None, trigger=(521, 248), emblem=(641, 172), top=150,
            plug=(330, 500))
RIGHT = dict(name="perfil_derecha.svg", w=897, h=687, mirror=True,
             muzzle=44, btn1=(897 - 748, 231, "blue"), btn2=(897 - 638, 230, "red"),
             port=None, reboot=(897 - 433, 163), trigger=(897 - 294, 252),
             emblem=(897 - 177, 179), top=138, plug=(330, 600))


class Pic:
    def __init__(self, side):
        self.s = side
        self.parts = []

    def x(self, v):
        return self.s["w"] - v if self.s["mirror"] else v

    def path(self, cmds, **attrs):
        out = []
        for letter, *nums in cmds:
            coords = []
            for i, n in enumerate(nums):
                coords.append(f"{self.x(n) if i % 2 == 0 else n:.1f}")
            out.append(letter + " " + " ".join(coords))
        self.add("path", d=" ".join(out), **attrs)

    def add(self, tag, **attrs):
        a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
        self.parts.append(f"<{tag} {a}/>")

    def circle(self, cx, cy, r, **attrs):
        self.add("circle", cx=f"{self.x(cx):.1f}", cy=f"{cy:.1f}", r=r, **attrs)

    def raw(self, text):
        self.parts.append(text)


def defs():
    return """<defs>
  <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#6A645A"/><stop offset="0.18" stop-color="#4F4A42"/>
    <stop offset="0.7" stop-color="#3A3630"/><stop offset="1" stop-color="#2B2824"/>
  </linearGradient>
  <linearGradient id="grip" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#3C3832"/><stop offset="0.5" stop-color="#2E2B26"/>
    <stop offset="1" stop-color="#221F1B"/>
  </linearGradient>
  <radialGradient id="blue" cx="0.38" cy="0.32" r="0.75">
    <stop offset="0" stop-color="#9CC8FF"/><stop offset="0.35" stop-color="#4A8EE8"/>
    <stop offset="1" stop-color="#1B4F9E"/>
  </radialGradient>
  <radialGradient id="red" cx="0.38" cy="0.32" r="0.75">
    <stop offset="0" stop-color="#FFB0A8"/><stop offset="0.35" stop-color="#F0605A"/>
    <stop offset="1" stop-color="#9E241C"/>
  </radialGradient>
  <radialGradient id="lens" cx="0.4" cy="0.4" r="0.7">
    <stop offset="0" stop-color="#5C3A7A"/><stop offset="0.6" stop-color="#1A1222"/>
    <stop offset="1" stop-color="#0C0A0E"/>
  </radialGradient>
</defs>"""


def draw(side):
    p = Pic(side)
    m, top = side["muzzle"], side["top"]
    tx, ty = side["trigger"]
    ex, ey = side["emblem"]
    by = (side["btn1"][1] + side["btn2"][1]) / 2
    bottom = by + 48            # handguard underside
    rtop = ey - 60              # receiver top
    rbot = ty - 26              # receiver underside, the trigger hangs below it
    rear = ex + 128
    gb = side["h"] - (70 if side["h"] < 600 else 150)  # grip bottom
    outline = dict(stroke="#8A8272", stroke_width=3, stroke_linejoin="round")

    # Cable out of the grip to a USB plug lying in the free corner under the barrel.
    plug_x, plug_y = side["plug"]
    cable = [("M", tx + 165, gb - 6),
             ("C", tx + 175, gb + 70, plug_x + 160, plug_y - 6, plug_x + 40, plug_y)]
    p.path(cable, fill="none", stroke="#15130F", stroke_width=16, stroke_linecap="round")
    p.path(cable, fill="none", stroke="#3A352D", stroke_width=4, stroke_linecap="round")
    p.path([("M", plug_x + 46, plug_y - 11), ("L", plug_x + 6, plug_y - 11),
            ("L", plug_x + 6, plug_y + 11), ("L", plug_x + 46, plug_y + 11), ("Z",)],
           fill="#2E2B26", stroke="#8A8272", stroke_width=2.5, stroke_linejoin="round")
    p.path([("M", plug_x + 6, plug_y - 8), ("L", plug_x - 30, plug_y - 8),
            ("L", plug_x - 30, plug_y + 8), ("L", plug_x + 6, plug_y + 8), ("Z",)],
           fill="#B8B2A6", stroke="#6A6254", stroke_width=2)
    p.path([("M", plug_x - 24, plug_y - 3), ("L", plug_x - 16, plug_y - 3)], stroke="#4A443A",
           stroke_width=3)
    p.path([("M", plug_x - 10, plug_y - 3), ("L", plug_x - 2, plug_y - 3)], stroke="#4A443A",
           stroke_width=3)

    # Grip.
    grip = [("M", tx + 40, rbot - 6), ("L", tx + 168, rbot - 6),
            ("C", tx + 190, rbot + 80, tx + 215, gb - 90, tx + 232, gb - 14),
            ("Q", tx + 236, gb, tx + 218, gb), ("L", tx + 122, gb),
            ("Q", tx + 104, gb, tx + 102, gb - 18),
            ("C", tx + 96, gb - 70, tx + 92, gb - 100, tx + 80, rbot + 120),
            ("C", tx + 62, rbot + 100, tx + 78, rbot + 80, tx + 66, rbot + 62),
            ("C", tx + 52, rbot + 44, tx + 60, rbot + 24, tx + 40, rbot - 6), ("Z",)]
    p.raw('<clipPath id="gripclip">')
    p.path(grip)
    p.raw('</clipPath>')
    p.path(grip, fill="url(#grip)")
    p.raw('<g clip-path="url(#gripclip)">')
    for i in range(6):  # rubber grooves
        t = 0.22 + i * 0.11
        ya = rbot + (gb - rbot) * t
        xa = tx + 92 + (ya - rbot) * 0.30
        p.path([("M", xa - 30, ya + 3), ("L", xa + 140, ya - 13)], stroke="#1B1916",
               stroke_width=5)
    p.raw('</g>')
    p.path(grip, fill="none", **outline)

    # Trigger guard and trigger blade.
    p.path([("M", tx - 74, bottom - 8), ("C", tx - 60, ty + 88, tx + 44, ty + 92, tx + 70,
                                          rbot + 40)],
           fill="none", stroke="#2E2B26", stroke_width=14, stroke_linecap="round")
    p.path([("M", tx - 74, bottom - 8), ("C", tx - 60, ty + 88, tx + 44, ty + 92, tx + 70,
                                          rbot + 40)],
           fill="none", stroke="#8A8272", stroke_width=2, stroke_linecap="round", opacity="0.5")
    p.path([("M", tx - 10, rbot - 4), ("C", tx - 18, ty + 8, tx - 10, ty + 40, tx + 20, ty + 54),
            ("Q", tx + 30, ty + 56, tx + 26, ty + 46),
            ("C", tx + 10, ty + 30, tx + 12, ty + 4, tx + 16, rbot - 4), ("Z",)],
           fill="#575147", stroke="#B0A690", stroke_width=2.5,
           stroke_linejoin="round")

    # Body: nose, handguard, receiver with its rear hump.
    p.path([("M", m + 12, by - 38), ("L", m + 36, by - 38), ("L", m + 36, top + 10),
            ("Q", m + 36, top, m + 48, top), ("L", tx - 110, top),
            ("C", tx - 78, top, tx - 78, rtop, tx - 40, rtop), ("L", rear - 22, rtop),
            ("Q", rear, rtop, rear, rtop + 22), ("L", rear, rbot - 34),
            ("Q", rear, rbot - 6, rear - 28, rbot - 6), ("L", tx + 40, rbot - 6),
            ("L", tx - 30, rbot), ("C", tx - 60, rbot, tx - 68, bottom, tx - 96, bottom),
            ("L", m + 48, bottom), ("Q", m + 36, bottom, m + 36, bottom - 12),
            ("L", m + 36, by + 24), ("L", m + 12, by + 24), ("Q", m, by + 24, m, by + 12),
            ("L", m, by - 26), ("Q", m, by - 38, m + 12, by - 38), ("Z",)],
           fill="url(#body)", **outline)
    # Seam between handguard and receiver, top highlight, underside shadow.
    p.path([("M", tx - 96, top + 4), ("C", tx - 70, top + 40, tx - 80, bottom - 30, tx - 96,
                                       bottom - 2)],
           fill="none", stroke="#24211D", stroke_width=3)
    p.path([("M", m + 50, top + 3), ("L", tx - 112, top + 3),
            ("C", tx - 80, top + 3, tx - 80, rtop + 3, tx - 40, rtop + 3), ("L", rear - 24, rtop + 3)],
           fill="none", stroke="#B8AE98", stroke_width=2, opacity="0.55")
    # Yellow brand stripe along the handguard.
    stripe_end = min(tx - 120, side["reboot"][0] - 32) if side["reboot"] else tx - 120
    p.path([("M", m + 56, top + 20), ("L", stripe_end, top + 20)], stroke="#E8B008",
           stroke_width=5, stroke_linecap="round")
    # IR camera window at the muzzle.
    p.path([("M", m + 2, by - 26), ("L", m + 8, by - 26), ("L", m + 8, by + 12), ("L", m + 2, by + 12)],
           fill="url(#lens)", stroke="#5C5446", stroke_width=1.5)

    # Sights: front post (guión) and rear notch (alza).
    p.path([("M", m + 54, top), ("L", m + 58, top - 20), ("L", m + 70, top - 20), ("L", m + 72, top)],
           fill="#3A3630", **outline)
    p.path([("M", rear - 70, rtop), ("L", rear - 66, rtop - 22), ("L", rear - 52, rtop - 22),
            ("L", rear - 50, rtop - 10), ("L", rear - 38, rtop - 10), ("L", rear - 36, rtop - 22),
            ("L", rear - 22, rtop - 22), ("L", rear - 18, rtop)],
           fill="#3A3630", **outline)

    # Receiver details: screws and the grip's top plate.
    for sx, sy in ((tx - 20, rtop + 18), (rear - 26, rtop + 20), (rear - 26, rbot - 26)):
        p.circle(sx, sy, 4.5, fill="#24211D", stroke="#8A8272", stroke_width=1.5)

    # Buttons on the handguard: a dark bezel and a coloured cap.
    for bx, byy, colour in (side["btn1"], side["btn2"]):
        p.circle(bx, byy, 29, fill="#1A1815", stroke="#6A6254", stroke_width=2.5)
        p.circle(bx, byy, 21, fill=f"url(#{colour})", stroke="#0E0D0B", stroke_width=1.5)

    if side["port"]:  # accessory (Nunchuk) connector
        cx, cy = side["port"]
        p.raw(f'<rect x="{p.x(cx) - 26:.1f}" y="{cy - 17}" width="52" height="34" rx="8" '
              'fill="#141210" stroke="#A89E88" stroke-width="2.5"/>')
        p.raw(f'<rect x="{p.x(cx) - 17:.1f}" y="{cy - 8}" width="34" height="16" rx="3" '
              'fill="#2E2B26" stroke="#5C5446" stroke-width="1.5"/>')
        for dx in (-9, 0, 9):
            p.raw(f'<rect x="{p.x(cx) + dx - 2:.1f}" y="{cy - 4}" width="4" height="8" '
                  'fill="#C8A24A"/>')
    if side["reboot"]:  # small reboot button with a turning arrow round it
        rx, ry = side["reboot"]
        p.circle(rx, ry, 12, fill="#1A1815", stroke="#A89E88", stroke_width=2.5)
        p.circle(rx, ry, 6, fill="#6E6858")
        sweep = 0 if side["mirror"] else 1
        p.raw(f'<path d="M {p.x(rx) + 13:.1f} {ry - 14:.1f} A 19 19 0 1 {sweep} '
              f'{p.x(rx) + 19:.1f} {ry + 2:.1f}" fill="none" stroke="#8F8774" '
              'stroke-width="2.5" stroke-linecap="round"/>')

    # Identifier emblem: a hexagonal badge with a Z.
    import math
    hexpts = " ".join(f"{p.x(ex) + 30 * math.cos(math.radians(a)):.1f},"
                      f"{ey + 30 * math.sin(math.radians(a)):.1f}" for a in range(30, 390, 60))
    p.raw(f'<polygon points="{hexpts}" fill="#1E1C19" stroke="#E8B008" stroke-width="4" '
          'stroke-linejoin="round"/>')
    zx = p.x(ex)
    p.raw(f'<path d="M {zx - 11:.1f} {ey - 12} L {zx + 11:.1f} {ey - 12} L {zx - 11:.1f} '
          f'{ey + 12} L {zx + 11:.1f} {ey + 12}" fill="none" stroke="#E8B008" stroke-width="5" '
          'stroke-linecap="round" stroke-linejoin="round"/>')

    w, h = side["w"], side["h"]
    body = "\n  ".join(x for x in p.parts if x)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{defs()}\n  {body}\n</svg>\n')


if __name__ == "__main__":
    for side in (LEFT, RIGHT):
        with open(os.path.join(HERE, side["name"]), "w", encoding="utf-8") as f:
            f.write(draw(side))
