#!/usr/bin/python3
"""Draws the game's pictures and sounds into assets/: maps, barriers, containers, item icons,
skeleton parts, interface pieces, effect sprites, sound effects and two music loops.

One flat top-down look at 100 pixels per world unit; palette PNGs and mono 22 kHz WAV keep the
folder small. Deterministic: every random choice comes from a seeded generator.

    /usr/bin/python3 tools/gen_art.py [--only maps,items,...]
"""
import argparse
import array
import hashlib
import json
import math
import os
import random
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
PPU = 100
SEED = 20260117
OUTLINE = (28, 30, 36, 255)
QUALITY = {1: (175, 175, 175), 2: (118, 188, 83), 3: (36, 148, 191), 4: (136, 96, 219),
           5: (219, 136, 96), 6: (218, 69, 78), 7: (232, 190, 60)}
QUALITY_NAMES = ["灰", "绿", "蓝", "紫", "橙", "红"]
written = {"png": 0, "wav": 0}


def rng_for(name):
    return random.Random(int(hashlib.md5((str(SEED) + name).encode()).hexdigest()[:12], 16))


def table(name):
    with open(os.path.join(ROOT, "DataConfig", name + "_list.json"), encoding="utf-8") as f:
        return json.load(f)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + ((c[3],) if len(c) > 3 else (255,))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3)) + (255,)


def save(img, path, colors=96):
    full = os.path.join(ROOT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if img.mode == "RGBA":
        q = img.quantize(colors=colors, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    else:
        q = img.convert("RGB").quantize(colors=colors, method=Image.Quantize.MEDIANCUT,
                                        dither=Image.Dither.NONE)
    q.save(full, optimize=True)
    written["png"] += 1


class Pen:
    """Draws in box coordinates (0..1 across, 0..1 down) at a supersampled size, then shrinks."""

    def __init__(self, w, h, ss=3, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), bg)
        self.d = ImageDraw.Draw(self.img)
        self.lw = max(1, int(round(ss * max(1.5, min(w, h) / 40))))

    def p(self, x, y):
        return (x * self.w * self.ss, y * self.h * self.ss)

    def poly(self, pts, fill, outline=True):
        self.d.polygon([self.p(x, y) for x, y in pts], fill=fill,
                       outline=OUTLINE if outline else None, width=self.lw if outline else 1)

    def rect(self, x0, y0, x1, y1, fill, r=0.0, outline=True):
        box = [self.p(x0, y0), self.p(x1, y1)]
        rad = r * min(self.w, self.h) * self.ss
        self.d.rounded_rectangle(box, radius=rad, fill=fill, outline=OUTLINE if outline else None,
                                 width=self.lw if outline else 0)

    def frame(self, x0, y0, x1, y1, color, r=0.0, width=1.0):
        """An outline only: filling with a transparent colour would erase what is below."""
        rad = r * min(self.w, self.h) * self.ss
        self.d.rounded_rectangle([self.p(x0, y0), self.p(x1, y1)], radius=rad, outline=color,
                                 width=max(1, int(self.lw * width)))

    def ellipse(self, x0, y0, x1, y1, fill, outline=True):
        self.d.ellipse([self.p(x0, y0), self.p(x1, y1)], fill=fill,
                       outline=OUTLINE if outline else None, width=self.lw if outline else 0)

    def line(self, pts, fill, width=1.0):
        self.d.line([self.p(x, y) for x, y in pts], fill=fill, width=max(1, int(self.lw * width)),
                    joint="curve")

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


# ---------------------------------------------------------------- maps
MAP_THEMES = {
    "废弃街道": dict(base=(92, 94, 98), kind="street"),
    "仓库大厅": dict(base=(128, 122, 108), kind="warehouse"),
    "木屋营地": dict(base=(96, 128, 70), kind="camp"),
    "办公楼层": dict(base=(118, 112, 124), kind="office"),
    "城郊入口": dict(base=(110, 136, 78), kind="suburb"),
    "地下车库": dict(base=(84, 88, 92), kind="garage"),
    "林间小道": dict(base=(70, 112, 62), kind="forest"),
    "实验室": dict(base=(196, 204, 206), kind="lab"),
    "港口码头": dict(base=(120, 110, 92), kind="harbour"),
    "据点": dict(base=(104, 108, 100), kind="hub"),
    "训练室": dict(base=(120, 126, 130), kind="training"),
}
MAP_W, MAP_H = 40, 16  # world units: x -20..20, y -8..8


def speckle(d, w, h, color, count, r, size):
    for _ in range(count):
        x, y = r.uniform(0, w), r.uniform(0, h)
        s = r.uniform(size * 0.4, size)
        d.ellipse([x - s, y - s * 0.7, x + s, y + s * 0.7], fill=color)


def draw_map(name):
    theme = MAP_THEMES[name]
    r = rng_for("map" + name)
    w, h = MAP_W * PPU, MAP_H * PPU
    base = theme["base"]
    img = Image.new("RGB", (w, h), base)
    d = ImageDraw.Draw(img)
    kind = theme["kind"]
    u = PPU
    if kind in ("street", "suburb"):
        speckle(d, w, h, shade(base, 0.93)[:3], 900, r, 30)
        road_top, road_bot = int(h * 0.36), int(h * 0.72)
        road = (70, 72, 76) if kind == "street" else (96, 90, 80)
        d.rectangle([0, road_top, w, road_bot], fill=road)
        speckle(d, w, road_bot - road_top, shade(road, 0.9)[:3], 0, r, 10)
        for x in range(0, w, 3 * u):
            y = (road_top + road_bot) // 2
            d.rectangle([x + 20, y - 6, x + 20 + int(1.4 * u), y + 6], fill=(220, 200, 90))
        side = (150, 148, 140) if kind == "street" else (130, 150, 90)
        d.rectangle([0, road_top - int(0.5 * u), w, road_top], fill=side)
        d.rectangle([0, road_bot, w, road_bot + int(0.5 * u)], fill=side)
        for x in range(0, w, u):
            d.line([x, road_top - int(0.5 * u), x, road_top], fill=shade(side, 0.8)[:3], width=3)
            d.line([x, road_bot, x, road_bot + int(0.5 * u)], fill=shade(side, 0.8)[:3], width=3)
        for _ in range(26):
            x, y = r.uniform(0, w), r.uniform(road_top, road_bot)
            d.ellipse([x - 60, y - 30, x + 60, y + 30], fill=shade(road, 0.85)[:3])
        if kind == "suburb":
            for _ in range(60):
                x, y = r.uniform(0, w), r.choice([r.uniform(0, road_top - 80), r.uniform(road_bot + 80, h)])
                s = r.uniform(25, 60)
                d.ellipse([x - s, y - s, x + s, y + s], fill=(72, 110, 52))
    elif kind in ("warehouse", "garage", "training"):
        tile = 2 * u
        for x in range(0, w, tile):
            for y in range(0, h, tile):
                k = 0.96 + 0.06 * r.random()
                d.rectangle([x, y, x + tile, y + tile], fill=shade(base, k)[:3], outline=shade(base, 0.82)[:3],
                            width=4)
        if kind == "warehouse":
            d.rectangle([0, int(h * 0.47), w, int(h * 0.47) + 16], fill=(214, 180, 60))
            for x in range(0, w, 5 * u):
                d.rectangle([x + u, int(0.4 * u), x + 3 * u, int(1.6 * u)], fill=(150, 110, 70), outline=OUTLINE[:3],
                            width=6)
        if kind == "garage":
            for x in range(0, w, int(2.6 * u)):
                d.rectangle([x, int(h * 0.08), x + 10, int(h * 0.3)], fill=(230, 230, 230))
                d.rectangle([x, int(h * 0.78), x + 10, int(h * 0.96)], fill=(230, 230, 230))
            for x in range(u, w, 8 * u):
                d.ellipse([x, int(h * 0.5), x + 70, int(h * 0.5) + 70], fill=(60, 62, 66))
            speckle(d, w, h, (70, 72, 78), 50, r, 60)
        if kind == "training":
            for x in range(2 * u, w, 6 * u):
                d.rectangle([x, int(h * 0.2), x + int(0.2 * u), int(h * 0.8)], fill=(210, 190, 80))
            for x in range(4 * u, w, 6 * u):
                d.ellipse([x, int(h * 0.1), x + int(1.2 * u), int(h * 0.1) + int(1.2 * u)], fill=(210, 70, 70))
                d.ellipse([x + 30, int(h * 0.1) + 30, x + int(1.2 * u) - 30, int(h * 0.1) + int(1.2 * u) - 30],
                          fill=(240, 240, 240))
    elif kind == "office":
        tile = u
        for x in range(0, w, tile):
            for y in range(0, h, tile):
                k = 0.95 + 0.05 * ((x // tile + y // tile) % 2)
                d.rectangle([x, y, x + tile, y + tile], fill=shade(base, k)[:3])
        for x in range(2 * u, w - 2 * u, 7 * u):
            for y in (int(1 * u), int(11.5 * u)):
                d.rectangle([x, y, x + int(3 * u), y + int(1.4 * u)], fill=(150, 120, 90), outline=OUTLINE[:3], width=6)
                d.rectangle([x + 40, y + 30, x + 140, y + 90], fill=(50, 60, 70))
    elif kind in ("camp", "forest"):
        speckle(d, w, h, shade(base, 1.08)[:3], 1600, r, 26)
        speckle(d, w, h, shade(base, 0.9)[:3], 1200, r, 20)
        path = (150, 124, 86)
        pts = [(x, h * 0.55 + math.sin(x / 500.0 + r.random()) * 120) for x in range(-100, w + 200, 100)]
        d.line(pts, fill=path, width=int(2.6 * u), joint="curve")
        if kind == "camp":
            for x in range(3 * u, w, 11 * u):
                y = int(1.2 * u)
                d.rectangle([x, y, x + 4 * u, y + int(2.2 * u)], fill=(132, 92, 58), outline=OUTLINE[:3], width=8)
                for yy in range(y, y + int(2.2 * u), 28):
                    d.line([x, yy, x + 4 * u, yy], fill=(112, 78, 48), width=4)
            for x in range(8 * u, w, 13 * u):
                d.ellipse([x, int(h * 0.8), x + 90, int(h * 0.8) + 90], fill=(90, 80, 70))
                d.ellipse([x + 25, int(h * 0.8) + 25, x + 65, int(h * 0.8) + 65], fill=(230, 130, 40))
        else:
            for _ in range(70):
                x = r.uniform(0, w)
                y = r.choice([r.uniform(0, h * 0.35), r.uniform(h * 0.8, h)])
                s = r.uniform(60, 120)
                d.ellipse([x - s, y - s, x + s, y + s], fill=(44, 84, 46))
                d.ellipse([x - s * 0.6, y - s * 0.7, x + s * 0.4, y + s * 0.2], fill=(60, 104, 58))
    elif kind == "lab":
        tile = u
        for x in range(0, w, tile):
            for y in range(0, h, tile):
                d.rectangle([x, y, x + tile, y + tile], fill=base, outline=(170, 178, 182), width=3)
        for x in range(2 * u, w, 9 * u):
            d.rectangle([x, int(0.8 * u), x + 4 * u, int(2 * u)], fill=(230, 236, 240), outline=OUTLINE[:3], width=6)
            for i in range(4):
                d.ellipse([x + 30 + i * 90, int(1.1 * u), x + 80 + i * 90, int(1.6 * u)],
                          fill=[(90, 200, 220), (120, 220, 120), (230, 120, 200), (240, 200, 80)][i])
        d.rectangle([0, int(h * 0.5) - 10, w, int(h * 0.5) + 10], fill=(90, 180, 200))
    elif kind == "harbour":
        water_top = int(h * 0.78)
        d.rectangle([0, water_top, w, h], fill=(46, 98, 140))
        for x in range(0, w, 60):
            for y in range(water_top + 20, h, 50):
                d.arc([x, y, x + 50, y + 20], 200, 340, fill=(90, 140, 180), width=4)
        for y in range(0, water_top, 40):
            d.line([0, y, w, y], fill=shade(base, 0.86)[:3], width=4)
        for x in range(0, w, 320):
            d.line([x, 0, x, water_top], fill=shade(base, 0.8)[:3], width=4)
        colours = [(180, 70, 60), (60, 110, 160), (70, 140, 90), (200, 150, 60)]
        for i, x in enumerate(range(u, w, 9 * u)):
            d.rectangle([x, int(0.5 * u), x + 5 * u, int(2.4 * u)], fill=colours[i % 4], outline=OUTLINE[:3], width=8)
            for xx in range(x, x + 5 * u, 36):
                d.line([xx, int(0.5 * u), xx, int(2.4 * u)], fill=shade(colours[i % 4], 0.8)[:3], width=5)
        for x in range(2 * u, w, 6 * u):
            d.ellipse([x, water_top - 40, x + 60, water_top + 20], fill=(60, 60, 64))
    elif kind == "hub":
        draw_hub_floor(d, w, h, base, r)
    # Soft light in the middle and darker edges so the play area reads first.
    vignette = Image.new("L", (w // 20, h // 20), 0)
    vd = ImageDraw.Draw(vignette)
    vd.ellipse([-w // 80, -h // 60, w // 20 + w // 80, h // 20 + h // 60], fill=60)
    vignette = vignette.filter(ImageFilter.GaussianBlur(12)).resize((w, h))
    dark = Image.new("RGB", (w, h), shade(base, 0.55)[:3])
    img = Image.composite(img, dark, vignette.point(lambda v: 195 + v))
    save(img, "Map/" + name, colors=48)


def draw_hub_floor(d, w, h, base, r):
    """The base's concrete floor: staggered slabs of slightly different tone (never a regular
    two-tone grid, which reads as a missing picture), a painted walkway along the middle, steel pads
    under the two rows of facilities and a few worn patches."""
    u = PPU
    slab_w, slab_h = 4 * u, 2 * u
    for row, y in enumerate(range(0, h, slab_h)):
        for x in range(-(row % 2) * slab_w // 2, w, slab_w):
            k = 0.96 + 0.07 * r.random()
            d.rectangle([x, y, x + slab_w, y + slab_h], fill=shade(base, k)[:3])
            d.line([x, y, x + slab_w, y], fill=shade(base, 0.8)[:3], width=3)
            d.line([x, y, x, y + slab_h], fill=shade(base, 0.8)[:3], width=3)
    speckle(d, w, h, shade(base, 1.1)[:3], 2600, r, 5)
    speckle(d, w, h, shade(base, 0.88)[:3], 2600, r, 5)
    for _ in range(10):
        x, y, s = r.uniform(0, w), r.uniform(0, h), r.uniform(60, 160)
        d.ellipse([x - s, y - s * 0.6, x + s, y + s * 0.6], fill=shade(base, 0.95)[:3])
    # Walkway between the rows: darker, yellow edges, arrows towards the training room on the right.
    top, bottom = int(h * 0.47), int(h * 0.6)
    d.rectangle([0, top, w, bottom], fill=shade(base, 0.78)[:3])
    for y in (top, bottom - 14):
        d.rectangle([0, y, w, y + 14], fill=(214, 180, 60))
    mid = (top + bottom) // 2
    for x in range(2 * u, w - u, 4 * u):
        for dx in (0, 40):
            d.line([x + dx, mid - 34, x + dx + 36, mid, x + dx, mid + 34], fill=(226, 226, 214), width=12)
    # Steel pads under the facilities (x -14 .. 14 step 7 in the world), hazard marks at the corners.
    for cx in range(6 * u, w - 5 * u, 7 * u):
        for cy in (int(3.9 * u), int(13.6 * u)):
            x0, y0, x1, y1 = cx - int(1.9 * u), cy - int(1.5 * u), cx + int(1.9 * u), cy + int(1.5 * u)
            d.rectangle([x0, y0, x1, y1], fill=(86, 90, 94), outline=(56, 58, 62), width=8)
            for gx in range(x0 + 30, x1 - 20, 40):
                d.line([gx, y0 + 20, gx, y1 - 20], fill=(74, 78, 82), width=4)
            for (hx, hy, sx, sy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
                for i in range(3):
                    a = 18 + i * 34
                    d.line([hx + sx * a, hy, hx, hy + sy * a], fill=(226, 190, 50) if i % 2 == 0 else (40, 40, 40),
                           width=14)


def draw_outer_wall(name, base):
    w, h = MAP_W * PPU, MAP_H * PPU
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    t = int(0.7 * PPU)
    wall = shade(base, 0.6)
    top = shade(base, 0.8)
    for box in ([0, 0, w, t], [0, h - t, w, h], [0, 0, t, h], [w - t, 0, w, h]):
        d.rectangle(box, fill=wall)
    d.rectangle([t, t, w - t, t + 14], fill=(0, 0, 0, 90))
    d.rectangle([t - 10, t - 10, w - t + 10, t], fill=top)
    for x in range(0, w, PPU):
        d.line([x, 0, x, t - 12], fill=shade(wall, 0.8), width=4)
        d.line([x, h - t, x, h], fill=shade(wall, 0.8), width=4)
    d.rectangle([0, 0, w - 1, h - 1], outline=OUTLINE, width=6)
    d.rectangle([t, t, w - t, h - t], outline=OUTLINE, width=6)
    save(img, "Map/" + name, colors=16)


# ---------------------------------------------------------------- barriers and containers
def barrier_art(pen, name, r):
    if name == "金属矮柜子":
        pen.rect(0.05, 0.15, 0.95, 0.95, (120, 130, 140, 255), 0.05)
        for y in (0.35, 0.6):
            pen.line([(0.08, y), (0.92, y)], OUTLINE)
            pen.rect(0.42, y - 0.12, 0.58, y - 0.06, (200, 200, 200, 255), 0.02)
    elif name == "木制矮柜子":
        pen.rect(0.05, 0.15, 0.95, 0.95, (150, 104, 64, 255), 0.05)
        pen.line([(0.5, 0.2), (0.5, 0.9)], OUTLINE)
        for x in (0.42, 0.58):
            pen.ellipse(x - 0.03, 0.5, x + 0.03, 0.56, (220, 190, 100, 255))
    elif name == "小冰箱":
        pen.rect(0.18, 0.05, 0.82, 0.95, (220, 228, 232, 255), 0.08)
        pen.line([(0.2, 0.4), (0.8, 0.4)], OUTLINE)
        pen.rect(0.7, 0.15, 0.74, 0.32, (120, 130, 140, 255))
    elif name == "桌子":
        pen.rect(0.02, 0.2, 0.98, 0.8, (170, 124, 80, 255), 0.05)
        pen.rect(0.15, 0.3, 0.4, 0.5, (230, 230, 220, 255), 0.02)
        pen.ellipse(0.6, 0.35, 0.72, 0.5, (90, 160, 200, 255))
    elif name == "金属垃圾桶":
        pen.ellipse(0.15, 0.1, 0.85, 0.9, (110, 124, 110, 255))
        pen.ellipse(0.25, 0.2, 0.75, 0.8, (86, 96, 86, 255))
        pen.rect(0.42, 0.42, 0.58, 0.58, (160, 170, 160, 255), 0.1)
    elif name == "轮胎":
        pen.ellipse(0.1, 0.1, 0.9, 0.9, (48, 48, 52, 255))
        pen.ellipse(0.32, 0.32, 0.68, 0.68, (120, 120, 120, 255))
        for i in range(12):
            a = i * math.pi / 6
            pen.line([(0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a)),
                      (0.5 + 0.38 * math.cos(a), 0.5 + 0.38 * math.sin(a))], (80, 80, 84, 255))
    elif name == "木箱子":
        pen.rect(0.1, 0.1, 0.9, 0.9, (176, 128, 76, 255), 0.03)
        pen.rect(0.18, 0.18, 0.82, 0.82, (196, 148, 92, 255), 0.02)
        pen.line([(0.18, 0.18), (0.82, 0.82)], (120, 82, 48, 255), 1.5)
        pen.line([(0.82, 0.18), (0.18, 0.82)], (120, 82, 48, 255), 1.5)
    elif name == "沙袋堆":
        for i, (x, y) in enumerate([(0.05, 0.55), (0.35, 0.55), (0.65, 0.55), (0.2, 0.25), (0.5, 0.25)]):
            pen.rect(x, y, x + 0.32, y + 0.32, (176, 160, 116, 255) if i % 2 else (160, 146, 104, 255), 0.3)


def draw_barrier(name, damaged):
    r = rng_for("barrier" + name)
    pen = Pen(120, 110)
    pen.ellipse(0.05, 0.75, 0.95, 1.0, (0, 0, 0, 70), outline=False)
    barrier_art(pen, name, r)
    if damaged:
        rr = rng_for("crack" + name)
        for _ in range(3):
            x, y = rr.uniform(0.25, 0.75), rr.uniform(0.25, 0.75)
            pts = [(x, y)]
            for _ in range(4):
                x, y = x + rr.uniform(-0.15, 0.15), y + rr.uniform(-0.15, 0.15)
                pts.append((x, y))
            pen.line(pts, OUTLINE, 1.2)
        for _ in range(5):
            x, y = rr.uniform(0.1, 0.9), rr.uniform(0.8, 0.98)
            pen.ellipse(x - 0.04, y - 0.03, x + 0.04, y + 0.03, (90, 84, 76, 255), outline=False)
    img = pen.done()
    if damaged:  # scorched: darker, same outline
        alpha = img.getchannel("A")
        img = Image.blend(img, Image.new("RGBA", img.size, (50, 40, 30, 255)), 0.25)
        img.putalpha(alpha)
    save(img, "Sprites/障碍物/" + name + ("_损坏" if damaged else ""))


CONTAINER_LOOK = {
    "抽屉柜": ((140, 110, 80), "drawers"), "工具箱": ((200, 60, 50), "toolbox"),
    "电脑机箱": ((60, 64, 72), "pc"), "医疗柜": ((230, 236, 236), "medical"),
    "冰箱": ((210, 220, 226), "fridge"), "服务器机柜": ((44, 48, 56), "server"),
    "衣柜": ((160, 120, 84), "wardrobe"), "武器箱": ((84, 100, 64), "weapon"),
    "弹药箱": ((96, 110, 60), "ammo"), "收藏柜": ((120, 70, 60), "display"),
    "行李箱": ((70, 90, 130), "suitcase"), "快递箱": ((196, 156, 100), "parcel"),
    "保险箱": ((90, 96, 104), "safe"), "死亡箱子": ((110, 80, 60), "lootbox"),
}


def container_art(pen, template, q):
    base, kind = CONTAINER_LOOK.get(template, ((130, 120, 110), "crate"))
    qc = QUALITY[q] + (255,)
    b = base + (255,)
    pen.ellipse(0.06, 0.8, 0.94, 1.0, (0, 0, 0, 70), outline=False)
    if kind in ("drawers", "wardrobe", "fridge", "medical", "server", "display", "safe", "pc"):
        tall = kind in ("wardrobe", "fridge", "server", "display", "pc")
        x0, x1 = (0.2, 0.8) if tall else (0.08, 0.92)
        pen.rect(x0, 0.05 if tall else 0.2, x1, 0.92, b, 0.05)
        pen.rect(x0, 0.05 if tall else 0.2, x1, 0.16 if tall else 0.3, qc, 0.03)
        if kind == "drawers":
            for y in (0.42, 0.62, 0.82):
                pen.line([(0.1, y), (0.9, y)], OUTLINE)
                pen.rect(0.42, y - 0.12, 0.58, y - 0.07, (220, 200, 140, 255))
        elif kind == "wardrobe":
            pen.line([(0.5, 0.16), (0.5, 0.92)], OUTLINE)
            pen.rect(0.45, 0.45, 0.48, 0.6, (220, 200, 140, 255))
            pen.rect(0.52, 0.45, 0.55, 0.6, (220, 200, 140, 255))
        elif kind in ("fridge", "medical"):
            pen.line([(0.2, 0.45), (0.8, 0.45)], OUTLINE)
            if kind == "medical":
                pen.rect(0.43, 0.55, 0.57, 0.8, (210, 50, 50, 255), outline=False)
                pen.rect(0.37, 0.61, 0.63, 0.74, (210, 50, 50, 255), outline=False)
        elif kind in ("server", "pc"):
            for i in range(5 if kind == "server" else 3):
                y = 0.24 + i * 0.13
                pen.rect(0.26, y, 0.74, y + 0.08, (70, 76, 86, 255), outline=False)
                pen.ellipse(0.64, y + 0.02, 0.69, y + 0.06, (80, 220, 120, 255), outline=False)
        elif kind == "display":
            pen.rect(0.26, 0.22, 0.74, 0.86, (170, 210, 230, 200), 0.02)
            pen.ellipse(0.4, 0.45, 0.6, 0.65, qc)
        elif kind == "safe":
            pen.ellipse(0.35, 0.42, 0.65, 0.72, (170, 176, 184, 255))
            pen.line([(0.5, 0.46), (0.5, 0.68)], OUTLINE)
    elif kind in ("toolbox", "weapon", "ammo", "suitcase", "lootbox", "crate"):
        long = kind in ("weapon", "suitcase")
        pen.rect(0.05, 0.3 if long else 0.25, 0.95, 0.9, b, 0.06)
        pen.rect(0.05, 0.3 if long else 0.25, 0.95, 0.45, shade(b, 0.85), 0.06)
        pen.rect(0.05, 0.55, 0.95, 0.63, qc, outline=False)
        pen.rect(0.4, 0.18 if not long else 0.22, 0.6, 0.3, shade(b, 0.7), 0.02)
        if kind == "ammo":
            pen.rect(0.2, 0.68, 0.36, 0.84, (230, 200, 80, 255), 0.1)
        if kind == "lootbox":
            pen.line([(0.3, 0.7), (0.7, 0.85)], OUTLINE)
            pen.line([(0.7, 0.7), (0.3, 0.85)], OUTLINE)
    elif kind == "parcel":
        pen.rect(0.1, 0.2, 0.9, 0.9, b, 0.02)
        pen.rect(0.44, 0.2, 0.56, 0.9, (230, 220, 200, 255), outline=False)
        pen.rect(0.1, 0.2, 0.9, 0.3, qc, outline=False)
        pen.frame(0.1, 0.2, 0.9, 0.9, OUTLINE, 0.02)
    # A rim in the quality colour so quality reads from afar.
    pen.frame(0.01, 0.01, 0.99, 0.99, qc[:3] + (150,), 0.1)


def draw_container(template, q):
    pen = Pen(110, 110)
    container_art(pen, template, q)
    save(pen.done(), "Sprites/容器/%s/%s" % (template, QUALITY_NAMES[q - 1]))


# ---------------------------------------------------------------- item icons
def gun_shape(pen, kind, body, accent, x0=0.04, x1=0.96, y0=0.2, y1=0.8):
    """A side view pointing right inside the box."""
    W, H = x1 - x0, y1 - y0
    X = lambda t: x0 + W * t
    Y = lambda t: y0 + H * t
    if kind == "手枪":
        pen.poly([(X(0.1), Y(0.2)), (X(0.95), Y(0.2)), (X(0.95), Y(0.45)), (X(0.45), Y(0.45)),
                  (X(0.4), Y(0.95)), (X(0.15), Y(0.95)), (X(0.22), Y(0.45)), (X(0.1), Y(0.45))], body)
        pen.rect(X(0.6), Y(0.1), X(0.9), Y(0.2), accent, outline=False)
        return
    stock = kind != "冲锋枪"
    long = 1.0 if kind in ("步枪", "狙击枪") else 0.8
    pen.rect(X(0.22), Y(0.3), X(0.22 + 0.55 * long), Y(0.55), body)
    pen.rect(X(0.22 + 0.55 * long), Y(0.37), X(1.0), Y(0.47), shade(body, 0.8))
    pen.poly([(X(0.3), Y(0.55)), (X(0.42), Y(0.55)), (X(0.38), Y(0.95)), (X(0.28), Y(0.95))], shade(body, 0.85))
    mag = [(X(0.48), Y(0.55)), (X(0.58), Y(0.55)), (X(0.62), Y(0.9)), (X(0.52), Y(0.92))]
    if kind != "狙击枪":
        pen.poly(mag, accent)
    if stock:
        pen.poly([(X(0.0), Y(0.3)), (X(0.22), Y(0.33)), (X(0.22), Y(0.55)), (X(0.0), Y(0.75))], shade(body, 0.9))
    if kind == "狙击枪":
        pen.rect(X(0.35), Y(0.08), X(0.7), Y(0.26), shade(accent, 0.9), 0.3)
    else:
        pen.rect(X(0.45), Y(0.18), X(0.6), Y(0.3), shade(body, 0.7), outline=False)


def icon_generic(pen, kind, c, r):
    """Shapes for ordinary loot, chosen by a keyword of the name (kind) or the category."""
    a = c + (255,)
    dk = shade(a, 0.7)
    lt = shade(a, 1.25)
    if kind == "screw":
        pen.rect(0.42, 0.3, 0.58, 0.85, (180, 180, 190, 255))
        pen.rect(0.3, 0.18, 0.7, 0.32, (200, 200, 210, 255), 0.2)
        for y in (0.42, 0.55, 0.68, 0.8):
            pen.line([(0.42, y), (0.58, y - 0.05)], OUTLINE)
    elif kind == "tape":
        pen.ellipse(0.15, 0.15, 0.85, 0.85, (150, 150, 160, 255))
        pen.ellipse(0.35, 0.35, 0.65, 0.65, (220, 210, 190, 255))
    elif kind == "wire":
        for i in range(4):
            s = 0.1 + i * 0.05
            pen.d.ellipse([pen.p(s, s), pen.p(1 - s, 1 - s)], outline=a, width=pen.lw * 2)
    elif kind == "wrench":
        pen.line([(0.25, 0.75), (0.7, 0.3)], (170, 176, 186, 255), 4)
        pen.ellipse(0.58, 0.12, 0.9, 0.44, (170, 176, 186, 255))
        pen.rect(0.7, 0.18, 0.8, 0.3, (0, 0, 0, 0), outline=False)
    elif kind == "hammer":
        pen.line([(0.3, 0.85), (0.6, 0.35)], (150, 100, 60, 255), 3)
        pen.rect(0.4, 0.12, 0.85, 0.35, (150, 156, 166, 255), 0.05)
    elif kind == "drill":
        pen.rect(0.15, 0.25, 0.7, 0.5, a, 0.1)
        pen.rect(0.3, 0.5, 0.45, 0.85, dk, 0.05)
        pen.rect(0.7, 0.33, 0.92, 0.42, (190, 190, 200, 255))
    elif kind == "chip":
        pen.rect(0.2, 0.2, 0.8, 0.8, (40, 44, 50, 255), 0.05)
        pen.rect(0.32, 0.32, 0.68, 0.68, a, 0.03)
        for i in range(5):
            t = 0.26 + i * 0.12
            for (x0, y0, x1, y1) in ((t, 0.08, t + 0.04, 0.2), (t, 0.8, t + 0.04, 0.92),
                                     (0.08, t, 0.2, t + 0.04), (0.8, t, 0.92, t + 0.04)):
                pen.rect(x0, y0, x1, y1, (210, 190, 90, 255), outline=False)
    elif kind == "board":
        pen.rect(0.1, 0.2, 0.9, 0.8, (40, 120, 70, 255), 0.04)
        pen.rect(0.2, 0.3, 0.45, 0.55, (40, 44, 50, 255))
        pen.rect(0.55, 0.3, 0.8, 0.45, a)
        pen.line([(0.2, 0.7), (0.8, 0.7)], (210, 190, 90, 255))
    elif kind == "phone":
        pen.rect(0.3, 0.1, 0.7, 0.9, (40, 44, 50, 255), 0.12)
        pen.rect(0.35, 0.18, 0.65, 0.78, lt, 0.03)
    elif kind == "gold":
        pen.poly([(0.15, 0.75), (0.3, 0.4), (0.7, 0.4), (0.85, 0.75)], (232, 190, 60, 255))
        pen.poly([(0.3, 0.4), (0.7, 0.4), (0.62, 0.5), (0.38, 0.5)], (250, 220, 110, 255), outline=False)
    elif kind == "gem":
        pen.poly([(0.5, 0.85), (0.15, 0.4), (0.3, 0.18), (0.7, 0.18), (0.85, 0.4)], a)
        pen.poly([(0.3, 0.18), (0.5, 0.4), (0.7, 0.18)], lt)
        pen.line([(0.15, 0.4), (0.85, 0.4)], OUTLINE)
    elif kind == "watch":
        pen.rect(0.38, 0.05, 0.62, 0.95, (90, 70, 50, 255), 0.1)
        pen.ellipse(0.22, 0.22, 0.78, 0.78, (232, 190, 60, 255))
        pen.ellipse(0.3, 0.3, 0.7, 0.7, (245, 240, 225, 255))
        pen.line([(0.5, 0.5), (0.5, 0.35)], OUTLINE)
        pen.line([(0.5, 0.5), (0.62, 0.5)], OUTLINE)
    elif kind == "cup":
        pen.rect(0.25, 0.25, 0.68, 0.85, a, 0.08)
        pen.d.arc([pen.p(0.58, 0.38), pen.p(0.85, 0.68)], 270, 90, fill=OUTLINE, width=pen.lw * 2)
    elif kind == "bottle":
        pen.rect(0.32, 0.35, 0.68, 0.9, a, 0.12)
        pen.rect(0.42, 0.12, 0.58, 0.36, dk, 0.05)
        pen.rect(0.32, 0.5, 0.68, 0.68, (240, 240, 230, 255), outline=False)
    elif kind == "pills":
        pen.rect(0.3, 0.3, 0.7, 0.88, (240, 240, 240, 255), 0.1)
        pen.rect(0.27, 0.15, 0.73, 0.32, a, 0.05)
        pen.rect(0.3, 0.5, 0.7, 0.68, a, outline=False)
    elif kind == "syringe":
        pen.line([(0.2, 0.8), (0.75, 0.25)], (220, 230, 240, 255), 3)
        pen.line([(0.3, 0.7), (0.6, 0.4)], a, 2)
        pen.line([(0.75, 0.25), (0.9, 0.1)], (120, 120, 130, 255), 0.8)
    elif kind == "can":
        pen.rect(0.25, 0.2, 0.75, 0.85, (190, 196, 200, 255), 0.08)
        pen.rect(0.25, 0.35, 0.75, 0.7, a, outline=False)
        pen.frame(0.25, 0.2, 0.75, 0.85, OUTLINE, 0.08)
    elif kind == "box":
        pen.rect(0.15, 0.25, 0.85, 0.85, a, 0.04)
        pen.rect(0.15, 0.25, 0.85, 0.4, lt, 0.04)
    elif kind == "key":
        pen.ellipse(0.1, 0.3, 0.45, 0.65, a)
        pen.ellipse(0.2, 0.42, 0.32, 0.54, (0, 0, 0, 0))
        pen.rect(0.42, 0.44, 0.9, 0.52, a, outline=False)
        pen.rect(0.75, 0.52, 0.8, 0.65, a, outline=False)
        pen.rect(0.85, 0.52, 0.9, 0.62, a, outline=False)
    elif kind == "disk":
        pen.rect(0.15, 0.15, 0.85, 0.85, (60, 64, 72, 255), 0.06)
        pen.ellipse(0.25, 0.22, 0.75, 0.72, (190, 196, 204, 255))
        pen.ellipse(0.45, 0.42, 0.55, 0.52, a)
        pen.rect(0.25, 0.76, 0.75, 0.82, a, outline=False)
    elif kind == "heart":
        pen.poly([(0.5, 0.88), (0.12, 0.45), (0.2, 0.2), (0.38, 0.15), (0.5, 0.28), (0.62, 0.15), (0.8, 0.2),
                  (0.88, 0.45)], (40, 120, 200, 255))
        pen.ellipse(0.3, 0.28, 0.42, 0.4, (160, 220, 255, 255), outline=False)
    elif kind == "statue":
        pen.rect(0.28, 0.75, 0.72, 0.9, (120, 90, 60, 255))
        pen.ellipse(0.38, 0.12, 0.62, 0.36, (232, 190, 60, 255))
        pen.poly([(0.35, 0.75), (0.4, 0.38), (0.6, 0.38), (0.65, 0.75)], (232, 190, 60, 255))
    elif kind == "crown":
        pen.poly([(0.15, 0.75), (0.15, 0.3), (0.32, 0.5), (0.5, 0.22), (0.68, 0.5), (0.85, 0.3), (0.85, 0.75)],
                 (232, 190, 60, 255))
        for x in (0.3, 0.5, 0.7):
            pen.ellipse(x - 0.04, 0.58, x + 0.04, 0.66, (210, 60, 70, 255))
    elif kind == "necklace":
        pen.d.arc([pen.p(0.15, 0.05), pen.p(0.85, 0.7)], 20, 160, fill=(232, 190, 60, 255), width=pen.lw * 2)
        for i in range(7):
            t = math.radians(20 + i * 20)
            x, y = 0.5 + 0.35 * math.cos(t), 0.375 + 0.325 * math.sin(t)
            pen.ellipse(x - 0.04, y - 0.04, x + 0.04, y + 0.04, (240, 240, 250, 255))
        pen.poly([(0.5, 0.92), (0.4, 0.76), (0.5, 0.66), (0.6, 0.76)], a)
    elif kind == "ring":
        pen.d.ellipse([pen.p(0.22, 0.32), pen.p(0.78, 0.88)], outline=(232, 190, 60, 255), width=pen.lw * 3)
        pen.poly([(0.5, 0.36), (0.36, 0.22), (0.44, 0.1), (0.56, 0.1), (0.64, 0.22)], a)
    elif kind == "coin":
        for dx, dy in ((0.12, 0.2), (0.0, 0.0)):
            pen.ellipse(0.14 + dx, 0.14 + dy, 0.74 + dx, 0.74 + dy, mix(a, (232, 190, 60), 0.6))
            pen.ellipse(0.26 + dx, 0.26 + dy, 0.62 + dx, 0.62 + dy, (250, 214, 100, 255), outline=False)
    elif kind == "laptop":
        pen.rect(0.2, 0.15, 0.8, 0.6, (50, 54, 62, 255), 0.04)
        pen.rect(0.25, 0.2, 0.75, 0.55, lt, 0.02, outline=False)
        pen.poly([(0.1, 0.85), (0.2, 0.6), (0.8, 0.6), (0.9, 0.85)], (150, 156, 166, 255))
    elif kind == "painting":
        pen.rect(0.08, 0.15, 0.92, 0.85, (170, 120, 50, 255), 0.02)
        pen.rect(0.16, 0.23, 0.84, 0.77, (120, 170, 210, 255), outline=False)
        pen.poly([(0.16, 0.77), (0.4, 0.45), (0.6, 0.65), (0.72, 0.55), (0.84, 0.77)], (80, 130, 70, 255),
                 outline=False)
        pen.ellipse(0.62, 0.3, 0.74, 0.42, (250, 220, 90, 255), outline=False)
    elif kind == "battery":
        pen.rect(0.2, 0.3, 0.78, 0.7, (50, 54, 62, 255), 0.08)
        pen.rect(0.78, 0.42, 0.86, 0.58, (150, 156, 166, 255))
        pen.rect(0.26, 0.36, 0.5, 0.64, (110, 210, 90, 255), outline=False)
    elif kind == "camera":
        pen.rect(0.12, 0.3, 0.88, 0.8, (56, 60, 66, 255), 0.08)
        pen.rect(0.22, 0.2, 0.42, 0.3, (56, 60, 66, 255))
        pen.ellipse(0.35, 0.38, 0.65, 0.72, (150, 170, 190, 255))
        pen.ellipse(0.44, 0.47, 0.56, 0.63, (30, 34, 40, 255), outline=False)
    elif kind == "headset":
        pen.d.arc([pen.p(0.18, 0.12), pen.p(0.82, 0.8)], 180, 360, fill=OUTLINE, width=pen.lw * 3)
        for x in (0.12, 0.68):
            pen.rect(x, 0.45, x + 0.2, 0.8, a, 0.3)
    elif kind == "glasses":
        for x in (0.12, 0.54):
            pen.d.ellipse([pen.p(x, 0.38), pen.p(x + 0.34, 0.66)], outline=OUTLINE, width=pen.lw * 2)
        pen.line([(0.46, 0.48), (0.54, 0.48)], OUTLINE, 1.5)
    else:  # documents, cloth and the rest
        pen.poly([(0.22, 0.12), (0.68, 0.12), (0.8, 0.26), (0.8, 0.88), (0.22, 0.88)], lt)
        for y in (0.35, 0.5, 0.65):
            pen.line([(0.3, y), (0.7, y)], dk)


KEYWORDS = [("项链", "necklace"), ("钻石耳钉", "ring"), ("戒指", "ring"), ("手镯", "ring"), ("王冠", "crown"),
            ("钻石", "gem"), ("铁丝", "wire"), ("铜线", "wire"), ("币", "coin"), ("笔记本电脑", "laptop"),
            ("画", "painting"), ("照片", "paper"), ("邮票", "paper"), ("明信片", "paper"), ("手稿", "paper"),
            ("地图", "paper"), ("古籍", "paper"), ("档案", "paper"), ("卡片", "paper"), ("电池", "battery"),
            ("移动电源", "battery"), ("相机", "camera"), ("耳机", "headset"), ("眼镜", "glasses"),
            ("螺丝", "screw"), ("钉", "screw"), ("胶带", "tape"), ("线", "wire"), ("扳手", "wrench"),
            ("钳", "wrench"), ("锤", "hammer"), ("钻", "drill"), ("焊", "drill"), ("芯片", "chip"),
            ("主板", "board"), ("电路", "board"), ("显卡", "board"), ("硬盘", "disk"), ("手机", "phone"),
            ("平板", "phone"), ("雷达", "board"), ("终端", "phone"), ("金条", "gold"), ("金", "gold"),
            ("钻石", "gem"), ("宝石", "gem"), ("项链", "gem"), ("表", "watch"), ("钟", "watch"), ("杯", "cup"),
            ("茶", "cup"), ("瓶", "bottle"), ("酒", "bottle"), ("水", "bottle"), ("药", "pills"),
            ("针", "syringe"), ("罐头", "can"), ("罐", "can"), ("饼干", "box"), ("面", "box"), ("皇冠", "crown"),
            ("雕像", "statue"), ("之心", "heart"), ("钥匙", "key"), ("卡", "key")]
CATEGORY_DEFAULT = {"材料工具": ["wrench", "screw", "tape", "hammer"], "电子产品": ["chip", "board", "phone"],
                    "贵重物品": ["gold", "gem", "watch"], "家用物品": ["cup", "bottle", "box"],
                    "医疗物品": ["pills", "syringe", "bottle"], "食物": ["can", "box", "bottle"],
                    "珍惜物品": ["gem", "statue", "crown", "watch"], "钥匙": ["key"], "特殊物品": ["disk", "heart"]}


def ordinary_kind(item):
    for word, kind in KEYWORDS:
        if word in item["itemName"]:
            return kind
    options = CATEGORY_DEFAULT.get(item["itemType"], ["paper"])
    return options[item["itemId"] % len(options)]


def draw_accessory(pen, kind, c):
    a = c + (255,)
    g = (70, 74, 82, 255)
    if kind == "弹夹":
        pen.poly([(0.35, 0.1), (0.62, 0.1), (0.7, 0.9), (0.45, 0.9)], g)
        pen.rect(0.38, 0.12, 0.6, 0.22, a, outline=False)
    elif kind == "瞄准镜":
        pen.rect(0.12, 0.35, 0.88, 0.6, g, 0.4)
        pen.ellipse(0.05, 0.28, 0.25, 0.67, a)
        pen.ellipse(0.75, 0.3, 0.92, 0.65, shade(a, 1.2))
        pen.rect(0.4, 0.6, 0.6, 0.75, g)
    elif kind == "后握把":
        pen.poly([(0.3, 0.15), (0.68, 0.15), (0.6, 0.9), (0.4, 0.9)], g)
        pen.rect(0.38, 0.35, 0.6, 0.7, a, 0.1, outline=False)
    elif kind == "前握把":
        pen.rect(0.2, 0.12, 0.8, 0.3, g, 0.05)
        pen.rect(0.38, 0.3, 0.62, 0.9, a, 0.2)
    elif kind == "枪管":
        pen.rect(0.05, 0.4, 0.95, 0.56, g, 0.2)
        pen.rect(0.7, 0.36, 0.78, 0.6, a, outline=False)
    elif kind == "枪托":
        pen.poly([(0.1, 0.25), (0.9, 0.35), (0.9, 0.55), (0.1, 0.85)], g)
        pen.rect(0.15, 0.4, 0.5, 0.55, a, outline=False)
    elif kind == "枪口":
        pen.rect(0.15, 0.35, 0.85, 0.65, g, 0.1)
        for x in (0.3, 0.5, 0.7):
            pen.rect(x - 0.04, 0.35, x + 0.04, 0.65, a, outline=False)
    else:
        pen.rect(0.15, 0.35, 0.75, 0.65, g, 0.2)
        pen.ellipse(0.7, 0.3, 0.9, 0.7, (250, 240, 160, 255))
        pen.rect(0.3, 0.25, 0.45, 0.35, a, outline=False)


def draw_armor(pen, kind, c):
    a = c + (255,)
    if kind == "头盔":
        pen.d.chord([pen.p(0.12, 0.15), pen.p(0.88, 1.05)], 180, 360, fill=a, outline=OUTLINE, width=pen.lw)
        pen.rect(0.1, 0.55, 0.9, 0.66, shade(a, 0.7), 0.3)
        pen.rect(0.3, 0.3, 0.45, 0.42, shade(a, 1.25), 0.3, outline=False)
    elif kind == "腿甲":
        for x in (0.18, 0.54):
            pen.rect(x, 0.12, x + 0.28, 0.88, a, 0.2)
            pen.ellipse(x + 0.05, 0.4, x + 0.23, 0.58, shade(a, 0.75))
    else:
        pen.poly([(0.2, 0.1), (0.38, 0.1), (0.5, 0.22), (0.62, 0.1), (0.8, 0.1), (0.9, 0.3), (0.85, 0.92),
                  (0.15, 0.92), (0.1, 0.3)], a)
        pen.rect(0.28, 0.4, 0.72, 0.8, shade(a, 0.8), 0.08)
        for x in (0.34, 0.5, 0.66):
            pen.rect(x - 0.05, 0.45, x + 0.05, 0.55, shade(a, 0.6), outline=False)


def draw_backpack(pen, c):
    a = c + (255,)
    pen.rect(0.18, 0.15, 0.82, 0.92, a, 0.2)
    pen.rect(0.28, 0.5, 0.72, 0.85, shade(a, 0.8), 0.12)
    pen.d.arc([pen.p(0.35, 0.02), pen.p(0.65, 0.3)], 180, 360, fill=OUTLINE, width=pen.lw * 2)
    pen.rect(0.45, 0.55, 0.55, 0.62, (200, 190, 150, 255), outline=False)


def draw_prop(pen, prop, c):
    a = c + (255,)
    t, ammo = prop["propType"], prop.get("ammunitionType", "")
    if t == "投掷物":
        throwable_art(pen, ammo)
    elif t == "治疗":
        pen.rect(0.12, 0.25, 0.88, 0.85, (240, 240, 240, 255), 0.1)
        pen.rect(0.42, 0.35, 0.58, 0.75, (210, 50, 50, 255), outline=False)
        pen.rect(0.3, 0.47, 0.7, 0.63, (210, 50, 50, 255), outline=False)
        pen.rect(0.4, 0.15, 0.6, 0.25, a, 0.1)
    elif t == "护甲维修":
        pen.ellipse(0.12, 0.12, 0.78, 0.78, (150, 150, 160, 255))
        pen.ellipse(0.3, 0.3, 0.6, 0.6, (220, 210, 190, 255))
        pen.rect(0.55, 0.55, 0.92, 0.92, a, 0.2)
    elif t == "止痛药":
        icon_generic(pen, "pills", c, None)
    else:
        pen.rect(0.12, 0.3, 0.88, 0.85, (60, 110, 160, 255), 0.1)
        pen.rect(0.35, 0.2, 0.65, 0.32, (40, 70, 110, 255), 0.1)
        pen.line([(0.3, 0.58), (0.7, 0.58)], (240, 240, 240, 255), 2)
        pen.line([(0.5, 0.42), (0.5, 0.74)], (240, 240, 240, 255), 2)


def throwable_art(pen, ammo):
    if ammo in ("molotovCocktail", "燃烧瓶", 1, "1"):
        pen.rect(0.35, 0.35, 0.65, 0.9, (130, 170, 90, 230), 0.15)
        pen.rect(0.43, 0.15, 0.57, 0.36, (180, 160, 120, 255))
        pen.poly([(0.5, 0.0), (0.6, 0.12), (0.5, 0.18), (0.4, 0.12)], (250, 150, 40, 255), outline=False)
    elif ammo in ("flashBomb", "闪光弹", 2, "2"):
        pen.rect(0.33, 0.2, 0.67, 0.9, (210, 214, 220, 255), 0.2)
        pen.rect(0.33, 0.45, 0.67, 0.55, (60, 90, 180, 255), outline=False)
        pen.rect(0.42, 0.08, 0.58, 0.2, (120, 120, 130, 255))
    elif ammo in ("bangSnap", "摔炮", 4, "4"):
        for i, x in enumerate((0.2, 0.45, 0.7)):
            pen.rect(x, 0.3, x + 0.16, 0.85, (210, 60, 50, 255) if i != 1 else (230, 200, 60, 255), 0.3)
    elif ammo in ("highExplosiveShell", "高爆弹", 5, "5"):
        pen.rect(0.3, 0.35, 0.7, 0.92, (150, 140, 70, 255), 0.05)
        pen.d.chord([pen.p(0.3, 0.1), pen.p(0.7, 0.6)], 180, 360, fill=(200, 160, 60, 255), outline=OUTLINE,
                    width=pen.lw)
    else:
        pen.ellipse(0.22, 0.3, 0.78, 0.92, (84, 110, 64, 255))
        pen.rect(0.4, 0.14, 0.6, 0.34, (130, 130, 140, 255))
        pen.line([(0.6, 0.2), (0.78, 0.4)], (170, 170, 180, 255), 1.2)
        pen.line([(0.3, 0.6), (0.7, 0.6)], (60, 80, 48, 255))


def draw_items():
    weapons = {w["weaponId"]: w for w in table("weaponConfig")}
    accessories = {a["accessoryId"]: a for a in table("accessoryConfig")}
    armors = {a["armorId"]: a for a in table("armorConfig")}
    props = {p["propId"]: p for p in table("propConfig")}
    cell = 64
    for item in table("itemConfig"):
        w, h = max(1, item["width"]), max(1, item["height"])
        pen = Pen(w * cell, h * cell, ss=3)
        c = QUALITY.get(item["level"], QUALITY[1])
        r = rng_for(item["itemName"])
        t, cid = item["itemType"], item["correlationId"]
        body = (56, 60, 66, 255)
        if t == "武器" and cid in weapons:
            gun_shape(pen, weapons[cid]["weaponType"], body, c + (255,))
        elif t == "配件" and cid in accessories:
            draw_accessory(pen, accessories[cid]["accessoryType"], c)
        elif t == "护甲" and cid in armors:
            tint = mix(c, (90, 100, 80), 0.45)[:3]
            draw_armor(pen, armors[cid]["armorType"], tint)
        elif t == "背包":
            draw_backpack(pen, mix(c, (110, 96, 70), 0.5)[:3])
        elif t == "道具" and cid in props:
            draw_prop(pen, props[cid], c)
        else:
            kind = ordinary_kind(item)
            tint = mix(c, tuple(r.randint(60, 220) for _ in range(3)), 0.5)[:3]
            icon_generic(pen, kind, tint, r)
        save(pen.done(), item["imgSrc"])
        if item.get("showImgSrc"):
            big = Pen(160, 160, ss=2)
            icon_generic(big, ordinary_kind(item), mix(c, (200, 180, 120), 0.4)[:3], r)
            save(big.done(), item["showImgSrc"])


# ---------------------------------------------------------------- small icons and interface pieces
def badge(size, fill, ring=None):
    pen = Pen(size, size, ss=3)
    pen.ellipse(0.04, 0.04, 0.96, 0.96, fill + (255,))
    if ring:
        pen.d.ellipse([pen.p(0.1, 0.1), pen.p(0.9, 0.9)], outline=ring + (255,), width=pen.lw)
    return pen


def draw_bullets():
    for level in range(1, 8):
        pen = Pen(64, 64, ss=3)
        c = QUALITY[level] + (255,)
        pen.rect(0.36, 0.38, 0.64, 0.92, (200, 160, 70, 255), 0.06)
        pen.d.chord([pen.p(0.36, 0.08), pen.p(0.64, 0.62)], 180, 360, fill=c, outline=OUTLINE, width=pen.lw)
        pen.rect(0.36, 0.34, 0.64, 0.4, c, outline=False)
        for i in range(min(level, 7)):
            pen.rect(0.4 + (i % 4) * 0.06, 0.8 - (i // 4) * 0.08, 0.44 + (i % 4) * 0.06, 0.85 - (i // 4) * 0.08,
                     (60, 40, 20, 255), outline=False)
        save(pen.done(), "Images/Bullet/子弹%d" % level)


def draw_buffs():
    with open(os.path.join(ROOT, "Buff", "buffConfig_list.json"), encoding="utf-8") as f:
        buffs = json.load(f)
    for b in buffs:
        path = b.get("buffIcon")
        if not path:
            continue
        name = path.rsplit("/", 1)[-1]
        pen = badge(64, (60, 40, 44) if "流血" in name or "燃烧" in name else (50, 56, 70), (200, 200, 200))
        if "流血" in name:
            pen.poly([(0.5, 0.18), (0.7, 0.55), (0.62, 0.75), (0.38, 0.75), (0.3, 0.55)], (210, 40, 40, 255))
        elif "燃烧" in name:
            pen.poly([(0.5, 0.15), (0.72, 0.5), (0.66, 0.8), (0.34, 0.8), (0.28, 0.5), (0.42, 0.45)],
                     (250, 140, 40, 255))
            pen.poly([(0.5, 0.45), (0.6, 0.65), (0.5, 0.78), (0.4, 0.65)], (255, 220, 90, 255), outline=False)
        elif "骨折" in name or "损伤" in name:
            pen.line([(0.3, 0.72), (0.7, 0.28)], (240, 236, 220, 255), 3)
            for x, y in ((0.3, 0.72), (0.7, 0.28)):
                pen.ellipse(x - 0.1, y - 0.08, x + 0.06, y + 0.08, (240, 236, 220, 255))
            pen.line([(0.45, 0.4), (0.55, 0.6)], (210, 60, 60, 255), 1.5)
            if "腿" in name:
                pen.line([(0.6, 0.5), (0.75, 0.6)], (210, 60, 60, 255), 1.5)
        else:
            for i in range(3):
                a = i * 2.1
                x, y = 0.5 + 0.22 * math.cos(a), 0.5 + 0.22 * math.sin(a)
                pen.poly([(x, y - 0.1), (x + 0.04, y - 0.02), (x + 0.1, y), (x + 0.04, y + 0.03), (x, y + 0.1),
                          (x - 0.04, y + 0.03), (x - 0.1, y), (x - 0.04, y - 0.02)], (250, 220, 80, 255))
        save(pen.done(), path)


FACILITY_LOOK = {"server": (60, 70, 90), "recruitmentOffice": (150, 110, 80), "security": (80, 90, 70),
                 "bulletCarrier": (110, 100, 60), "medical": (220, 226, 228), "fitnessArea": (90, 110, 140),
                 "workbench": (140, 100, 70), "oceanHeartExhibition": (50, 100, 150),
                 "secretHardDiskExhibition": (80, 70, 100)}


def draw_facilities():
    for name, base in FACILITY_LOOK.items():
        for level in range(1, 7):
            pen = Pen(300, 240, ss=2)
            grow = 0.6 + 0.08 * level
            x0, x1 = 0.5 - 0.45 * grow, 0.5 + 0.45 * grow
            y0 = 0.9 - 0.75 * grow
            pen.ellipse(x0 - 0.03, 0.82, x1 + 0.03, 0.98, (0, 0, 0, 70), outline=False)
            pen.rect(x0, y0 + 0.12, x1, 0.9, base + (255,), 0.04)
            roof = QUALITY[min(level, 6)] + (255,)
            pen.poly([(x0 - 0.04, y0 + 0.14), (0.5, y0 - 0.02), (x1 + 0.04, y0 + 0.14)], roof)
            pen.rect(0.44, 0.66, 0.56, 0.9, shade(base + (255,), 0.6), 0.02)
            for i in range(level):
                wx = x0 + 0.05 + i * (x1 - x0 - 0.1) / max(1, level)
                pen.rect(wx, y0 + 0.24, wx + 0.06, y0 + 0.34, (250, 230, 150, 255), outline=False)
            icon = {"server": "chip", "recruitmentOffice": "paper", "security": "key", "bulletCarrier": "box",
                    "medical": "pills", "fitnessArea": "hammer", "workbench": "wrench",
                    "oceanHeartExhibition": "heart", "secretHardDiskExhibition": "disk"}[name]
            sub = Pen(60, 60, ss=3)
            icon_generic(sub, icon, roof[:3], None)
            img = pen.done()
            img.alpha_composite(sub.done(), (120, int((y0 + 0.4) * 240)))
            for i in range(level):
                ImageDraw.Draw(img).ellipse([10 + i * 16, 10, 22 + i * 16, 22], fill=(250, 210, 60, 255),
                                            outline=OUTLINE)
            save(img, "Images/Facility/%s_%d" % (name, level))
    for level in range(1, 7):
        pen = Pen(120, 120, ss=2)
        c = QUALITY[level] + (255,)
        pen.rect(0.04, 0.04, 0.96, 0.96, shade(c, 0.5), 0.12)
        pen.rect(0.12, 0.12, 0.88, 0.88, shade(c, 0.8), 0.1, outline=False)
        save(pen.done(), "Images/CollectionBackground/%d" % level)


def draw_tasks():
    kinds = {"带出": "exit", "击败": "target", "搜索": "search", "设施": "wrench", "武器": "gun",
             "遭遇": "alert", "投掷": "throw", "护甲": "armor"}
    for path in sorted({t["imgSrc"] for t in table("taskConfig") if t.get("imgSrc")}):
        kind = kinds.get(path.rsplit("/", 1)[-1], "alert")
        pen = badge(128, (44, 52, 64), (220, 190, 90))
        w = (240, 236, 226, 255)
        if kind == "exit":
            pen.poly([(0.25, 0.45), (0.55, 0.45), (0.55, 0.3), (0.8, 0.5), (0.55, 0.7), (0.55, 0.55), (0.25, 0.55)], w)
        elif kind == "target":
            pen.d.ellipse([pen.p(0.25, 0.25), pen.p(0.75, 0.75)], outline=(220, 70, 70, 255), width=pen.lw * 2)
            pen.line([(0.5, 0.18), (0.5, 0.82)], w)
            pen.line([(0.18, 0.5), (0.82, 0.5)], w)
        elif kind == "search":
            pen.d.ellipse([pen.p(0.25, 0.22), pen.p(0.62, 0.59)], outline=w, width=pen.lw * 2)
            pen.line([(0.58, 0.56), (0.78, 0.76)], w, 2.5)
        elif kind == "wrench":
            icon_generic(pen, "wrench", (200, 200, 200), None)
        elif kind == "gun":
            gun_shape(pen, "步枪", (200, 204, 210, 255), (220, 190, 90, 255), 0.15, 0.85, 0.3, 0.7)
        elif kind == "throw":
            throwable_art(pen, "grenade")
        elif kind == "armor":
            draw_armor(pen, "防弹衣", (120, 140, 100))
        else:
            pen.rect(0.44, 0.2, 0.56, 0.6, (250, 200, 60, 255), 0.3)
            pen.ellipse(0.44, 0.68, 0.56, 0.8, (250, 200, 60, 255))
        save(pen.done(), path)


def draw_interface():
    for name, c in (("绿", (80, 170, 90)), ("黄", (220, 170, 50)), ("红", (200, 70, 64)), ("蓝", (50, 130, 200))):
        pen = Pen(360, 120, ss=2)
        pen.rect(0.01, 0.04, 0.99, 0.96, shade(c + (255,), 0.6), 0.3)
        pen.rect(0.01, 0.02, 0.99, 0.86, c + (255,), 0.3)
        pen.rect(0.04, 0.08, 0.96, 0.4, shade(c + (255,), 1.18), 0.2, outline=False)
        save(pen.done(), "Images/UI/按钮_" + name)
    pen = Pen(64, 64, ss=2)
    pen.rect(0.02, 0.02, 0.98, 0.98, (52, 58, 66, 220), 0.06, outline=False)
    pen.d.rounded_rectangle([pen.p(0.02, 0.02), pen.p(0.98, 0.98)], radius=6, outline=(90, 98, 110, 255),
                            width=3)
    save(pen.done(), "Images/UI/空格子")
    pen = Pen(64, 64, ss=2)
    pen.rect(0.02, 0.02, 0.98, 0.98, (34, 36, 40, 230), 0.06, outline=False)
    for i in range(-2, 4):
        pen.line([(i * 0.3, 1.0), (i * 0.3 + 1.0, 0.0)], (60, 62, 68, 255), 1.2)
    save(pen.done(), "Images/UI/不可用格子")
    for q in range(1, 7):
        pen = Pen(64, 64, ss=2)
        c = QUALITY[q] + (255,)
        pen.rect(0.0, 0.0, 1.0, 1.0, shade(c, 0.45), 0.06, outline=False)
        pen.rect(0.06, 0.06, 0.94, 0.94, shade(c, 0.7), 0.05, outline=False)
        pen.d.rounded_rectangle([pen.p(0.0, 0.0), pen.p(1.0, 1.0)], radius=6, outline=c, width=4)
        save(pen.done(), "Images/ItemBackground/%s色背景" % QUALITY_NAMES[q - 1])
    for level in range(1, 8):
        c = QUALITY[level] + (255,)
        pen = Pen(160, 160, ss=2)
        pen.rect(0.04, 0.04, 0.96, 0.96, shade(c, 0.55), 0.2)
        pen.rect(0.1, 0.1, 0.9, 0.9, shade(c, 0.85), 0.16, outline=False)
        save(pen.done(), "Images/UI/子弹等级背景%d" % level)
        pen = Pen(320, 100, ss=2)
        pen.rect(0.01, 0.04, 0.99, 0.96, (40, 44, 52, 235), 0.25)
        pen.rect(0.01, 0.04, 0.25, 0.96, c, 0.25)
        save(pen.done(), "Images/UI/子弹选择背景%d" % level)
    names = ["无", "燃烧瓶", "闪光弹", "手雷", "摔炮", "高爆弹"]
    keys = [None, "molotovCocktail", "flashBomb", "grenade", "bangSnap", "highExplosiveShell"]
    for i, name in enumerate(names):
        pen = Pen(96, 96, ss=3)
        if keys[i] is None:
            pen.d.ellipse([pen.p(0.2, 0.2), pen.p(0.8, 0.8)], outline=(140, 140, 150, 255), width=pen.lw * 2)
            pen.line([(0.3, 0.7), (0.7, 0.3)], (140, 140, 150, 255), 2)
        else:
            throwable_art(pen, keys[i])
        save(pen.done(), "Images/UI/投掷物_" + name)
    pen = Pen(200, 200, ss=2)
    pen.ellipse(0.02, 0.02, 0.98, 0.98, (30, 34, 40, 200), outline=False)
    pen.d.ellipse([pen.p(0.04, 0.04), pen.p(0.96, 0.96)], outline=(200, 200, 210, 255), width=6)
    save(pen.done(), "Images/UI/投掷物背景")
    pen = Pen(120, 160, ss=3)
    pen.rect(0.38, 0.05, 0.58, 0.55, (250, 226, 200, 255), 0.5)
    pen.rect(0.2, 0.4, 0.85, 0.92, (250, 226, 200, 255), 0.25)
    for x in (0.6, 0.72):
        pen.line([(x, 0.45), (x, 0.6)], OUTLINE, 0.8)
    save(pen.done(), "Images/UI/引导手指")
    pen = Pen(200, 200, ss=2)
    pen.d.ellipse([pen.p(0.05, 0.05), pen.p(0.95, 0.95)], outline=(255, 230, 120, 255), width=10)
    pen.d.ellipse([pen.p(0.2, 0.2), pen.p(0.8, 0.8)], outline=(255, 230, 120, 160), width=6)
    save(pen.done(), "Images/UI/引导圆环")
    # The stick: a ring with four direction marks, and the knob the thumb moves.
    pen = Pen(220, 220, ss=3)
    pen.ellipse(0.02, 0.02, 0.98, 0.98, (24, 28, 34, 120), outline=False)
    pen.d.ellipse([pen.p(0.03, 0.03), pen.p(0.97, 0.97)], outline=(220, 226, 236, 170), width=pen.ss * 5)
    pen.d.ellipse([pen.p(0.2, 0.2), pen.p(0.8, 0.8)], outline=(220, 226, 236, 60), width=pen.ss * 3)
    for a in range(4):
        t = a * math.pi / 2
        cx, cy = 0.5 + math.cos(t) * 0.38, 0.5 + math.sin(t) * 0.38
        nx, ny = math.cos(t), math.sin(t)
        px, py = -ny, nx
        pts = [(cx + nx * 0.05, cy + ny * 0.05), (cx - nx * 0.03 + px * 0.06, cy - ny * 0.03 + py * 0.06),
               (cx - nx * 0.03 - px * 0.06, cy - ny * 0.03 - py * 0.06)]
        pen.poly(pts, (230, 234, 240, 190), outline=False)
    save(pen.done(), "Images/UI/摇杆背景")
    pen = Pen(100, 100, ss=3)
    pen.ellipse(0.03, 0.03, 0.97, 0.97, (200, 206, 216, 230), outline=False)
    pen.ellipse(0.1, 0.08, 0.9, 0.88, (236, 240, 246, 240), outline=False)
    pen.d.ellipse([pen.p(0.03, 0.03), pen.p(0.97, 0.97)], outline=(90, 98, 112, 255), width=pen.ss * 3)
    pen.ellipse(0.28, 0.22, 0.56, 0.44, (255, 255, 255, 200), outline=False)
    save(pen.done(), "Images/UI/摇杆")
    # The inline picture of rich texts, <sprite=0>: the coin that prices are counted in.
    pen = Pen(64, 64, ss=4)
    pen.ellipse(0.04, 0.04, 0.96, 0.96, (196, 140, 36, 255))
    pen.ellipse(0.14, 0.14, 0.86, 0.86, (246, 200, 70, 255), outline=False)
    pen.d.ellipse([pen.p(0.2, 0.2), pen.p(0.8, 0.8)], outline=(206, 150, 40, 255), width=pen.ss * 2)
    pen.rect(0.38, 0.38, 0.62, 0.62, (150, 100, 24, 255), outline=False)
    pen.rect(0.43, 0.43, 0.57, 0.57, (90, 60, 16, 255), outline=False)
    save(pen.done(), "Images/TextSprite/0")
    for place, c in ((1, (232, 190, 60)), (2, (196, 200, 210)), (3, (200, 130, 80))):
        pen = Pen(96, 120, ss=3)
        pen.poly([(0.3, 0.0), (0.45, 0.0), (0.55, 0.4), (0.4, 0.4)], (200, 60, 60, 255))
        pen.poly([(0.55, 0.0), (0.7, 0.0), (0.6, 0.4), (0.45, 0.4)], (60, 90, 200, 255))
        pen.ellipse(0.15, 0.3, 0.85, 0.9, c + (255,))
        pen.ellipse(0.28, 0.42, 0.72, 0.78, shade(c + (255,), 1.15), outline=False)
        save(pen.done(), "Images/UI/奖牌%d" % place)


def draw_map_markers():
    """The two markers over an exit: a green evacuation sign (a figure running out through a door)
    and a skull on a red plate for the way on to the next level; and the two over a container."""
    pen = Pen(100, 100, ss=4)
    pen.ellipse(0.04, 0.04, 0.96, 0.96, (46, 160, 84, 255))
    pen.rect(0.56, 0.22, 0.8, 0.78, (230, 246, 232, 255), 0.04)
    pen.rect(0.6, 0.27, 0.76, 0.78, (46, 160, 84, 255), outline=False)
    white = (250, 252, 250, 255)
    pen.ellipse(0.36, 0.2, 0.5, 0.34, white, outline=False)
    pen.line([(0.42, 0.36), (0.36, 0.58)], white, 2.2)
    pen.line([(0.36, 0.58), (0.46, 0.7), (0.44, 0.82)], white, 2.0)
    pen.line([(0.36, 0.58), (0.26, 0.7), (0.18, 0.72)], white, 2.0)
    pen.line([(0.41, 0.42), (0.52, 0.5)], white, 1.8)
    pen.line([(0.41, 0.42), (0.28, 0.46), (0.22, 0.4)], white, 1.8)
    save(pen.done(), "Sprites/出口/撤离点图标")
    pen = Pen(100, 100, ss=4)
    pen.ellipse(0.04, 0.04, 0.96, 0.96, (178, 52, 48, 255))
    bone = (240, 236, 224, 255)
    pen.ellipse(0.24, 0.16, 0.76, 0.66, bone, outline=False)
    pen.rect(0.34, 0.56, 0.66, 0.8, bone, 0.06, outline=False)
    for x in (0.32, 0.54):
        pen.ellipse(x, 0.36, x + 0.14, 0.52, (40, 30, 30, 255), outline=False)
    pen.poly([(0.5, 0.54), (0.46, 0.62), (0.54, 0.62)], (40, 30, 30, 255), outline=False)
    for x in (0.42, 0.5, 0.58):
        pen.line([(x, 0.68), (x, 0.8)], (40, 30, 30, 255), 0.8)
    save(pen.done(), "Sprites/出口/骷髅头图标")
    # Over a container: a magnifier while it waits to be searched, a tick once it has been.
    pen = Pen(64, 64, ss=4)
    pen.ellipse(0.04, 0.04, 0.96, 0.96, (236, 190, 52, 255))
    pen.d.ellipse([pen.p(0.24, 0.2), pen.p(0.62, 0.58)], outline=(50, 40, 20, 255), width=pen.ss * 5)
    pen.line([(0.58, 0.56), (0.76, 0.76)], (50, 40, 20, 255), 3.0)
    save(pen.done(), "Sprites/容器/可搜索")
    pen = Pen(64, 64, ss=4)
    pen.ellipse(0.04, 0.04, 0.96, 0.96, (150, 156, 164, 255))
    pen.line([(0.26, 0.52), (0.44, 0.7), (0.76, 0.32)], (250, 252, 250, 255), 3.0)
    save(pen.done(), "Sprites/容器/已搜索")
    # The wall that closes the containers' corner until the level is cleared: concrete blocks.
    w, h = 40, 1100
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = rng_for("containerwall")
    for y in range(0, h, 100):
        k = 0.92 + 0.12 * r.random()
        d.rectangle([1, y + 2, w - 2, y + 98], fill=shade((150, 146, 136, 255), k), outline=OUTLINE, width=2)
        d.rectangle([4, y + 40, w - 5, y + 58], fill=(214, 180, 60, 255))
        for x0 in range(-20, w, 16):
            d.line([x0, y + 58, x0 + 18, y + 40], fill=(40, 40, 40, 255), width=5)
    save(img, "Sprites/地图/容器墙", colors=32)


def draw_effects():
    pen = Pen(100, 100, ss=3)
    r = rng_for("blood")
    for _ in range(9):
        a, s = r.uniform(-0.8, 0.8), r.uniform(0.15, 0.42)
        x, y = 0.5 + math.cos(a) * s, 0.5 + math.sin(a) * s
        pen.ellipse(x - 0.07, y - 0.06, x + 0.07, y + 0.06, (190, 30, 30, 235), outline=False)
    pen.ellipse(0.35, 0.38, 0.6, 0.62, (220, 40, 40, 255), outline=False)
    save(pen.done(), "Sprites/特效/人物受击")
    pen = Pen(100, 100, ss=3)
    for i in range(10):
        a = -0.9 + i * 0.2
        pen.line([(0.35, 0.5), (0.35 + math.cos(a) * 0.5, 0.5 + math.sin(a) * 0.5)], (255, 220, 120, 255), 0.9)
    pen.ellipse(0.25, 0.4, 0.45, 0.6, (255, 250, 220, 255), outline=False)
    save(pen.done(), "Sprites/特效/障碍物受击")
    pen = Pen(160, 120, ss=3)
    pen.d.arc([pen.p(0.05, 0.05), pen.p(0.95, 1.6)], 200, 340, fill=(240, 250, 255, 230), width=pen.lw * 5)
    pen.d.arc([pen.p(0.12, 0.15), pen.p(0.88, 1.5)], 210, 330, fill=(180, 220, 255, 160), width=pen.lw * 3)
    save(pen.done(), "Sprites/特效/刀光")


# ---------------------------------------------------------------- skeleton parts
SKIN = [(236, 196, 160), (206, 160, 120), (160, 112, 80)]
HAIR = [(50, 40, 34), (110, 80, 50), (30, 30, 34)]


def gear_tint(level):
    camo = [(112, 120, 88), (96, 110, 120), (90, 96, 70), (70, 80, 96), (60, 66, 60), (40, 44, 52)]
    return camo[(level - 1) % 6]


def part_art(pen, name, weapons):
    base = name.split("/", 1)[-1]
    parts = base.split("_")
    kind = parts[0]
    num = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0
    if kind == "head":
        skin, hair = SKIN[num % 3] + (255,), HAIR[num % 3] + (255,)
        # The face sits low in the box: a helmet part covers the middle band of the head's box.
        pen.ellipse(0.1, 0.14, 0.9, 0.97, skin)
        pen.d.chord([pen.p(0.08, 0.1), pen.p(0.92, 0.9)], 170, 360, fill=hair, outline=OUTLINE, width=pen.lw)
        pen.ellipse(0.62, 0.6, 0.73, 0.71, OUTLINE, outline=False)
        pen.rect(0.6, 0.83, 0.78, 0.87, shade(skin, 0.7), outline=False)
        pen.ellipse(0.04, 0.5, 0.2, 0.68, skin)
    elif kind == "body":
        c = [(120, 130, 100), (90, 100, 120), (130, 110, 90)][num % 3] + (255,)
        pen.rect(0.08, 0.02, 0.92, 0.98, c, 0.25)
        pen.rect(0.35, 0.02, 0.65, 0.12, shade(c, 0.7), 0.2, outline=False)
    elif kind == "clothing":
        level = (num - 1) % 6 + 1 if num else 0
        c = gear_tint(level or 1) + (255,)
        pen.rect(0.06, 0.05, 0.94, 0.95, c, 0.2)
        if level:
            pen.rect(0.2, 0.2, 0.8, 0.7, shade(c, 0.8), 0.1)
            for i in range(min(level, 4)):
                pen.rect(0.24 + i * 0.14, 0.74, 0.34 + i * 0.14, 0.9, shade(c, 0.65), 0.2)
            pen.rect(0.06, 0.05, 0.94, 0.14, QUALITY[level] + (255,), 0.2, outline=False)
    elif kind == "abdomen":
        level = (num - 1) % 6 + 1
        c = gear_tint(level) + (255,)
        pen.rect(0.04, 0.05, 0.96, 0.95, c, 0.25)
        pen.rect(0.04, 0.05, 0.96, 0.3, (60, 50, 40, 255), 0.2)
        pen.rect(0.44, 0.05, 0.56, 0.3, (200, 180, 110, 255), outline=False)
    elif kind == "helmet":
        c = gear_tint(num) + (255,)
        # A dome over the top of the head; the lower part of the box stays clear for the face.
        pen.d.chord([pen.p(0.02, 0.0), pen.p(0.98, 1.1)], 180, 360, fill=c, outline=OUTLINE, width=pen.lw)
        pen.rect(0.0, 0.48, 1.0, 0.62, shade(c, 0.75), 0.3)
        pen.rect(0.3, 0.15, 0.46, 0.32, QUALITY[num] + (255,), 0.3, outline=False)
    elif kind == "backpack":
        c = mix(gear_tint(num), (120, 96, 66), 0.5)
        pen.rect(0.05, 0.05, 0.95, 0.95, c, 0.3)
        pen.rect(0.15, 0.5, 0.85, 0.88, shade(c, 0.8), 0.2)
        pen.rect(0.05, 0.05, 0.95, 0.14, QUALITY[num] + (255,), 0.3, outline=False)
    elif kind == "arm":
        upper = parts[2] == "1" if len(parts) > 2 else False
        if name.endswith("arm_gun"):
            pen.rect(0.0, 0.1, 0.75, 0.9, (96, 110, 90, 255), 0.4)
            pen.ellipse(0.68, 0.0, 1.0, 1.0, SKIN[0] + (255,))
        elif upper:
            pen.rect(0.05, 0.02, 0.95, 0.98, [(96, 110, 90), (90, 100, 120), (120, 100, 80)][num % 3] + (255,),
                     0.45)
        else:
            pen.rect(0.1, 0.02, 0.9, 0.8, [(96, 110, 90), (90, 100, 120), (120, 100, 80)][num % 3] + (255,), 0.45)
            pen.ellipse(0.05, 0.68, 0.95, 1.0, SKIN[num % 3] + (255,))
    elif kind == "leg":
        if len(parts) > 1 and parts[1] == "armor":
            lvl = int(parts[2]) if len(parts) > 2 and parts[2].isdigit() else 1
            c = gear_tint(lvl) + (255,)
            pen.rect(0.02, 0.05, 0.98, 0.75, c, 0.35)
            pen.ellipse(0.15, 0.25, 0.85, 0.55, shade(c, 0.75))
            pen.rect(0.02, 0.05, 0.98, 0.14, QUALITY[lvl] + (255,), 0.3, outline=False)
            return
        lower = len(parts) > 2 and parts[2] == "0"
        trouser = [(70, 80, 66), (60, 66, 80), (90, 80, 64)][num % 3] + (255,)
        if lower:
            pen.rect(0.1, 0.0, 0.9, 0.75, trouser, 0.3)
            pen.rect(0.0, 0.7, 1.0, 1.0, (40, 36, 32, 255), 0.3)
        else:
            pen.rect(0.05, 0.0, 0.95, 1.0, trouser, 0.35)
    elif kind == "gun":
        w = weapons.get("role/gun_%d" % num)
        gun_shape(pen, w["weaponType"] if w else "步枪", (50, 54, 60, 255), (110, 90, 60, 255), 0.0, 1.0, 0.0, 1.0)
    elif kind == "sabre":
        pen.poly([(0.0, 0.4), (0.22, 0.4), (0.22, 0.6), (0.0, 0.6)], (80, 60, 40, 255))
        pen.rect(0.2, 0.1, 0.26, 0.9, (200, 170, 80, 255))
        pen.poly([(0.26, 0.35), (0.9, 0.3), (1.0, 0.5), (0.26, 0.65)], (220, 228, 236, 255))
    elif kind == "grenade":
        throwable_art(pen, {0: "grenade", 1: "highExplosiveShell", 2: "flashBomb", 4: "bangSnap",
                            5: "molotovCocktail"}.get(num, "grenade"))
    elif kind == "syringe":
        pen.rect(0.0, 0.2, 0.75, 0.8, (220, 230, 240, 255), 0.3)
        pen.rect(0.1, 0.3, 0.5, 0.7, (90, 200, 120, 255), outline=False)
        pen.rect(0.75, 0.42, 1.0, 0.58, (150, 150, 160, 255), outline=False)
    elif kind == "magazine":
        pen.poly([(0.1, 0.0), (0.9, 0.0), (1.0, 1.0), (0.2, 1.0)], (60, 64, 70, 255))
    elif kind == "backplate":
        pen.rect(0.05, 0.05, 0.95, 0.95, (80, 86, 90, 255), 0.2)
    elif kind == "shield":
        pen.rect(0.05, 0.0, 0.95, 1.0, (50, 56, 66, 255), 0.3)
        pen.rect(0.2, 0.1, 0.8, 0.22, (150, 200, 230, 200), 0.2)
        pen.rect(0.2, 0.4, 0.8, 0.46, (220, 200, 80, 255), outline=False)
    else:
        pen.rect(0.05, 0.05, 0.95, 0.95, (130, 130, 130, 255), 0.2)


def skeleton_attachments():
    """(name, size in world units) of every part the role skeleton or the tables name."""
    with open(os.path.join(ROOT, "Skeleton", "role.json"), encoding="utf-8") as f:
        rig = json.load(f)
    sizes, prefix_size = {}, {}
    for slot in rig["slots"]:
        for a in slot.get("attachments", []):
            sizes[a["name"]] = a.get("size", [0.3, 0.3])
        for p in slot.get("acceptPrefixes", []):
            prefix_size[p] = slot.get("prefixSize", [0.3, 0.3])
    names = set()
    for w in table("weaponConfig"):
        names.add(w["skeletonAssetName"])
    for a in table("armorConfig"):
        names.update(n for n in (a["skeletonAssetName"], a["skeletonAssetName2"]) if n)
    for b in table("backpackConfig"):
        names.add(b["skeletonAssetName"])
    for n in names:
        if n in sizes:
            continue
        for p, s in prefix_size.items():
            if n.startswith(p):
                sizes[n] = s
                break
        else:
            sizes[n] = [0.2, 0.45]  # leg armour: no slot yet, drawn the size of a shin
    return sizes


def draw_skeleton():
    weapons = {w["skeletonAssetName"]: w for w in table("weaponConfig")}
    for name, size in sorted(skeleton_attachments().items()):
        w, h = max(4, int(round(size[0] * PPU * 2))), max(4, int(round(size[1] * PPU * 2)))
        pen = Pen(w, h, ss=3)
        pen.lw = max(2, pen.ss * 2)
        part_art(pen, name, weapons)
        save(pen.done(), "Skeleton/" + name)


# ---------------------------------------------------------------- sounds
RATE = 22050


def write_wav(path, samples):
    full = os.path.join(ROOT, path + ".wav")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = 0.85 / peak
    data = array.array("h", (int(max(-1.0, min(1.0, s * gain)) * 32767) for s in samples))
    with wave.open(full, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(data.tobytes())
    written["wav"] += 1


def synth(length, r, noise=0.0, tone=0.0, freq=440.0, sweep=0.0, decay=8.0, attack=0.002, crackle=0.0,
          lowpass=0.5, tremolo=0.0):
    n = max(1, int(length * RATE))
    out = [0.0] * n
    lp = 0.0
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        f = freq * (1.0 + sweep * t)
        phase += 2 * math.pi * f / RATE
        s = tone * math.sin(phase)
        if noise:
            lp += lowpass * (r.uniform(-1, 1) - lp)
            s += noise * lp
        if crackle and r.random() < crackle:
            s += r.uniform(-1, 1)
        if tremolo:
            s *= 0.6 + 0.4 * math.sin(2 * math.pi * tremolo * t)
        out[i] = s * env
    return out


def mixdown(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def pad(samples, length):
    n = int(length * RATE)
    return (samples + [0.0] * n)[:n]


def shot(length, r, weight, tail):
    return pad(mixdown(synth(0.35, r, noise=1.0, decay=tail, lowpass=weight),
                       synth(0.12, r, tone=0.8, freq=120 / max(weight, 0.2), sweep=-3, decay=30)), length)


def sound_for(path, length, r):
    name = path.rsplit("/", 1)[-1]
    if name == "shouqiang":
        return shot(length, r, 0.55, 22)
    if name == "chongfengqiang":
        return shot(length, r, 0.45, 28)
    if name == "buqiang":
        return shot(length, r, 0.35, 16)
    if name == "jujiqiang":
        return shot(length, r, 0.22, 6)
    if name in ("zhongdan",):  # bullet into flesh
        return pad(mixdown(synth(0.2, r, noise=0.8, decay=30, lowpass=0.08),
                           synth(0.2, r, tone=0.7, freq=90, decay=25)), length)
    if name == "jizhonggangban" or name == "fangdanyi":  # into armour plate / vest
        return pad(mixdown(synth(0.4, r, tone=0.6, freq=1800 if "gang" in name else 600, decay=14),
                           synth(0.2, r, noise=0.6, decay=40, lowpass=0.6)), length)
    if name == "suijia_kuokuosha":  # armour breaks
        return pad(mixdown(synth(0.8, r, noise=0.9, decay=6, crackle=0.02, lowpass=0.7),
                           synth(0.5, r, tone=0.5, freq=900, sweep=-1.5, decay=9)), length)
    if name in ("shoulei", "zhangaiwubaozha_vorlak", "zhenhandan"):
        return pad(mixdown(synth(length, r, noise=1.0, decay=3.0, lowpass=0.05),
                           synth(0.6, r, tone=1.0, freq=60, sweep=-0.8, decay=5),
                           synth(length, r, crackle=0.01, decay=4)), length)
    if name == "ranshaoping":
        return pad(mixdown(synth(0.15, r, noise=0.8, decay=20, lowpass=0.7),
                           synth(length, r, noise=0.6, decay=0.8, lowpass=0.12, crackle=0.004, attack=0.3)),
                   length)
    if name == "shanguangdan":
        return pad(mixdown(synth(0.3, r, noise=1.0, decay=10, lowpass=0.8),
                           synth(length, r, tone=0.5, freq=3200, decay=2.5)), length)
    if name == "shuaipao":
        return pad(mixdown(*[[0.0] * int(k * 0.12 * RATE) + synth(0.1, r, noise=1.0, decay=40, lowpass=0.8)
                             for k in range(4)]), length)
    if name in ("touzhi", "fangun_vorlak", "shiwaifangun_vorlak"):  # whoosh / roll
        return pad(synth(length, r, noise=0.8, decay=3, attack=length * 0.3, lowpass=0.15), length)
    if name == "shouleiluodi_vorlak":
        return pad(mixdown(synth(0.1, r, tone=0.7, freq=700, decay=30), synth(0.2, r, noise=0.3, decay=20)),
                   length)
    if name == "huandan":  # reload: click, slide, click
        return pad(mixdown(synth(0.05, r, noise=1.0, decay=80, lowpass=0.9),
                           [0.0] * int(length * 0.4 * RATE) + synth(0.2, r, noise=0.5, decay=10, lowpass=0.4),
                           [0.0] * int(length * 0.85 * RATE) + synth(0.05, r, noise=1.0, decay=80, lowpass=0.9)),
                   length)
    if name in ("daxue_vorlak", "jiuyuan_vorlak", "xiujia_vorlak"):  # bandaging / rescue / repair
        return pad(synth(length, r, noise=0.5, decay=0.5, lowpass=0.2, tremolo=5), length)
    if name == "siwang":
        return pad(synth(length, r, tone=0.8, freq=220, sweep=-0.6, decay=2.0), length)
    if name.startswith("search_"):
        return pad(synth(length, r, noise=0.5, decay=0.3, lowpass=0.1 if name.endswith("body") else 0.3,
                         tremolo=7, attack=0.05), length)
    if name.startswith("searched_"):
        rare = name.endswith("rare")
        notes = [660, 880, 1320] if rare else [520, 780]
        return pad(mixdown(*[[0.0] * int(k * 0.08 * RATE) + synth(0.3, r, tone=0.6, freq=f, decay=12)
                             for k, f in enumerate(notes)]), length)
    if name == "click":
        return pad(synth(0.05, r, tone=0.8, freq=1200, decay=70), length)
    if name == "close":
        return pad(synth(0.1, r, tone=0.8, freq=700, sweep=-4, decay=40), length)
    if name == "change":
        return pad(synth(0.08, r, tone=0.7, freq=900, sweep=3, decay=40), length)
    if name in ("buy", "sell", "getReward"):
        notes = {"buy": [880, 1320], "sell": [1320, 880], "getReward": [660, 880, 1100, 1320]}[name]
        return pad(mixdown(*[[0.0] * int(k * 0.07 * RATE) + synth(0.25, r, tone=0.6, freq=f, decay=14)
                             for k, f in enumerate(notes)]), length)
    return pad(synth(length, r, noise=0.5, decay=8), length)


def music(bpm, bars, root, minor, intensity, r):
    beat = 60.0 / bpm
    total = int(bars * 4 * beat * RATE)
    out = [0.0] * total
    scale = [0, 3, 5, 7, 10] if minor else [0, 2, 4, 7, 9]
    chords = [0, 5, 3, 4] if minor else [0, 4, 5, 3]

    def add(start, samples):
        for i, s in enumerate(samples):
            j = start + i
            if j < total:
                out[j] += s

    def note(freq, length, vol, decay):
        n = int(length * RATE)
        return [vol * math.exp(-decay * i / RATE) * (math.sin(2 * math.pi * freq * i / RATE) +
                                                     0.3 * math.sin(4 * math.pi * freq * i / RATE))
                for i in range(n)]

    for bar in range(bars):
        c = root * 2 ** (chords[bar % 4] / 12.0)
        for b in range(4):
            t = int((bar * 4 + b) * beat * RATE)
            add(t, note(c / 2, beat * 0.9, 0.5, 3))
            if intensity > 0.5:
                add(t, synth(0.12, r, tone=1.0, freq=55, sweep=-4, decay=25))
                if b % 2 == 1:
                    add(t, synth(0.15, r, noise=0.6, decay=30, lowpass=0.6))
            for h in range(2):
                deg = scale[r.randrange(len(scale))]
                add(t + int(h * beat / 2 * RATE), note(c * 2 ** (deg / 12.0) * 2, beat / 2, 0.18, 5))
    # Short fades at both ends so the loop seam does not click.
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def draw_sounds():
    with open(os.path.join(ROOT, "Audios", "lengths.json"), encoding="utf-8") as f:
        lengths = json.load(f)
    paths = {p: l for p, l in lengths.items() if not p.startswith("Audios/Bgm/")}
    for row in table("itemConfig"):
        paths.setdefault(row["searchedSoundSrc"], 0.5)
    for row in table("containerConfig"):
        paths.setdefault(row["searchSoundSrc"], 2.0)
    for name in ("click", "close", "change", "buy", "sell", "getReward"):
        paths.setdefault("Audios/UI/" + name, 0.4)
    for path, length in sorted(paths.items()):
        if path:
            write_wav(path, sound_for(path, float(length), rng_for(path)))
    # The music loops are as long as their bars; the list carries their real lengths for the clock.
    for path, loop in (("Audios/Bgm/循环bgm", music(96, 8, 220.0, False, 0.3, rng_for("bgm1"))),
                       ("Audios/Bgm/战斗bgm2", music(132, 8, 196.0, True, 1.0, rng_for("bgm2")))):
        write_wav(path, loop)
        lengths[path] = round(len(loop) / RATE, 3)
    with open(os.path.join(ROOT, "Audios", "lengths.json"), "w", encoding="utf-8") as f:
        json.dump(lengths, f, ensure_ascii=False, indent=2)
        f.write("\n")


# ---------------------------------------------------------------- main
def draw_maps():
    for m in table("mapConfig"):
        draw_map(m["mapAssetName"])
        draw_outer_wall(m["outerWallAssetName"], MAP_THEMES[m["mapAssetName"]]["base"])
    draw_map("据点")
    draw_map("训练室")


def draw_world_objects():
    for name in ["金属矮柜子", "金属垃圾桶", "轮胎", "木箱子", "木制矮柜子", "沙袋堆", "小冰箱", "桌子"]:
        draw_barrier(name, False)
        draw_barrier(name, True)
    for template in sorted({c["templateName"] for c in table("containerConfig")}):
        for q in range(1, 7):
            draw_container(template, q)
    draw_effects()
    draw_map_markers()


STEPS = {"maps": draw_maps, "world": draw_world_objects, "items": draw_items, "bullets": draw_bullets,
         "buffs": draw_buffs, "facilities": draw_facilities, "tasks": draw_tasks, "ui": draw_interface,
         "skeleton": draw_skeleton, "sounds": draw_sounds}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", default="", help="comma-separated steps: " + ",".join(STEPS))
    args = parser.parse_args()
    steps = [s for s in args.only.split(",") if s] or list(STEPS)
    for s in steps:
        if s not in STEPS:
            sys.exit("unknown step " + s)
        STEPS[s]()
        print("%-10s done (%d pictures, %d sounds so far)" % (s, written["png"], written["wav"]))


if __name__ == "__main__":
    main()
