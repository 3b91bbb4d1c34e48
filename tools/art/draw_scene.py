"""Scene atlas (restaurant backdrops, counters, work tables, boards, stars, map cards) and the
Conveyor atlas (belts whose textures tile, gears, rails)."""

import palette as P
from draw_food import emblem, whole_burger
from svgkit import (Defs, circle, darker, ellipse, gear_path, group, lighter, line, path, polygon, rect,
                    star_points)

W, H = 1080, 1920


def background(scene):
    """The whole restaurant behind the level: dining wall and windows above, the counter's
    wall, the kitchen floor below. Kept calm so the belts and food read on top of it."""
    t = P.SCENES[scene]
    d = Defs()
    wall = d.linear(0, 0, 0, 720, [(0, lighter(t["wall"], 0.3)), (1, t["wall"])])
    sky = d.linear(0, 120, 0, 420, [(0, t["sky"]), (1, lighter(t["sky"], 0.5))])
    floor = d.linear(0, 760, 0, H, [(0, lighter(t["floor"], 0.45)), (1, lighter(t["floor"], 0.25))])
    out = [rect(0, 0, W, 760, wall)]
    # wallpaper stripes
    for i in range(0, W, 90):
        out.append(rect(i, 0, 44, 560, t["wall2"], op=0.35))
    # windows with the sky of each restaurant
    for wx in (70, 410, 750):
        out.append(rect(wx, 110, 260, 300, sky, r=24, ol=darker(t["trim"], 0.3), sw=10))
        out.append(line(wx + 130, 116, wx + 130, 404, lighter(t["trim"], 0.4), 8))
        out.append(line(wx + 6, 260, wx + 254, 260, lighter(t["trim"], 0.4), 8))
        out.append(ellipse(wx + 70, 170, 40, 16, "#ffffff", op=0.7))
        out.append(ellipse(wx + 190, 330, 50, 18, "#ffffff", op=0.6))
        # awning
        for k in range(6):
            col = t["accent"] if k % 2 == 0 else "#ffffff"
            out.append(path("M%d 96 L%d 96 L%d 136 Q%d 152 %d 136 Z" % (
                wx - 10 + k * 47, wx + 37 + k * 47, wx + 37 + k * 47, wx + 13 + k * 47, wx - 10 + k * 47), col,
                ol=darker(t["accent"], 0.3), sw=3))
    # restaurant sign
    out.append(rect(340, 18, 400, 66, t["accent"], r=33, ol=True, sw=6))
    out += [group(emblem(t["emblem"], 540, 51, 24, "#ffffff"))]
    # wainscot under the windows and the counter's back wall
    out.append(rect(0, 470, W, 290, darker(t["wall"], 0.08)))
    for i in range(0, W, 60):
        out.append(rect(i + 6, 490, 48, 250, lighter(t["wall"], 0.2), r=8, op=0.6))
    out.append(rect(0, 460, W, 18, t["trim"], ol=True, sw=3))
    # kitchen floor tiles
    out.append(rect(0, 760, W, H - 760, floor))
    for y in range(760, H, 120):
        for x in range(0, W, 120):
            if ((x // 120) + (y - 760) // 120) % 2 == 0:
                out.append(rect(x, y, 120, 120, lighter(t["floor"], 0.55), op=0.45))
    out.append(rect(0, 750, W, 24, darker(t["floor"], 0.1)))
    # kitchen back shelves on both sides
    for sx in (24, W - 124):
        out.append(rect(sx, 800, 100, 14, P.WOOD, r=5, ol=True, sw=3))
        out.append(circle(sx + 30, 786, 14, t["accent"], ol=True, sw=3))
        out.append(rect(sx + 56, 772, 30, 28, P.METAL, r=5, ol=True, sw=3))
    return [''.join(out)], d


def counter(scene, w=W, h=200):
    t = P.SCENES[scene]
    d = Defs()
    top = d.linear(0, 0, 0, 50, [(0, lighter(t["trim"], 0.4)), (1, t["trim"])])
    front = d.linear(0, 40, 0, h, [(0, t["accent"]), (1, darker(t["accent"], 0.25))])
    out = [rect(0, 40, w, h - 40, front), rect(0, 6, w, 44, top, r=16, ol=True, sw=5)]
    for i in range(7):
        x = 60 + i * (w - 120) / 6
        out.append(rect(x - 50, 80, 100, 80, lighter(t["accent"], 0.15), r=14, op=0.6))
    out.append(rect(0, h - 14, w, 14, darker(t["accent"], 0.4)))
    return out, d


def work_table(scene, w=200, h=150):
    t = P.SCENES[scene]
    d = Defs()
    top = d.linear(0, 0, 0, 44, [(0, "#f4f7f9"), (1, "#c9d2da")])
    out = [ellipse(w / 2, h - 6, w * 0.45, 7, P.SHADOW, op=0.15),
           rect(18, 40, w - 36, h - 52, lighter(t["trim"], 0.1), r=10, ol=True),
           rect(30, 56, (w - 72) / 2, h - 82, lighter(t["trim"], 0.4), r=8, ol=True, sw=3),
           rect(w / 2 + 6, 56, (w - 72) / 2, h - 82, lighter(t["trim"], 0.4), r=8, ol=True, sw=3),
           circle(w / 2 - 14, 90, 5, P.METAL_DARK), circle(w / 2 + 20, 90, 5, P.METAL_DARK),
           rect(6, 10, w - 12, 36, top, r=10, ol="#7d8a96"),
           rect(16, 16, w - 60, 6, "#ffffff", r=3, op=0.8)]
    return out, d


def table_cover(scene, w=200, h=150):
    """Closes a locked table: a rolled-down shutter with a padlock."""
    t = P.SCENES[scene]
    out = [rect(4, 4, w - 8, h - 12, "#9aa5b1", r=12, ol=True)]
    for y in range(16, h - 16, 16):
        out.append(rect(10, y, w - 20, 8, "#b8c2cc", r=4))
    out.append(rect(4, 4, w - 8, 16, t["accent"], r=8, ol=True, sw=3))
    out += padlock(w / 2, h / 2 + 6, 1.0)
    return out, None


def padlock(cx, cy, s, col=P.GOLD):
    return [path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        cx - 16 * s, cy - 6 * s, cx - 16 * s, cy - 20 * s, 16 * s, 16 * s, cx + 16 * s, cy - 20 * s, cx + 16 * s, cy - 6 * s),
        "none", ol=darker(col, 0.35), sw=8 * s),
        rect(cx - 26 * s, cy - 8 * s, 52 * s, 40 * s, col, r=8 * s, ol=True),
        circle(cx, cy + 8 * s, 6 * s, P.INK), rect(cx - 3 * s, cy + 10 * s, 6 * s, 12 * s, P.INK, r=2 * s)]


def board_bg(w=220, h=120):
    d = Defs()
    g = d.linear(0, 0, 0, h, [(0, "#a86a3a"), (1, P.WOOD_DARK)])
    out = [rect(40, h - 24, 10, 24, P.WOOD_DARK), rect(w - 50, h - 24, 10, 24, P.WOOD_DARK),
           rect(4, 4, w - 8, h - 24, g, r=16, ol=True, sw=5),
           rect(14, 12, w - 28, h - 40, lighter(P.WOOD, 0.1), r=10, op=0.6)]
    for y in (30, 56):
        out.append(line(24, y, w - 24, y, darker(P.WOOD, 0.15), 2))
    return out, d


def board_locked(w=200, h=80):
    # Plain: the board's label ("Unlocks at Lv.4") runs across its whole width, and the
    # closed table below already shows the padlock.
    return [rect(0, 0, w, h, "#4e4350", r=12, op=0.85)], None


def board_open(w=200, h=80):
    return [rect(0, 0, w, h, P.GREEN, r=12, ol=True),
            circle(40, 40, 24, "#ffffff", ol=True, sw=3),
            rect(28, 36, 24, 8, P.GREEN, r=3), rect(36, 28, 8, 24, P.GREEN, r=3)], None


def board_unlock(w=200, h=80):
    return [rect(0, 0, w, h, P.PANEL, r=12, ol=P.PANEL_EDGE, sw=3),
            rect(124, 8, 68, 64, "#ffffff", r=10, ol=P.PANEL_EDGE, sw=3)], None


def level_up_tip(w=64, h=72):
    return [polygon([(w / 2, 4), (w - 4, 36), (w - 20, 36), (w - 20, h - 4), (20, h - 4), (20, 36), (4, 36)],
                    P.GREEN, ol=True, sw=4),
            rect(26, 38, 8, 24, lighter(P.GREEN, 0.5), r=3)], None


def star_row(count, w=170, h=36):
    out = []
    for i in range(5):
        lit = i < count
        out.append(polygon(star_points(17 + i * 34, 19, 16, 7), P.GOLD if lit else "#c9bfb2",
                           ol=P.GOLD_DARK if lit else "#9c8f80", sw=3))
        if lit:
            out.append(polygon(star_points(14 + i * 34, 15, 5, 2.2), "#fff6c4"))
    return out, None


def map_card(scene, w=480, h=300):
    """The picture of a restaurant on its map card: its facade."""
    t = P.SCENES[scene]
    d = Defs()
    sky = d.linear(0, 0, 0, h, [(0, t["sky"]), (1, lighter(t["sky"], 0.6))])
    out = [rect(0, 0, w, h, sky, r=20)]
    out.append(ellipse(90, 60, 50, 18, "#ffffff", op=0.8))
    out.append(ellipse(380, 44, 60, 20, "#ffffff", op=0.7))
    out.append(rect(0, h - 50, w, 50, lighter(t["floor"], 0.3), r=0))
    if t["emblem"] == "tower":
        for i, (x, hh) in enumerate(((30, 170), (370, 200), (420, 140))):
            out.append(rect(x, h - 50 - hh, 50, hh, darker(t["sky"], 0.1 + 0.05 * i)))
    out.append(rect(90, 90, 300, h - 140, t["wall"], ol=True, sw=6))
    out.append(polygon([(70, 100), (w / 2, 30), (410, 100)], t["accent"], ol=True, sw=6))
    for k in range(6):
        col = t["accent"] if k % 2 == 0 else "#ffffff"
        out.append(rect(96 + k * 48, 100, 48, 30, col, ol=darker(t["accent"], 0.3), sw=2))
    out.append(rect(120, 150, 90, 70, lighter(t["sky"], 0.3), r=8, ol=True, sw=4))
    out.append(rect(270, 150, 90, 70, lighter(t["sky"], 0.3), r=8, ol=True, sw=4))
    out.append(rect(205, 170, 70, h - 220, P.WOOD, r=6, ol=True, sw=4))
    out.append(circle(w / 2, 62, 22, "#ffffff", ol=True, sw=3))
    out += emblem(t["emblem"], w / 2, 62, 15, t["accent"])
    out.append(group(whole_burger(90, 80, ["Lettuce", "Cheese", "Beef"]), 380, h - 130))
    return out, d


# --- conveyors -----------------------------------------------------------------------------

def belt_tile(w, h, vertical=False, period=32, base="#5d6670", ridge="#747f8b"):
    """A belt texture that repeats seamlessly along its length (the period divides it)."""
    out = [rect(0, 0, w, h, base)]
    n = (h if vertical else w) // period
    for i in range(n):
        if vertical:
            y = i * period
            out.append(rect(6, y + 4, w - 12, period - 12, ridge, r=5))
            out.append(rect(6, y + 4, w - 12, 4, lighter(ridge, 0.3), r=2))
        else:
            x = i * period
            out.append(rect(x + 4, 6, period - 12, h - 12, ridge, r=5))
            out.append(rect(x + 4, 6, 4, h - 12, lighter(ridge, 0.3), r=2))
    return out


def rail(w, h, col=P.METAL):
    d = Defs()
    g = d.linear(0, 0, 0, h, [(0, lighter(col, 0.4)), (0.5, col), (1, darker(col, 0.2))])
    return [rect(2, 2, w - 4, h - 4, g, r=h / 2 - 2, ol=True, sw=3)], d


def gear(size, col=P.METAL):
    c = size / 2
    return [path(gear_path(c, c, c - 2, c * 0.74, 10, c * 0.22), col, ol=True, sw=3),
            circle(c, c, c * 0.42, lighter(col, 0.2), ol=True, sw=3),
            circle(c, c, c * 0.12, darker(col, 0.3))]


def register(reg):
    for s in P.SCENE_IDS:
        body, d = background(s)
        reg.add("Scene", "Background_%d" % s, W, H, body, d)
        body, d = counter(s)
        reg.add("Scene", "Counter_%d" % s, W, 200, body, d)
        body, d = work_table(s)
        reg.add("Scene", "WorkTable_%d" % s, 200, 150, body, d)
        body, d = table_cover(s)
        reg.add("Scene", "S_WorkTableClosed_BG_%d" % s, 200, 150, body, d)
        body, d = map_card(s)
        reg.add("Scene", "Map_Scene_%d" % s, 480, 300, body, d)
    # Scene 1's pieces under their plain names too (the first restaurant's template uses them).
    body, d = table_cover(1)
    reg.add("Scene", "S_WorkTableClosed_BG", 200, 150, body, d)
    body, d = work_table(1)
    reg.add("Scene", "WorkTable", 200, 150, body, d)
    # Redrawn starter sprites, same names and sizes.
    body, d = background(1)
    reg.add("Scene", "background", W, H, body, d)
    body, d = counter(1, W, 180)
    reg.add("Scene", "counter", W, 180, body, d)
    body, d = work_table(1, 260, 160)
    reg.add("Scene", "work_table", 260, 160, body, d)
    reg.add("Scene", "belt", 200, 124, belt_tile(200, 124, period=50))

    for name, fn in (("Board_BG", board_bg), ("Board_Locked", board_locked), ("Board_Open", board_open),
                     ("Board_Unlock", board_unlock), ("Tips_LevelUp", level_up_tip)):
        body, d = fn()
        w = 220 if name == "Board_BG" else (64 if name == "Tips_LevelUp" else 200)
        h = 120 if name == "Board_BG" else (72 if name == "Tips_LevelUp" else 80)
        reg.add("Scene", name, w, h, body, d)
    for i, word in enumerate(("one", "two", "three", "four", "five"), start=1):
        body, _ = star_row(i)
        reg.add("Scene", "S_image_%s_star" % word, 170, 36, body)
    body, _ = star_row(0)
    reg.add("Scene", "S_image_zero_star", 170, 36, body)

    # Conveyor pieces. Belt textures tile along their length; rails and gears sit on top.
    # Every belt tiles its picture every 0.6 world units (their scroll assumes it): two
    # slats of 0.3 units each.
    reg.add("Conveyor", "Belt_Horizontal", 60, 64, belt_tile(60, 64, period=30))
    reg.add("Conveyor", "Belt_Vertical", 96, 60, belt_tile(96, 60, vertical=True, period=30))
    reg.add("Conveyor", "Belt_Main_Horizontal", 60, 80,
            belt_tile(60, 80, period=30, base="#4f5863", ridge="#67717d"))
    body, d = rail(400, 22)
    reg.add("Conveyor", "Rail_Horizontal", 400, 22, body, d)
    body, d = rail(22, 400)
    reg.add("Conveyor", "Rail_Vertical", 22, 400, [group(rail(400, 22)[0], 22, 0, rot=90)], None)
    reg.add("Conveyor", "Gear", 72, 72, gear(72))
    reg.add("Conveyor", "Gear_Small", 48, 48, gear(48, "#a3aeb8"))
    reg.add("Conveyor", "Gear_Gold", 72, 72, gear(72, P.GOLD_DARK))
    reg.add("Conveyor", "Belt_End", 40, 80, [rect(2, 2, 36, 76, P.METAL_DARK, r=18, ol=True, sw=3),
                                              circle(20, 40, 10, P.METAL, ol=True, sw=3)])
    reg.add("Conveyor", "Conveyor_Leg", 40, 90, [rect(12, 0, 16, 80, P.METAL_DARK, ol=True, sw=3),
                                                  rect(2, 78, 36, 10, P.METAL, r=4, ol=True, sw=3)], pivot=(0.5, 1.0))
    for s in P.SCENE_IDS:
        t = P.SCENES[s]
        body, d = rail(400, 22, darker(t["trim"], 0.15))
        reg.add("Conveyor", "Rail_Horizontal_%d" % s, 400, 22, body, d)
