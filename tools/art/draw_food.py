"""Burger atlas: buns, fillings, plates, flags and whole-burger pictures."""

import math
import random
import re

import palette as P
from svgkit import (Defs, circle, darker, ellipse, group, lighter, line, path, polygon, rect, rounded_dome,
                    star_points, stroke_path, wavy_path)

ING_W, ING_H = 140, 40      # a filling on the belt and on the plate
TOP_W, TOP_H = 150, 64      # a bun top
BOT_W, BOT_H = 150, 40      # the bottom bun


def _shadow(w, h, y=None, rx=None):
    return ellipse(w / 2, y if y is not None else h - 5, rx or w * 0.42, 4, P.SHADOW, op=0.12)


def bun_top(kind, w=TOP_W, h=TOP_H):
    """A bun top in one of the restaurant styles."""
    styles = {
        "HamburgTop": (P.BUN, "sesame"),
        "CrackHamburgTop": ("#d9822b", "crack"),
        "ButterHamburgTop": ("#ffcf4d", "gloss"),
        "WheatHamburgTop": ("#b9773a", "grain"),
        "CuiPiHamburgTop": ("#e8902d", "crisp"),
        "PuddingHamburgTop": ("#f6c26b", "caramel"),
        "FarmerTop": ("#d9a05b", "flour"),
        "BunTop": ("#f0b25a", "seeds_dark"),
    }
    col, deco = styles[kind]
    d = Defs()
    x, y, bw, bh = 6, 6, w - 12, h - 14
    grad = d.linear(0, y, 0, y + bh, [(0, lighter(col, 0.35)), (0.55, col), (1, darker(col, 0.15))])
    body = [_shadow(w, h), path(rounded_dome(x, y, bw, bh), grad, ol=True)]
    body.append(path("M%d %d Q%d %d %d %d" % (x + bw * 0.18, y + bh * 0.35, x + bw * 0.3, y + bh * 0.12,
                                               x + bw * 0.5, y + bh * 0.1), "none", ol=lighter(col, 0.7), sw=5))
    rnd = random.Random(kind)
    if deco in ("sesame", "seeds_dark"):
        seed = P.SESAME if deco == "sesame" else "#6b4a2b"
        for _ in range(9):
            sx = x + bw * (0.2 + 0.6 * rnd.random())
            sy = y + bh * (0.2 + 0.45 * rnd.random())
            body.append(ellipse(sx, sy, 4, 2.2, seed, op=0.95))
    elif deco == "crack":
        for i in range(3):
            cx = x + bw * (0.28 + 0.22 * i)
            body.append(stroke_path("M%d %d l6 7 l-5 6 l7 8" % (cx, y + bh * 0.2), darker(col, 0.35), 3))
    elif deco == "gloss":
        body.append(ellipse(x + bw * 0.62, y + bh * 0.3, bw * 0.14, bh * 0.1, "#fff7d1", op=0.8))
        body.append(rect(x + bw * 0.4, y + bh * 0.55, bw * 0.2, 8, "#fff3b0", r=3, ol=True, sw=2))
    elif deco == "grain":
        for i in range(7):
            gx = x + bw * (0.18 + 0.1 * i)
            body.append(ellipse(gx, y + bh * (0.35 + 0.15 * (i % 2)), 3, 5, "#f3d39a", op=0.9))
    elif deco == "crisp":
        for i in range(5):
            gx = x + bw * (0.2 + 0.15 * i)
            body.append(stroke_path("M%d %d l6 -6 l6 6" % (gx, y + bh * 0.45), darker(col, 0.3), 3))
    elif deco == "caramel":
        body.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            x + bw * 0.12, y + bh * 0.42, x + bw * 0.5, y - bh * 0.2, x + bw * 0.88, y + bh * 0.42,
            x + bw * 0.75, y + bh * 0.6, x + bw * 0.6, y + bh * 0.45, x + bw * 0.3, y + bh * 0.68,
            x + bw * 0.12, y + bh * 0.42), "#9c4f1d", op=0.9))
    elif deco == "flour":
        for _ in range(12):
            body.append(circle(x + bw * (0.2 + 0.6 * rnd.random()), y + bh * (0.15 + 0.4 * rnd.random()),
                               2.2, "#fffaf0", op=0.9))
    return body, d


def golden_top(scene, w=TOP_W, h=TOP_H):
    """The advertised burger's bun: gold, with the restaurant's accent ribbon and sparkles."""
    accent = P.SCENES[scene]["accent"]
    d = Defs()
    x, y, bw, bh = 6, 6, w - 12, h - 14
    grad = d.linear(0, y, 0, y + bh, [(0, "#fff3a6"), (0.45, P.GOLD), (1, P.GOLD_DARK)])
    body = [_shadow(w, h), path(rounded_dome(x, y, bw, bh), grad, ol="#a86a12")]
    body.append(path("M%d %d Q%d %d %d %d" % (x + bw * 0.12, y + bh * 0.62, x + bw * 0.5, y + bh * 0.4,
                                               x + bw * 0.88, y + bh * 0.62), "none", ol=accent, sw=7))
    for sx, sy, r in ((0.3, 0.28, 7), (0.68, 0.22, 5), (0.52, 0.12, 4)):
        body.append(polygon(star_points(x + bw * sx, y + bh * sy, r, r * 0.35, 4), "#ffffff"))
    return body, d


def bun_bottom(w=BOT_W, h=BOT_H):
    d = Defs()
    grad = d.linear(0, 6, 0, h - 6, [(0, lighter(P.BUN, 0.2)), (1, darker(P.BUN, 0.12))])
    return [_shadow(w, h), rect(6, 8, w - 12, h - 16, grad, r=11, ol=True),
            rect(14, 10, w - 28, 6, lighter(P.BUN, 0.5), r=3, op=0.8)], d


def filling(kind, w=ING_W, h=ING_H):
    cy = h / 2
    x0, x1 = 6, w - 6
    b = [_shadow(w, h)]
    if kind == "Beef":
        b.append(rect(x0, cy - 12, x1 - x0, 24, P.BEEF, r=12, ol=True))
        for i in range(5):
            b.append(line(x0 + 18 + i * 22, cy - 4, x0 + 28 + i * 22, cy - 4, "#5e2f17", 3))
        b.append(rect(x0 + 10, cy - 9, x1 - x0 - 20, 4, "#a9643d", r=2, op=0.7))
    elif kind == "Ham":
        b.append(ellipse(w / 2, cy, (x1 - x0) / 2, 12, "#f49ab0", ol=True))
        b.append(ellipse(w / 2, cy - 2, (x1 - x0) / 2 - 12, 6, "#ffc2d0", op=0.9))
    elif kind == "Bacon":
        b.append(path(wavy_path(x0, x1, cy - 4, 4, 3, 10), "#d9534f", ol=True, sw=3))
        b.append(path(wavy_path(x0 + 4, x1 - 4, cy + 6, 4, 3, 8), "#f6c1a6", ol=True, sw=3))
        b.append(path(wavy_path(x0 + 10, x1 - 10, cy - 4, 3, 3, 3), "#ffd9c8", op=0.9))
    elif kind == "Sausage":
        for i in range(4):
            cx = x0 + 16 + i * 32.5
            b.append(ellipse(cx, cy, 16, 13, "#b5472d", ol=True))
            b.append(ellipse(cx, cy - 1, 11, 8, "#e07a5f"))
            b.append(circle(cx - 3, cy - 3, 2, "#f5b39e"))
    elif kind == "Egg":
        b.append(path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
            x0, cy + 4, x0, cy - 12, w * 0.3, cy - 14, w * 0.5, cy - 10, w * 0.75, cy - 16, x1, cy - 10, x1, cy + 2,
            x1, cy + 14, x0, cy + 16, x0, cy + 4), P.EGG_WHITE, ol="#c9b79a"))
        b.append(ellipse(w * 0.52, cy - 1, 20, 11, P.EGG_YOLK, ol="#d9861c", sw=3))
        b.append(ellipse(w * 0.48, cy - 5, 6, 3, "#ffe08a"))
    elif kind in ("Cheese", "CheeseA"):
        col = P.CHEESE if kind == "Cheese" else "#f0ead2"
        b.append(path("M%d %d L%d %d L%d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d Z" % (
            x0, cy - 10, x1, cy - 10, x1, cy + 2, w * 0.72, cy + 2, w * 0.67, cy + 17, w * 0.62, cy + 2,
            w * 0.38, cy + 2, w * 0.33, cy + 14, w * 0.28, cy + 2, x0, cy + 2), col, ol=True))
        if kind == "CheeseA":
            for bx, by in ((0.25, -4), (0.5, -5), (0.8, -4)):
                b.append(ellipse(w * bx, cy + by, 6, 3, "#6b8cc7", op=0.8))
        else:
            for bx in (0.2, 0.48, 0.82):
                b.append(ellipse(w * bx, cy - 4, 5, 3, darker(col, 0.12)))
    elif kind == "Lettuce":
        b.append(path(wavy_path(x0 - 2, x1 + 2, cy, 5, 5, 16), P.LETTUCE, ol=True, sw=3))
        b.append(path(wavy_path(x0 + 6, x1 - 6, cy - 3, 3, 5, 5), "#a5e07e", op=0.9))
    elif kind == "Tomato":
        for i in range(3):
            cx = x0 + 23 + i * 42
            b.append(ellipse(cx, cy, 24, 12, P.TOMATO, ol=True))
            b.append(ellipse(cx, cy, 16, 7, "#ff7b6b"))
            for sx in (-8, 0, 8):
                b.append(ellipse(cx + sx, cy, 2.4, 1.6, "#ffe3a8"))
    elif kind == "Cucumber":
        for i in range(4):
            cx = x0 + 16 + i * 32.5
            b.append(ellipse(cx, cy, 17, 11, "#4f9a3a", ol=True))
            b.append(ellipse(cx, cy, 12, 7, "#c8e6a0"))
            b.append(ellipse(cx, cy, 5, 3, "#9ccc65"))
    elif kind == "Mushroom":
        for i in range(3):
            cx = x0 + 23 + i * 42
            b.append(path("M%d %d Q%d %d %d %d Z" % (cx - 20, cy + 2, cx, cy - 22, cx + 20, cy + 2),
                          "#b08360", ol=True))
            b.append(rect(cx - 6, cy, 12, 12, "#eedfc8", r=4, ol=True, sw=3))
    elif kind == "Onion":
        for i in range(3):
            cx = x0 + 23 + i * 42
            b.append(ellipse(cx, cy, 22, 11, "#e9b872", ol=True))
            b.append(ellipse(cx, cy, 12, 5, "#fff6e5", ol="#c98a4b", sw=3))
    else:
        raise ValueError(kind)
    return b, None


def plate(scene, w=160, h=40):
    t = P.SCENES[scene]
    d = Defs()
    grad = d.linear(0, 10, 0, h - 6, [(0, t["plate"]), (1, darker(t["plate"], 0.12))])
    return [_shadow(w, h, h - 4, w * 0.45),
            ellipse(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 6, grad, ol="#9aa3ad"),
            ellipse(w / 2, h / 2, w / 2 - 22, h / 2 - 12, lighter(t["plate"], 0.5), ol=t["trim"], sw=3),
            path("M%d %d Q%d %d %d %d" % (12, h / 2 + 4, w / 2, h - 2, w - 12, h / 2 + 4), "none", ol=t["accent"], sw=3)], d


def emblem(kind, cx, cy, s, col):
    """A small sign of each restaurant, used on flags, boards and map cards."""
    if kind == "sun":
        out = [circle(cx, cy, s * 0.45, col)]
        for i in range(8):
            a = math.radians(i * 45)
            out.append(line(cx + math.cos(a) * s * 0.62, cy + math.sin(a) * s * 0.62,
                            cx + math.cos(a) * s * 0.9, cy + math.sin(a) * s * 0.9, col, s * 0.14))
        return out
    if kind == "flame":
        return [path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
            round(v, 1) for v in (cx, cy + s * 0.9, cx - s * 0.9, cy + s * 0.5, cx - s * 0.2, cy - s * 0.3, cx, cy - s * 0.95,
                                  cx + s * 0.2, cy - s * 0.3, cx + s * 0.9, cy + s * 0.5, cx, cy + s * 0.9)), col)]
    if kind == "croissant":
        return [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(round(v, 1) for v in (
            cx - s * 0.9, cy + s * 0.2, cx, cy - s * 1.2, cx + s * 0.9, cy + s * 0.2,
            cx, cy - s * 0.3, cx - s * 0.9, cy + s * 0.2)), col)]
    if kind == "wheat":
        out = [line(cx, cy + s * 0.9, cx, cy - s * 0.8, col, s * 0.12)]
        for i in range(3):
            yy = cy - s * 0.5 + i * s * 0.4
            out.append(ellipse(cx - s * 0.22, yy, s * 0.16, s * 0.28, col))
            out.append(ellipse(cx + s * 0.22, yy, s * 0.16, s * 0.28, col))
        return out
    if kind == "drumstick":
        return [ellipse(cx - s * 0.15, cy - s * 0.15, s * 0.55, s * 0.45, col),
                line(cx + s * 0.2, cy + s * 0.2, cx + s * 0.7, cy + s * 0.7, col, s * 0.2),
                circle(cx + s * 0.75, cy + s * 0.75, s * 0.16, col)]
    if kind == "pudding":
        return [polygon([(cx - s * 0.8, cy + s * 0.7), (cx + s * 0.8, cy + s * 0.7), (cx + s * 0.5, cy - s * 0.4),
                         (cx - s * 0.5, cy - s * 0.4)], col),
                ellipse(cx, cy - s * 0.45, s * 0.5, s * 0.2, lighter(col, 0.4))]
    if kind == "carrot":
        return [polygon([(cx - s * 0.35, cy - s * 0.4), (cx + s * 0.35, cy - s * 0.4), (cx, cy + s * 0.95)], col),
                ellipse(cx - s * 0.2, cy - s * 0.7, s * 0.12, s * 0.3, lighter(col, 0.4)),
                ellipse(cx + s * 0.2, cy - s * 0.7, s * 0.12, s * 0.3, lighter(col, 0.4))]
    if kind == "tower":
        return [rect(cx - s * 0.3, cy - s * 0.6, s * 0.6, s * 1.5, col),
                polygon([(cx - s * 0.3, cy - s * 0.6), (cx + s * 0.3, cy - s * 0.6), (cx, cy - s * 1.0)], col),
                rect(cx - s * 0.7, cy + s * 0.1, s * 0.35, s * 0.8, col), rect(cx + s * 0.35, cy, s * 0.35, s * 0.9, col)]
    raise ValueError(kind)


def flag(scene, w=60, h=96):
    """The toothpick flag stuck in a finished burger."""
    t = P.SCENES[scene]
    return [line(14, 8, 14, h - 4, "#c9a27a", 5),
            path("M16 10 L%d 22 L16 38 Z" % (w - 6), t["flag"], ol=True, sw=3),
            group(emblem(t["emblem"], 29, 24, 9, "#ffffff"), op=0.95),
            circle(14, 8, 5, P.GOLD, ol=True, sw=2)], None


def pick(scene, w=40, h=96):
    """A cocktail stick with a bead in the restaurant's colour, stuck in a finished burger."""
    t = P.SCENES[scene]
    return [line(w / 2, 20, w / 2, h - 4, "#c9a27a", 5), circle(w / 2, 18, 14, t["flag"], ol=True, sw=3),
            circle(w / 2 - 4, 13, 4, "#ffffff", op=0.7)]


def _flat(body, col):
    """Drops gradient references so pictures can be combined in one file."""
    return re.sub(r'url\(#g\d+\)', col, "".join(body))


def burger_stack(cx, bottom, scale, layers, top="HamburgTop", scene_gold=None):
    """A small whole burger: the given fillings between a bottom and a top bun (flat fills)."""
    parts = []
    y = bottom
    body, _ = bun_bottom()
    parts.append(group([_flat(body, P.BUN)], cx - BOT_W * scale / 2, y - BOT_H * scale, sx=scale))
    y -= BOT_H * scale * 0.55
    for kind in layers:
        body, _ = filling(kind)
        parts.append(group(body, cx - ING_W * scale / 2, y - ING_H * scale * 0.75, sx=scale))
        y -= ING_H * scale * 0.35
    body, _ = golden_top(scene_gold) if scene_gold else bun_top(top)
    parts.append(group([_flat(body, P.GOLD if scene_gold else P.BUN)], cx - TOP_W * scale / 2,
                       y - TOP_H * scale * 0.85, sx=scale))
    return parts


def whole_burger(w, h, layers, top="HamburgTop", scene_gold=None):
    """A burger picture in one file (icons, board pictures)."""
    return burger_stack(w / 2, h - 4, (w - 8) / TOP_W, layers, top, scene_gold)


FILLINGS = ["Egg", "Bacon", "Sausage", "Beef", "Ham", "Cheese", "CheeseA", "Lettuce", "Cucumber", "Mushroom",
            "Tomato", "Onion"]
TOPS = ["HamburgTop", "CrackHamburgTop", "ButterHamburgTop", "WheatHamburgTop", "CuiPiHamburgTop",
        "PuddingHamburgTop", "FarmerTop", "BunTop"]


def register(reg):
    for kind in FILLINGS:
        body, d = filling(kind)
        reg.add("Burger", "Mat_" + kind, ING_W, ING_H, body, d)
    for kind in TOPS:
        body, d = bun_top(kind)
        reg.add("Burger", "Mat_" + kind, TOP_W, TOP_H, body, d)
    body, d = bun_bottom()
    reg.add("Burger", "Mat_HamburgBottom", BOT_W, BOT_H, body, d)
    for s in P.SCENE_IDS:
        body, d = golden_top(s)
        reg.add("Burger", "Mat_AdvHamburgTop%d" % s, TOP_W, TOP_H, body, d)
        body, d = plate(s)
        reg.add("Burger", "Plate_%d" % s, 160, 40, body, d)
        body, d = flag(s)
        reg.add("Burger", "Flag_%d" % s, 60, 96, body, d, pivot=(0.23, 0.04))
        # The super burger served on a challenge plate, and its icon.
        reg.add("Burger", "SuperBurger_%d" % s, 160, 150,
                whole_burger(160, 150, ["Lettuce", "Tomato", "Cheese", "Beef"], scene_gold=s), pivot=(0.5, 0.1))
        # The pick shown over a finished burger of this restaurant.
        reg.add("Burger", "Pick_%d" % s, 40, 96, pick(s), None, pivot=(0.5, 0.04))
    # Glow ring drawn behind a golden burger (its strength is a material float).
    d = Defs()
    g = d.radial(90, 90, 88, [(0, "#fff6b0", 0.9), (0.6, P.GOLD, 0.45), (1, P.GOLD, 0)])
    reg.add("Burger", "Burger_Glow", 180, 180, [circle(90, 90, 88, g)], d)
    # The starter sprites, redrawn in this style at their old sizes.
    starters = {"beef": ("Beef", 176, 36), "cheese": ("Cheese", 176, 34), "lettuce": ("Lettuce", 180, 30),
                "tomato": ("Tomato", 168, 24), "egg": ("Egg", 170, 34)}
    for name, (kind, w, h) in starters.items():
        body, d = filling(kind)
        reg.add("Burger", name, w, h, [group(body, 0, 0, sx=w / ING_W, sy=h / ING_H)], d)
    body, d = bun_top("HamburgTop")
    reg.add("Burger", "bun_top", 170, 80, [group(body, 0, 0, sx=170 / TOP_W, sy=80 / TOP_H)], d)
    body, d = bun_bottom()
    reg.add("Burger", "bun_bottom", 170, 50, [group(body, 0, 0, sx=170 / BOT_W, sy=50 / BOT_H)], d)
    body, d = plate(1)
    reg.add("Burger", "plate", 200, 60, [group(body, 0, 0, sx=200 / 160, sy=60 / 40)], d)
    reg.add("Burger", "burger_icon", 96, 96, whole_burger(96, 96, ["Lettuce", "Cheese", "Beef"]))
    reg.add("Burger", "Burger_Icon", 96, 96, whole_burger(96, 96, ["Lettuce", "Cheese", "Beef"]))
    reg.add("Burger", "Burger_Icon_Golden", 96, 96, whole_burger(96, 96, ["Lettuce", "Cheese", "Beef"], scene_gold=1))
