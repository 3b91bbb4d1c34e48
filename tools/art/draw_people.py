"""Customer atlas: body parts of common customers, VIPs and bosses; the Scene atlas's chefs;
the BossUI portraits.

Parts share fixed canvases so that a template can stack them at fixed offsets (README.md):
head parts a 200 x 240 canvas with the head's centre at (100, 140); bodies a 180-wide canvas
standing on its bottom edge.
"""

import math
import re

import palette as P
from draw_food import emblem
from svgkit import (circle, darker, ellipse, group, heart_path, lighter, line, path, polygon, rect, star_points,
                    stroke_path)

HEAD_W, HEAD_H, HCX, HCY = 200, 240, 100, 140
HEAD_PIVOT = (0.5, 1 - HCY / HEAD_H)
BODY_W = 180
SHORT_H, TALL_H = 200, 250        # body canvases; legs 80 / 130 px, torso 100 px, neck 20 px
CLOTHES_W, CLOTHES_H = 180, 120   # torso cover, bottom edge at the waist
TROUSERS_W, TROUSERS_H = 180, 80  # legs of the short body; the tall template stretches them
NECK_W, NECK_H = 120, 60
SKIN = P.SKIN[1]
SKIN_SHADE = darker(SKIN, 0.12)


# --- heads ---------------------------------------------------------------------------------

def face(shape, skin=SKIN):
    rx, ry = {1: (62, 66), 2: (58, 70), 3: (66, 62)}[shape]
    out = [ellipse(HCX - rx + 2, HCY + 4, 12, 16, skin, ol=True, sw=3),
           ellipse(HCX + rx - 2, HCY + 4, 12, 16, skin, ol=True, sw=3)]
    if shape == 3:
        out.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            HCX - rx, HCY - 10, HCX - rx, HCY + ry, HCX, HCY + ry, HCX + rx, HCY + ry, HCX + rx, HCY - 10,
            HCX, HCY - ry - 20, HCX - rx, HCY - 10), skin, ol=True))
    else:
        out.append(ellipse(HCX, HCY, rx, ry, skin, ol=True))
    out += [ellipse(HCX - 36, HCY + 24, 10, 6, "#ff9e9e", op=0.45),
            ellipse(HCX + 36, HCY + 24, 10, 6, "#ff9e9e", op=0.45),
            path("M%d %d Q%d %d %d %d" % (HCX - 4, HCY + 8, HCX, HCY + 16, HCX + 5, HCY + 9), "none",
                 ol=darker(skin, 0.3), sw=3)]
    return out


def eyes(style, happy=False, y=HCY - 2, dx=24):
    out = []
    for sx in (-1, 1):
        x = HCX + sx * dx
        if happy:
            out.append(stroke_path("M%d %d Q%d %d %d %d" % (x - 9, y + 3, x, y - 9, x + 9, y + 3), P.INK, 5))
            continue
        if style == 1:
            out.append(ellipse(x, y, 6, 8, P.INK))
            out.append(circle(x + 2, y - 3, 2, "#ffffff"))
        elif style == 2:
            out.append(ellipse(x, y, 10, 11, "#ffffff", ol=P.INK, sw=3))
            out.append(circle(x + 1, y + 1, 6, "#4e6e9e"))
            out.append(circle(x + 3, y - 2, 2, "#ffffff"))
        else:
            out.append(ellipse(x, y, 7, 9, P.INK))
            out.append(circle(x + 2, y - 3, 2.4, "#ffffff"))
            out.append(stroke_path("M%d %d l%d -6" % (x + sx * 6, y - 6, sx * 7), P.INK, 3))
    return out


def eyebrows(style, y=HCY - 24, dx=24, col="#4a2e1c"):
    out = []
    for sx in (-1, 1):
        x = HCX + sx * dx
        if style == 1:
            out.append(stroke_path("M%d %d Q%d %d %d %d" % (x - 10, y + 2, x, y - 4, x + 10, y + 2), col, 5))
        else:
            out.append(stroke_path("M%d %d L%d %d" % (x - 11 * sx, y + 3, x + 9 * sx, y - 2), col, 6))
    return out


def mouth(style, happy=False, y=HCY + 34):
    if happy:
        return [path("M%d %d Q%d %d %d %d Z" % (HCX - 20, y - 6, HCX, y + 26, HCX + 20, y - 6), "#b83b3b", ol=P.INK, sw=3),
                ellipse(HCX, y + 8, 9, 5, "#ff8a8a")]
    if style == 1:
        return [stroke_path("M%d %d Q%d %d %d %d" % (HCX - 14, y - 2, HCX, y + 10, HCX + 14, y - 2), P.INK, 4)]
    if style == 2:
        return [stroke_path("M%d %d L%d %d" % (HCX - 10, y + 2, HCX + 10, y + 2), P.INK, 4)]
    return [ellipse(HCX, y + 2, 7, 8, "#b83b3b", ol=P.INK, sw=3)]


def mouth_open(y=HCY + 34):
    """Chewing."""
    return [ellipse(HCX, y + 4, 16, 14, "#8e2b2b", ol=P.INK, sw=3), ellipse(HCX, y + 10, 9, 5, "#ff8a8a")]


def hair_front(style, col):
    top = HCY - 70
    if style == "M1":   # short crop
        return [path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            HCX - 64, HCY - 6, HCX - 70, top - 8, HCX, top - 6, HCX + 70, top - 8, HCX + 64, HCY - 6,
            HCX + 30, HCY - 44, HCX - 64, HCY - 6), col, ol=True)]
    if style == "M2":   # spiky
        pts = [(HCX - 66, HCY - 4)]
        for i in range(7):
            x = HCX - 60 + i * 20
            pts += [(x, top + 8 if i % 2 else top - 14), (x + 10, top + 2)]
        pts += [(HCX + 66, HCY - 4), (HCX + 40, HCY - 38), (HCX - 40, HCY - 38)]
        return [polygon(pts, col, ol=True)]
    if style == "M3":   # side part with a quiff
        return [path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            HCX - 64, HCY, HCX - 60, top - 20, HCX + 20, top - 18, HCX + 78, top - 4, HCX + 64, HCY - 4,
            HCX - 10, HCY - 40, HCX - 64, HCY), col, ol=True),
                stroke_path("M%d %d Q%d %d %d %d" % (HCX - 20, top, HCX + 10, top - 10, HCX + 40, top - 2),
                            lighter(col, 0.3), 4)]
    if style == "F1":   # bob with a fringe
        return [path("M%d %d Q%d %d %d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
            HCX - 70, HCY + 10, HCX - 76, top - 16, HCX, top - 12, HCX + 76, top - 16, HCX + 70, HCY + 10,
            HCX + 56, HCY - 34, HCX, HCY - 52, HCX - 56, HCY - 34), col, ol=True)]
    if style == "F2":   # ponytail: swept fringe
        return [path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            HCX - 66, HCY - 2, HCX - 62, top - 18, HCX + 10, top - 14, HCX + 72, top - 6, HCX + 64, HCY - 10,
            HCX + 10, HCY - 50, HCX - 66, HCY - 2), col, ol=True),
                circle(HCX + 64, HCY - 52, 9, "#ff6f91", ol=True, sw=3)]
    if style == "F3":   # long, parted in the middle
        return [path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            HCX - 68, HCY + 20, HCX - 74, top - 14, HCX, top - 12, HCX + 74, top - 14, HCX + 68, HCY + 20,
            HCX + 50, HCY - 40, HCX + 4, HCY - 58, HCX - 50, HCY - 40, HCX - 68, HCY + 20), col, ol=True)]
    raise ValueError(style)


def hair_back(style, col):
    if style == "F1":
        return [path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
            HCX - 74, HCY - 20, HCX - 80, HCY + 70, HCX - 40, HCY + 60, HCX + 40, HCY + 60, HCX + 80, HCY + 70,
            HCX + 74, HCY - 20), darker(col, 0.1), ol=True)]
    if style == "F2":
        return [ellipse(HCX + 72, HCY - 30, 22, 44, darker(col, 0.1), ol=True)]
    return [path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
        HCX - 74, HCY - 30, HCX - 90, HCY + 96, HCX - 30, HCY + 94, HCX + 30, HCY + 94, HCX + 90, HCY + 96,
        HCX + 74, HCY - 30), darker(col, 0.1), ol=True)]


def glasses(style):
    y = HCY - 2
    if style == 1:
        return [circle(HCX - 24, y, 16, "none", ol="#3b3b4f", sw=4),
                circle(HCX + 24, y, 16, "none", ol="#3b3b4f", sw=4),
                line(HCX - 8, y, HCX + 8, y, "#3b3b4f", 4),
                stroke_path("M%d %d q4 -6 10 -7" % (HCX - 34, y - 4), "#ffffff", 3, op=0.8),
                stroke_path("M%d %d q4 -6 10 -7" % (HCX + 14, y - 4), "#ffffff", 3, op=0.8)]
    return [rect(HCX - 46, y - 12, 40, 24, "#2b2b38", r=8, ol="#111118", sw=3),
            rect(HCX + 6, y - 12, 40, 24, "#2b2b38", r=8, ol="#111118", sw=3),
            line(HCX - 6, y - 4, HCX + 6, y - 4, "#111118", 4),
            rect(HCX - 40, y - 8, 12, 5, "#ffffff", r=2, op=0.5), rect(HCX + 12, y - 8, 12, 5, "#ffffff", r=2, op=0.5)]


def headwear(kind, col=None):
    top = HCY - 70
    if kind == "cap":
        col = col or "#42a5f5"
        return [path("M%d %d Q%d %d %d %d Z" % (HCX - 62, top + 34, HCX, top - 60, HCX + 62, top + 34), col, ol=True),
                path("M%d %d Q%d %d %d %d L%d %d Z" % (HCX + 10, top + 30, HCX + 80, top + 24, HCX + 96, top + 40,
                                                      HCX + 10, top + 40), darker(col, 0.15), ol=True),
                circle(HCX, top - 12, 6, lighter(col, 0.4))]
    if kind == "beanie":
        col = col or "#ef5350"
        return [path("M%d %d Q%d %d %d %d Z" % (HCX - 66, top + 36, HCX, top - 64, HCX + 66, top + 36), col, ol=True),
                rect(HCX - 70, top + 22, 140, 22, darker(col, 0.15), r=10, ol=True),
                circle(HCX, top - 22, 12, lighter(col, 0.5), ol=True, sw=3)]
    if kind == "chef":
        col = col or "#ffffff"
        return [rect(HCX - 50, top + 4, 100, 36, col, r=6, ol="#b9b9c4"),
                circle(HCX - 34, top - 14, 26, col, ol="#b9b9c4"), circle(HCX + 34, top - 14, 26, col, ol="#b9b9c4"),
                circle(HCX, top - 30, 32, col, ol="#b9b9c4"), rect(HCX - 48, top + 8, 96, 10, col)]
    if kind == "beret":
        col = col or "#c0392b"
        return [ellipse(HCX + 8, top + 10, 74, 26, col, ol=True), circle(HCX + 10, top - 14, 6, darker(col, 0.2))]
    if kind == "straw":
        col = col or "#e8c66a"
        return [ellipse(HCX, top + 30, 100, 20, col, ol=True),
                path("M%d %d Q%d %d %d %d Z" % (HCX - 54, top + 30, HCX, top - 50, HCX + 54, top + 30), col, ol=True),
                rect(HCX - 54, top + 14, 108, 12, "#c0502a")]
    if kind == "bandana":
        col = col or "#6d4c41"
        return [path("M%d %d Q%d %d %d %d Z" % (HCX - 68, top + 34, HCX, top - 50, HCX + 68, top + 34), col, ol=True),
                polygon([(HCX + 60, top + 20), (HCX + 90, top + 10), (HCX + 84, top + 40)], col, ol=True)]
    if kind == "bow":
        col = col or "#ec407a"
        return [path(heart_path(HCX - 26, top + 6, 16), col, ol=True), path(heart_path(HCX + 26, top + 6, 16), col, ol=True),
                circle(HCX, top + 4, 10, darker(col, 0.1), ol=True)]
    if kind == "leaf":
        col = col or "#558b2f"
        return [path("M%d %d Q%d %d %d %d Z" % (HCX - 60, top + 32, HCX, top - 40, HCX + 60, top + 32), col, ol=True),
                path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (HCX, top - 10, HCX + 10, top - 50, HCX + 40, top - 50,
                                                          HCX + 30, top - 20, HCX, top - 10), "#8bc34a", ol=True)]
    if kind == "pilot":
        col = col or "#1565c0"
        return [path("M%d %d Q%d %d %d %d Z" % (HCX - 64, top + 36, HCX, top - 56, HCX + 64, top + 36), col, ol=True),
                rect(HCX - 68, top + 22, 136, 18, darker(col, 0.2), r=6, ol=True),
                polygon(star_points(HCX, top - 10, 12, 5), P.GOLD)]
    if kind == "crown":
        col = col or P.GOLD
        return [polygon([(HCX - 50, top + 24), (HCX - 56, top - 30), (HCX - 26, top), (HCX, top - 42), (HCX + 26, top),
                         (HCX + 56, top - 30), (HCX + 50, top + 24)], col, ol=True),
                circle(HCX, top + 8, 7, "#e53935"), circle(HCX - 30, top + 10, 5, P.DIAMOND), circle(HCX + 30, top + 10, 5, P.DIAMOND)]
    if kind == "tophat":
        col = col or "#2b2b38"
        return [ellipse(HCX, top + 30, 84, 14, col, ol=True), rect(HCX - 50, top - 64, 100, 94, col, r=6, ol=True),
                rect(HCX - 50, top + 6, 100, 14, "#c62828")]
    if kind == "helmet":
        col = col or "#eceff1"
        return [path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            HCX - 84, HCY + 40, HCX - 96, HCY - 110, HCX, HCY - 108, HCX + 96, HCY - 110, HCX + 84, HCY + 40,
            HCX, HCY + 96, HCX - 84, HCY + 40), col, ol="#78909c", op=0.35)]
    if kind == "wizard":
        col = col or "#5e35b1"
        return [ellipse(HCX, top + 30, 84, 14, col, ol=True),
                polygon([(HCX - 50, top + 28), (HCX + 50, top + 28), (HCX + 10, top - 96)], col, ol=True),
                polygon(star_points(HCX + 4, top - 14, 12, 5), P.GOLD)]
    if kind == "safari":
        col = col or "#c8a96a"
        return [ellipse(HCX, top + 28, 92, 16, col, ol=True),
                path("M%d %d Q%d %d %d %d Z" % (HCX - 56, top + 28, HCX, top - 52, HCX + 56, top + 28), col, ol=True),
                rect(HCX - 56, top + 12, 112, 10, "#6d4c41")]
    if kind == "headband":
        col = col or "#e53935"
        return [rect(HCX - 68, top + 20, 136, 18, col, r=8, ol=True),
                polygon([(HCX + 58, top + 26), (HCX + 92, top + 50), (HCX + 80, top + 20)], col, ol=True)]
    raise ValueError(kind)


# --- bodies --------------------------------------------------------------------------------

def body_main(tall, build, shoe):
    h = TALL_H if tall else SHORT_H
    leg = 130 if tall else 80
    waist = h - leg
    w2 = 44 if build == 1 else 52
    cx = BODY_W / 2
    out = [rect(cx - 12, 0, 24, 30, SKIN, ol=True, sw=3)]  # neck
    # arms hang at the sides; hands are skin
    for sx in (-1, 1):
        out.append(rect(cx + sx * (w2 + 6) - 11, 26, 22, waist - 20, SKIN_SHADE, r=11, ol=True, sw=3))
        out.append(circle(cx + sx * (w2 + 6), waist + 4, 12, SKIN, ol=True, sw=3))
    out.append(rect(cx - w2, 20, w2 * 2, waist - 14, "#e0e0e0", r=20, ol=True))  # undershirt
    for sx in (-1, 1):
        out.append(rect(cx + sx * 20 - 13, waist - 6, 26, leg - 10, SKIN_SHADE, r=8, ol=True, sw=3))
        out.append(ellipse(cx + sx * 22, h - 10, 22, 10, shoe, ol=True))
    return out


def clothes(kind, col, col2=None, scene=None):
    """Top of the outfit over the torso; bottom edge at the waist (y = CLOTHES_H)."""
    cx, bottom = CLOTHES_W / 2, CLOTHES_H
    col2 = col2 or lighter(col, 0.35)
    w2 = 50
    torso = "M%d %d L%d %d L%d %d Q%d %d %d %d L%d %d Z" % (
        cx - w2 + 4, 10, cx + w2 - 4, 10, cx + w2 + 2, bottom, cx, bottom + 6, cx - w2 - 2, bottom, cx - w2 + 4, 10)
    out = []
    for sx in (-1, 1):  # sleeves
        out.append(rect(cx + sx * 56 - 14, 14, 28, 46 if kind != "dress" else 24, col, r=12, ol=True, sw=3))
    out.append(path(torso, col, ol=True))
    if kind == "tee":
        out.append(path("M%d 10 Q%d 34 %d 10" % (cx - 18, cx, cx + 18), lighter(col, 0.5), ol=True, sw=3))
        out.append(circle(cx, 60, 14, col2, op=0.9))
    elif kind == "hoodie":
        out.append(path("M%d 10 Q%d 44 %d 10" % (cx - 26, cx, cx + 26), darker(col, 0.15), ol=True, sw=3))
        out.append(rect(cx - 26, 74, 52, 26, darker(col, 0.1), r=8, ol=True, sw=3))
        out += [line(cx - 8, 26, cx - 10, 48, "#ffffff", 3), line(cx + 8, 26, cx + 10, 48, "#ffffff", 3)]
    elif kind == "shirt":
        out.append(polygon([(cx - 20, 10), (cx, 30), (cx + 20, 10)], "#ffffff", ol=True, sw=3))
        out.append(polygon([(cx, 26), (cx - 7, 40), (cx, 84), (cx + 7, 40)], col2, ol=True, sw=3))
    elif kind == "blouse":
        out.append(path("M%d 10 Q%d 40 %d 10" % (cx - 22, cx, cx + 22), "#ffffff", ol=True, sw=3))
        for i in range(3):
            out.append(circle(cx, 46 + i * 20, 4, col2))
    elif kind == "dress":
        out.append(path("M%d 10 Q%d 28 %d 10" % (cx - 18, cx, cx + 18), lighter(col, 0.5), ol=True, sw=3))
        out.append(rect(cx - 50, 70, 100, 10, col2, r=4))
        for i in range(4):
            out.append(circle(cx - 30 + i * 20, 40, 4, "#ffffff", op=0.8))
    elif kind == "cardigan":
        out.append(rect(cx - 14, 10, 28, bottom - 6, "#fafafa", ol=True, sw=3))
        for i in range(3):
            out.append(circle(cx + 20, 36 + i * 24, 4, darker(col, 0.3)))
    elif kind == "uniform":
        # A restaurant-themed outfit: the scene's colours and emblem.
        t = P.SCENES[scene]
        out.append(path("M%d 10 Q%d 36 %d 10" % (cx - 20, cx, cx + 20), t["trim"], ol=True, sw=3))
        out.append(circle(cx, 62, 20, "#ffffff", ol=True, sw=3))
        out += emblem(t["emblem"], cx, 62, 13, t["accent"])
    return out


def trousers(kind, col):
    cx = TROUSERS_W / 2
    h = TROUSERS_H
    if kind == "skirt":
        return [path("M%d 0 L%d 0 L%d %d Q%d %d %d %d Z" % (cx - 46, cx + 46, cx + 62, h * 0.62, cx, h * 0.72,
                                                          cx - 62, h * 0.62), col, ol=True),
                line(cx - 30, 10, cx - 40, h * 0.55, darker(col, 0.2), 3), line(cx + 30, 10, cx + 40, h * 0.55, darker(col, 0.2), 3)]
    out = [rect(cx - 46, 0, 92, 20, col, r=6, ol=True)]
    for sx in (-1, 1):
        out.append(rect(cx + sx * 20 - 15, 6, 30, h - 14, col, r=8, ol=True))
    if kind == "jeans":
        out += [line(cx - 20, 20, cx - 20, h - 12, lighter(col, 0.3), 2), line(cx + 20, 20, cx + 20, h - 12, lighter(col, 0.3), 2)]
    if kind == "leggings":
        out.append(rect(cx - 46, 0, 92, 8, darker(col, 0.2), r=3))
    return out


def necklace(kind):
    cx = NECK_W / 2
    if kind == 1:
        out = [stroke_path("M%d 6 Q%d 46 %d 6" % (cx - 30, cx, cx + 30), "#e0c068", 3)]
        for i in range(7):
            a = math.pi * (i + 1) / 8
            out.append(circle(cx - 30 * math.cos(a), 6 + 30 * math.sin(a) * 0.95, 5, "#fafafa", ol="#b0a070", sw=2))
        return out
    return [polygon([(cx - 28, 6), (cx, 18), (cx - 28, 30)], "#e53935", ol=True, sw=3),
            polygon([(cx + 28, 6), (cx, 18), (cx + 28, 30)], "#e53935", ol=True, sw=3),
            circle(cx, 18, 7, "#c62828", ol=True, sw=3)]


# --- whole characters (VIPs and bosses) ----------------------------------------------------

def character_head(c, state="normal"):
    """state: normal, eat, happy, win, lose."""
    out = []
    if c.get("hair_back"):
        out += hair_back(c["hair_back"], c["hair"])
    out += face(c.get("face", 1), c.get("skin", SKIN))
    if c.get("beard"):
        out.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (HCX - 58, HCY + 10, HCX, HCY + 120, HCX + 58, HCY + 10,
                                                            HCX, HCY + 40, HCX - 58, HCY + 10), c["beard"], ol=True))
    if state in ("happy", "win"):
        out += eyes(1, happy=True)
    elif state == "lose":
        for sx in (-1, 1):
            x = HCX + sx * 24
            out += [line(x - 8, HCY - 10, x + 8, HCY + 6, P.INK, 5), line(x + 8, HCY - 10, x - 8, HCY + 6, P.INK, 5)]
    else:
        out += eyes(c.get("eyes", 1))
    out += eyebrows(2 if c.get("boss") and state != "win" else 1, col=darker(c["hair"], 0.2))
    if c.get("moustache"):
        out.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (HCX - 34, HCY + 30, HCX, HCY + 4, HCX + 34, HCY + 30,
                                                            HCX, HCY + 20, HCX - 34, HCY + 30), c["moustache"], ol=True, sw=3))
    if state == "eat":
        out += mouth_open()
    elif state in ("happy", "win"):
        out += mouth(1, happy=True)
    elif state == "lose":
        out.append(stroke_path("M%d %d Q%d %d %d %d" % (HCX - 16, HCY + 44, HCX, HCY + 30, HCX + 16, HCY + 44), P.INK, 5))
    else:
        out += mouth(c.get("mouth", 1))
    if c.get("glasses"):
        out += glasses(c["glasses"])
    if c.get("hair_front"):
        out += hair_front(c["hair_front"], c["hair"])
    if c.get("hat"):
        out += headwear(c["hat"], c.get("hat_col"))
    return out


def character_body(c, w=200, h=230):
    """A fixed outfit on a standing body, feet on the bottom edge."""
    cx = w / 2
    col, col2 = c["outfit"], c.get("outfit2", lighter(c["outfit"], 0.4))
    waist = h - 90
    w2 = c.get("width", 56)
    out = [rect(cx - 12, 0, 24, 30, c.get("skin", SKIN), ol=True, sw=3)]
    for sx in (-1, 1):
        out.append(rect(cx + sx * 20 - 15, waist - 6, 30, 84, c.get("legs", "#455a64"), r=8, ol=True))
        out.append(ellipse(cx + sx * 22, h - 10, 24, 10, c.get("shoes", "#3e2723"), ol=True))
    if c.get("cape"):
        out.append(path("M%d 16 L%d 16 L%d %d L%d %d Z" % (cx - w2, cx + w2, cx + w2 + 26, h - 20, cx - w2 - 26, h - 20),
                        c["cape"], ol=True))
    for sx in (-1, 1):
        out.append(rect(cx + sx * (w2 + 8) - 13, 22, 26, waist - 10, col, r=12, ol=True))
        out.append(circle(cx + sx * (w2 + 8), waist + 16, 13, c.get("gloves", c.get("skin", SKIN)), ol=True, sw=3))
    out.append(rect(cx - w2, 16, w2 * 2, waist - 6, col, r=24, ol=True))
    out.append(path("M%d 16 Q%d 40 %d 16" % (cx - 22, cx, cx + 22), col2, ol=True, sw=3))
    deco = c.get("deco")
    if deco == "tie":
        out.append(polygon([(cx, 30), (cx - 9, 46), (cx, 96), (cx + 9, 46)], c.get("tie", "#e53935"), ol=True, sw=3))
    elif deco == "star":
        out.append(polygon(star_points(cx, 70, 26, 11), P.GOLD, ol=True, sw=3))
    elif deco == "number":
        out.append(circle(cx, 70, 24, "#ffffff", ol=True, sw=3))
        out.append(rect(cx - 4, 54, 8, 32, col, r=3))
    elif deco == "bolt":
        out.append(polygon([(cx + 6, 40), (cx - 16, 76), (cx, 76), (cx - 8, 104), (cx + 18, 64), (cx + 2, 64)], P.GOLD, ol=True, sw=3))
    elif deco == "apron":
        out.append(rect(cx - w2 + 12, 50, (w2 - 12) * 2, waist - 40, c.get("apron", "#ffffff"), r=10, ol=True, sw=3))
    elif deco == "coin":
        out.append(circle(cx, 70, 22, P.GOLD, ol=True, sw=3))
        out.append(rect(cx - 4, 58, 8, 24, P.GOLD_DARK, r=3))
    elif deco == "belt":
        out.append(rect(cx - w2, waist - 26, w2 * 2, 16, "#5d4037", ol=True, sw=3))
        out.append(rect(cx - 12, waist - 30, 24, 24, P.GOLD, r=4, ol=True, sw=3))
    elif deco == "emblem":
        out.append(circle(cx, 70, 26, "#ffffff", ol=True, sw=3))
        out += emblem(c["emblem"], cx, 70, 17, c.get("emblem_col", col))
    return out


VIPS = {
    31: dict(name="Chef Critic", hair="#d7d7d7", hair_front="M3", hat="beret", hat_col="#37474f", outfit="#37474f",
             deco="tie", tie="#c62828", glasses=1, moustache="#bdbdbd"),
    32: dict(name="Movie Star", hair="#f2c14e", hair_front="F3", hair_back="F3", outfit="#c2185b", deco="star",
             glasses=2, eyes=2),
    33: dict(name="Sports Champ", hair="#3b2618", hair_front="M2", hat="headband", hat_col="#1e88e5", outfit="#1e88e5",
             outfit2="#ffffff", deco="number", legs="#ffffff", shoes="#e53935"),
    35: dict(name="Rock Singer", hair="#2b2b38", hair_front="M2", outfit="#212121", deco="bolt", glasses=2,
             legs="#37474f"),
    36: dict(name="Astronaut", hair="#7a4a25", hair_front="M1", hat="helmet", outfit="#eceff1", outfit2="#ff7043",
             deco="emblem", emblem="tower", emblem_col="#1565c0", legs="#cfd8dc", shoes="#90a4ae", gloves="#eceff1"),
    37: dict(name="Magician", hair="#2b2b38", hair_front="M3", hat="tophat", outfit="#311b92", cape="#b71c1c",
             deco="tie", tie="#ffffff", moustache="#2b2b38", gloves="#ffffff"),
    38: dict(name="Explorer", hair="#c0502a", hair_front="M1", hat="safari", outfit="#a1887f", outfit2="#d7ccc8",
             deco="belt", legs="#8d6e63"),
    39: dict(name="Princess", hair="#e0b354", hair_front="F1", hair_back="F3", hat="crown", outfit="#f48fb1",
             outfit2="#ffffff", deco="star", eyes=2, legs="#f8bbd0", shoes="#ec407a"),
    40: dict(name="Tycoon", hair="#9e9e9e", hair_front="M3", hat="tophat", outfit="#263238", deco="coin",
             moustache="#9e9e9e", glasses=1, width=66),
}

BOSS_HATS = ["chef", "bandana", "beret", "straw", "cap", "bow", "leaf", "pilot"]


def boss(scene, n):
    """Four bosses per restaurant, the fourth (final) one grandest."""
    t = P.SCENES[scene]
    hair = P.HAIR[(scene + n) % len(P.HAIR)]
    final = n == 4
    c = dict(boss=True, hair=hair, outfit=[t["accent"], t["trim"], darker(t["accent"], 0.2), t["accent"]][n - 1],
             outfit2=t["wall"], face=1 + (n % 3), width=60 + n * 4, legs=darker(t["floor"], 0.2), skin=P.SKIN[(scene + n) % 3])
    c["hair_front"] = ["M1", "M2", "F1", "M3"][n - 1] if scene % 2 else ["M2", "F3", "M1", "F2"][n - 1]
    if c["hair_front"].startswith("F"):
        c["hair_back"] = c["hair_front"]
    if n == 2:
        c["moustache"] = darker(hair, 0.1)
    if n == 3:
        c["glasses"] = 1 + scene % 2
    c["hat"] = "crown" if final else BOSS_HATS[(scene + n) % len(BOSS_HATS)]
    c["deco"] = "emblem" if final else ["apron", "belt", "tie"][n - 1]
    c["emblem"] = t["emblem"]
    c["emblem_col"] = t["accent"]
    if final:
        c["cape"] = darker(t["accent"], 0.3)
        c["beard"] = None
    return c


# --- chefs ---------------------------------------------------------------------------------

CHEF_BODY_W, CHEF_BODY_H = 160, 170
CHEF_FACE_W, CHEF_FACE_H = 120, 150

CHEF_CLIPS_BODY = {"C_makebody": 3, "C_hurrybody": 3, "C_freebody": 2}
CHEF_CLIPS_FACE = {"C_makeface": 2, "C_hurryface": 2, "C_freetime": 3}


def chef_body(scene, clip, frame):
    """The chef's upper body behind the table, in a 160 x 170 frame standing on its bottom edge."""
    t = P.SCENES[scene]
    cx = CHEF_BODY_W / 2
    # hand positions per frame: working over the table, fast and wide when hurried, resting when idle
    hands = {
        "C_makebody": [((cx - 34, 118), (cx + 30, 138)), ((cx - 30, 138), (cx + 34, 118)), ((cx - 32, 128), (cx + 32, 128))],
        "C_hurrybody": [((cx - 52, 96), (cx + 26, 140)), ((cx - 26, 140), (cx + 52, 96)), ((cx - 48, 110), (cx + 48, 110))],
        "C_freebody": [((cx - 50, 140), (cx + 50, 140)), ((cx - 50, 143), (cx + 50, 143))],
    }[clip][frame]
    breathe = 3 if clip == "C_freebody" and frame == 1 else 0
    out = [rect(cx - 50, 24 - breathe, 100, 146 + breathe, "#ffffff", r=30, ol="#b9b9c4"),
           rect(cx - 38, 70, 76, 100, t["apron"], r=14, ol=True),
           rect(cx - 16, 88, 32, 22, lighter(t["apron"], 0.3), r=6, ol=True, sw=3),
           circle(cx - 20, 46 - breathe, 4, "#b9b9c4"), circle(cx + 20, 46 - breathe, 4, "#b9b9c4"),
           polygon([(cx - 16, 22 - breathe), (cx, 38 - breathe), (cx + 16, 22 - breathe)], t["accent"], ol=True, sw=3)]
    for sx, (hx, hy) in ((-1, hands[0]), (1, hands[1])):
        shx, shy = cx + sx * 40, 44 - breathe
        out.append(line(shx, shy, hx, hy, "#b9b9c4", 28))
        out.append(line(shx, shy, hx, hy, "#ffffff", 22))
        out.append(circle(hx, hy, 12, SKIN, ol=True, sw=3))
    if clip == "C_hurrybody":
        for i, (dx, dy) in enumerate(((-70, 14), (62, 8), (-66, 52))):
            if (i + frame) % 3 != 2:
                out.append(path("M%d %d q6 10 0 14 q-6 -4 0 -14 Z" % (cx + dx, dy), "#7fd3ff", ol="#3a9ad9", sw=2))
    return out


def chef_face(scene, clip, frame):
    """The chef's head with the hat, in a 120 x 150 frame (head centre at 60, 95)."""
    t = P.SCENES[scene]
    k = 0.6
    hx, hy = 60 - HCX * k, 95 - HCY * k
    parts = face(1)
    if clip == "C_makeface":
        parts += eyes(1) if frame == 0 else [line(HCX - 32, HCY - 2, HCX - 16, HCY - 2, P.INK, 5),
                                             line(HCX + 16, HCY - 2, HCX + 32, HCY - 2, P.INK, 5)]
        parts += eyebrows(2)
        parts += mouth(2)
    elif clip == "C_hurryface":
        parts += eyes(2)
        parts += [stroke_path("M%d %d L%d %d" % (HCX - 34, HCY - 30, HCX - 14, HCY - 20), "#4a2e1c", 6),
                  stroke_path("M%d %d L%d %d" % (HCX + 34, HCY - 30, HCX + 14, HCY - 20), "#4a2e1c", 6)]
        parts += mouth(3) if frame == 0 else mouth_open()
        parts.append(path("M%d %d q8 14 0 20 q-8 -6 0 -20 Z" % (HCX + 56, HCY - 50 + frame * 8), "#7fd3ff", ol="#3a9ad9", sw=2))
    else:
        parts += eyes(1, happy=frame != 1)
        parts += eyebrows(1)
        parts += mouth(1, happy=frame == 2)
    parts.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (HCX - 36, HCY + 24, HCX, HCY + 8, HCX + 36, HCY + 24,
                                                          HCX, HCY + 18, HCX - 36, HCY + 24), "#4a2e1c", ol=True, sw=3))
    parts += headwear("chef", t["chef_hat"])
    parts.append(rect(HCX - 50, HCY - 66, 100, 12, t["accent"], r=4))
    return [group(parts, hx, hy, sx=k)]


# --- registration --------------------------------------------------------------------------

HAIR_STYLE_COLOURS = {"M1": P.HAIR[0], "M2": P.HAIR[1], "M3": P.HAIR[4], "F1": P.HAIR[3], "F2": P.HAIR[2], "F3": P.HAIR[1]}
CLOTHES = {"M1": ("tee", "#42a5f5"), "M2": ("hoodie", "#66bb6a"), "M3": ("shirt", "#90a4ae"),
           "F1": ("blouse", "#f06292"), "F2": ("dress", "#ffb74d"), "F3": ("cardigan", "#9575cd")}
TROUSERS = {"M1": ("jeans", "#3f6fb5"), "M2": ("chinos", "#a1887f"), "F1": ("skirt", "#7e57c2"), "F2": ("leggings", "#455a64")}
SCENE_HEADWEAR = {2: "bandana", 3: "beret", 4: "straw", 5: "cap", 6: "bow", 7: "leaf", 8: "pilot"}


def full_figure(c, w, h, state="normal"):
    """Body and head in one picture (portraits, map icons)."""
    bw, bh = 200, 230
    s = h / (bh + 190)
    return [group(character_body(c, bw, bh), w / 2 - bw * s / 2, h - bh * s, sx=s),
            group(character_head(c, state), w / 2 - HCX * s * 1.15, h - bh * s - (HCY + 50) * s * 1.15, sx=s * 1.15)]


def register(reg):
    C = "Customer"
    for style, col in HAIR_STYLE_COLOURS.items():
        reg.add(C, "Hair_" + style, HEAD_W, HEAD_H, hair_front(style, col), pivot=HEAD_PIVOT)
        if style.startswith("F"):
            reg.add(C, "Hair_%s_Back" % style, HEAD_W, HEAD_H, hair_back(style, col), pivot=HEAD_PIVOT)
    for i in (1, 2, 3):
        reg.add(C, "Face_%d" % i, HEAD_W, HEAD_H, face(i), pivot=HEAD_PIVOT)
        reg.add(C, "Eye_%d" % i, HEAD_W, HEAD_H, eyes(i), pivot=HEAD_PIVOT)
        reg.add(C, "Eye_%d_Happy" % i, HEAD_W, HEAD_H, eyes(i, happy=True), pivot=HEAD_PIVOT)
        reg.add(C, "Mouth_%d" % i, HEAD_W, HEAD_H, mouth(i), pivot=HEAD_PIVOT)
        reg.add(C, "Mouth_%d_Happy" % i, HEAD_W, HEAD_H, mouth(i, happy=True), pivot=HEAD_PIVOT)
    for i in (1, 2):
        reg.add(C, "EyeBrow_%d" % i, HEAD_W, HEAD_H, eyebrows(i), pivot=HEAD_PIVOT)
        reg.add(C, "Glass_%d" % i, HEAD_W, HEAD_H, glasses(i), pivot=HEAD_PIVOT)
        reg.add(C, "Neckless_%d" % i, NECK_W, NECK_H, necklace(i), pivot=(0.5, 1.0))
        shoe = ["#6d4c41", "#37474f"][i - 1]
        reg.add(C, "Body_Short_%d" % i, BODY_W, SHORT_H, body_main(False, i, shoe), pivot=(0.5, 0.0))
        reg.add(C, "Body_Tall_%d" % i, BODY_W, TALL_H, body_main(True, i, shoe), pivot=(0.5, 0.0))
    reg.add(C, "HeadWear_1", HEAD_W, HEAD_H, headwear("cap"), pivot=HEAD_PIVOT)
    reg.add(C, "HeadWear_2", HEAD_W, HEAD_H, headwear("beanie"), pivot=HEAD_PIVOT)
    for s, kind in SCENE_HEADWEAR.items():
        reg.add(C, "HeadWear_S%d" % s, HEAD_W, HEAD_H, headwear(kind, P.SCENES[s]["accent"]), pivot=HEAD_PIVOT)
    for key, (kind, col) in CLOTHES.items():
        reg.add(C, "Clothes_" + key, CLOTHES_W, CLOTHES_H, clothes(kind, col), pivot=(0.5, 0.0))
    for s in range(2, 9):
        t = P.SCENES[s]
        reg.add(C, "Clothes_M_S%d" % s, CLOTHES_W, CLOTHES_H, clothes("uniform", t["accent"], scene=s), pivot=(0.5, 0.0))
        reg.add(C, "Clothes_F_S%d" % s, CLOTHES_W, CLOTHES_H,
                clothes("dress", t["trim"], t["accent"]) + clothes("uniform", t["trim"], scene=s)[-3:], pivot=(0.5, 0.0))
    for key, (kind, col) in TROUSERS.items():
        reg.add(C, "Trousers_" + key, TROUSERS_W, TROUSERS_H, trousers(kind, col), pivot=(0.5, 1.0))

    # The starter figures, redrawn as whole customers at their old sizes.
    common = dict(hair=P.HAIR[1], hair_front="M1", outfit="#42a5f5", deco=None, legs="#3f6fb5")
    reg.add(C, "customer_short", 160, 220, full_figure(common, 160, 220), pivot=(0.5, 0.0))
    reg.add(C, "customer_tall", 160, 280, full_figure(dict(common, hair_front="F3", hair_back="F3", outfit="#f06292",
                                                            legs="#7e57c2"), 160, 280), pivot=(0.5, 0.0))
    reg.add(C, "customer_vip", 180, 260, full_figure(VIPS[32], 180, 260), pivot=(0.5, 0.0))

    # VIPs: body, head and the head frames of their eating and point clips.
    for vid, c in VIPS.items():
        reg.add(C, "Vip_%d_Body" % vid, 200, 230, character_body(c), pivot=(0.5, 0.0))
        for state, suffix in (("normal", ""), ("eat", "_Eat"), ("happy", "_Happy")):
            reg.add(C, "Vip_%d_Head%s" % (vid, suffix), HEAD_W, HEAD_H, character_head(c, state), pivot=HEAD_PIVOT)
        reg.add("UI", "Vip_Portrait_%d" % vid, 200, 260, full_figure(c, 200, 260), pivot=(0.5, 0.5))

    # Bosses: body and heads; final bosses also win and lose faces. Portraits for the forms.
    for s in P.SCENE_IDS:
        for n in (1, 2, 3, 4):
            c = boss(s, n)
            name = "Boss_%d_%d" % (s, n)
            reg.add(C, name + "_Body", 240, 260, character_body(c, 240, 260), pivot=(0.5, 0.0))
            states = [("normal", ""), ("eat", "_Eat")] + ([("win", "_Win"), ("lose", "_Lose")] if n == 4 else [])
            for state, suffix in states:
                reg.add(C, name + "_Head" + suffix, HEAD_W, HEAD_H, character_head(c, state), pivot=HEAD_PIVOT)
            reg.add("BossUI", name, 300, 380, full_figure(c, 300, 380), pivot=(0.5, 0.5))
            dark = [group(full_figure(c, 300, 380))]
            reg.add("BossUI", name + "_Shade", 300, 380,
                    ['<g fill="#3a2a40" stroke="#3a2a40">%s</g>' % _silhouette("".join(dark))], pivot=(0.5, 0.5))
            if n == 4:
                reg.add("BossUI", name + "_Block", 300, 380,
                        ['<g fill="#2b2233" stroke="#2b2233">%s</g>' % _silhouette("".join(dark)),
                         rect(110, 170, 80, 64, P.GOLD, r=10, ol=True),
                         path("M124 172 L124 146 A26 26 0 0 1 176 146 L176 172", "none", ol=P.GOLD_DARK, sw=12),
                         circle(150, 196, 9, P.INK), rect(146, 198, 8, 20, P.INK, r=3)], pivot=(0.5, 0.5))
    # Effects switched on by the final bosses' clips.
    reg.add(C, "Boss_Fire", 60, 80, [path("M30 78 C0 60 10 30 30 2 C50 30 60 60 30 78 Z", "#ff7043", ol="#d84315"),
                                     path("M30 74 C16 60 20 44 30 26 C40 44 44 60 30 74 Z", "#ffd54f")], pivot=(0.5, 0.2))
    reg.add(C, "Boss_Mouth_Lose", 80, 60, [ellipse(40, 30, 30, 22, "#8e2b2b", ol=P.INK, sw=3),
                                           path("M24 34 Q40 64 56 34 Z", "#ff8a8a", ol=P.INK, sw=3)])

    # Chefs: one clip per action, a few frames each, per restaurant.
    for s in P.SCENE_IDS:
        for clip, frames in CHEF_CLIPS_BODY.items():
            for f in range(frames):
                reg.add("Scene", "%s_%d_%d" % (clip, s, f), CHEF_BODY_W, CHEF_BODY_H, chef_body(s, clip, f), pivot=(0.5, 0.0))
        for clip, frames in CHEF_CLIPS_FACE.items():
            for f in range(frames):
                reg.add("Scene", "%s_%d_%d" % (clip, s, f), CHEF_FACE_W, CHEF_FACE_H, chef_face(s, clip, f), pivot=(0.5, 0.0))


def _silhouette(svg_text):
    """Turns a picture into a flat silhouette: every fill and stroke takes the group's colour."""
    t = re.sub(r' fill="[^"]*"', "", svg_text)
    t = re.sub(r' stroke="[^"]*"', "", t)
    t = re.sub(r' (fill-)?opacity="[^"]*"', "", t)
    return t
