"""UI, CustomerUi, BossUI panels, Particle and Action atlases: HUD panels, buttons, icons,
badges, demand bubbles, particles."""

import math

import palette as P
from draw_food import emblem, whole_burger
from draw_people import VIPS, boss, full_figure
from draw_scene import padlock
from svgkit import (Defs, circle, darker, ellipse, group, heart_path, lighter, line, path, polygon, rect,
                    star_points, stroke_path)


# --- glyphs: drawn in a 100 x 100 box -------------------------------------------------------

def g_coin(cx=50, cy=50, r=40):
    return [circle(cx, cy + r * 0.08, r, P.GOLD_DARK, ol=True, sw=4), circle(cx, cy, r, P.GOLD, ol=True, sw=4),
            circle(cx, cy, r * 0.7, "#ffe066"), rect(cx - r * 0.14, cy - r * 0.45, r * 0.28, r * 0.9, P.GOLD_DARK, r=r * 0.12),
            ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.18, r * 0.1, "#ffffff", op=0.8)]


def g_diamond(cx=50, cy=50, s=1.0):
    top, mid, bot = cy - 32 * s, cy - 10 * s, cy + 38 * s
    return [polygon([(cx - 40 * s, mid), (cx - 22 * s, top), (cx + 22 * s, top), (cx + 40 * s, mid), (cx, bot)], P.DIAMOND,
                    ol=P.DIAMOND_DARK, sw=4),
            polygon([(cx - 40 * s, mid), (cx + 40 * s, mid), (cx, bot)], "#29b6f6"),
            polygon([(cx - 14 * s, mid), (cx + 14 * s, mid), (cx, bot)], "#81d4fa"),
            polygon([(cx - 22 * s, top), (cx - 8 * s, mid), (cx - 30 * s, mid)], "#b3e5fc"),
            polygon([(cx - 40 * s, mid), (cx - 22 * s, top), (cx + 22 * s, top), (cx + 40 * s, mid), (cx, bot)], "none",
                    ol=P.DIAMOND_DARK, sw=4)]


def g_burger(cx=50, cy=50, s=1.0, golden=False):
    return [group(whole_burger(96, 96, ["Lettuce", "Cheese", "Beef"], scene_gold=1 if golden else None),
                  cx - 48 * s, cy - 50 * s, sx=s)]


def g_star(cx=50, cy=50, r=40, col=P.GOLD):
    return [polygon(star_points(cx, cy, r, r * 0.45), col, ol=True, sw=4),
            polygon(star_points(cx - r * 0.15, cy - r * 0.2, r * 0.3, r * 0.13), "#fff6c4")]


def g_crown(cx=50, cy=54, s=1.0, col=P.GOLD):
    return [polygon([(cx - 38 * s, cy + 24 * s), (cx - 44 * s, cy - 24 * s), (cx - 18 * s, cy), (cx, cy - 34 * s),
                     (cx + 18 * s, cy), (cx + 44 * s, cy - 24 * s), (cx + 38 * s, cy + 24 * s)], col, ol=True, sw=4),
            circle(cx, cy + 8 * s, 7 * s, "#e53935"), circle(cx - 24 * s, cy + 10 * s, 5 * s, P.DIAMOND),
            circle(cx + 24 * s, cy + 10 * s, 5 * s, P.DIAMOND)]


def g_arrow_up(cx=50, cy=50, s=1.0, col=P.GREEN):
    return [polygon([(cx, cy - 40 * s), (cx + 36 * s, cy), (cx + 16 * s, cy), (cx + 16 * s, cy + 38 * s), (cx - 16 * s, cy + 38 * s),
                     (cx - 16 * s, cy), (cx - 36 * s, cy)], col, ol=True, sw=4)]


def g_trophy(col, cx=50):
    return [path("M22 18 Q10 18 12 34 Q16 50 34 50" , "none", ol=darker(col, 0.3), sw=7),
            path("M78 18 Q90 18 88 34 Q84 50 66 50", "none", ol=darker(col, 0.3), sw=7),
            path("M26 12 L74 12 L70 46 Q50 66 30 46 Z", col, ol=True, sw=4),
            rect(44, 58, 12, 18, darker(col, 0.15), ol=True, sw=3),
            rect(30, 74, 40, 14, darker(col, 0.2), r=4, ol=True, sw=3),
            polygon(star_points(50, 32, 10, 4.5), "#ffffff", op=0.8)]


def g_gift(cx=50, cy=55):
    return [rect(cx - 36, cy - 14, 72, 46, "#ef5350", r=6, ol=True, sw=4), rect(cx - 40, cy - 28, 80, 18, "#e53935", r=5, ol=True, sw=4),
            rect(cx - 7, cy - 28, 14, 60, P.GOLD, ol=True, sw=3),
            path(heart_path(cx - 14, cy - 36, 10), P.GOLD, ol=True, sw=3), path(heart_path(cx + 14, cy - 36, 10), P.GOLD, ol=True, sw=3)]


def g_hand(col="#ffd9b8"):
    """A pointing hand, finger tip at the top left."""
    return [path("M30 8 Q40 4 42 14 L44 44 L50 40 Q58 38 60 46 L66 44 Q74 42 76 52 L80 52 Q90 52 90 64 L88 86 "
                 "Q84 104 64 104 L48 104 Q34 104 28 90 L18 66 Q14 56 24 56 L30 60 L28 16 Z", col, ol=True, sw=5),
            stroke_path("M50 44 L52 62 M66 48 L66 64 M80 56 L80 68", darker(col, 0.35), 3)]


def g_clock(cx=50, cy=50, r=38, col="#ffffff"):
    return [circle(cx, cy, r, col, ol=P.INK, sw=5), line(cx, cy, cx, cy - r * 0.62, P.INK, 6),
            line(cx, cy, cx + r * 0.45, cy + r * 0.1, P.INK, 6), circle(cx, cy, 5, P.INK)]


def g_house(col):
    return [polygon([(50, 12), (90, 46), (10, 46)], darker(col, 0.1), ol=True, sw=4),
            rect(20, 44, 60, 44, lighter(col, 0.5), ol=True, sw=4), rect(42, 58, 16, 30, P.WOOD, ol=True, sw=3)]


def g_moon():
    return [path("M62 14 A38 38 0 1 0 88 62 A30 30 0 1 1 62 14 Z", "#ffe082", ol=True, sw=4),
            polygon(star_points(76, 26, 8, 3.5), "#ffffff"), polygon(star_points(86, 44, 5, 2), "#ffffff")]


def g_calendar():
    return [rect(14, 18, 72, 70, "#ffffff", r=10, ol=True, sw=4), rect(14, 18, 72, 22, "#ef5350", r=10, ol=True, sw=4),
            rect(28, 10, 8, 18, P.INK, r=3), rect(64, 10, 8, 18, P.INK, r=3),
            stroke_path("M32 62 L46 74 L70 50", P.GREEN, 8)]


def g_bolt(col=P.GOLD):
    return [polygon([(58, 6), (22, 56), (46, 56), (36, 94), (80, 40), (54, 40)], col, ol=True, sw=4)]


def g_tap():
    return [circle(40, 26, 18, "none", ol="#ffffff", sw=5, op=0.8), circle(40, 26, 30, "none", ol="#ffffff", sw=3, op=0.5),
            group(g_hand(), 16, 10, sx=0.8)]


def g_flag():
    return [line(28, 12, 28, 92, P.WOOD_DARK, 6), path("M30 14 L84 30 L30 50 Z", "#ef5350", ol=True, sw=4)]


def g_person(col):
    return [circle(50, 30, 18, P.SKIN[1], ol=True, sw=4), path("M18 90 Q18 52 50 52 Q82 52 82 90 Z", col, ol=True, sw=4)]


def g_tag():
    return [path("M14 46 L46 14 L86 14 L86 54 L54 86 Z", "#ffb74d", ol=True, sw=4), circle(70, 30, 7, "#ffffff", ol=True, sw=3),
            group(g_coin(48, 56, 14))]


def g_gear(col="#90a4ae"):
    from svgkit import gear_path
    return [path(gear_path(50, 50, 42, 32, 9, 12), col, ol=True, sw=4)]


def g_chef_hat():
    return [rect(28, 52, 44, 26, "#ffffff", r=5, ol="#9e9eab", sw=4), circle(32, 42, 17, "#ffffff", ol="#9e9eab", sw=4),
            circle(68, 42, 17, "#ffffff", ol="#9e9eab", sw=4), circle(50, 32, 21, "#ffffff", ol="#9e9eab", sw=4),
            rect(30, 50, 40, 10, "#ffffff")]


def g_truck():
    return [rect(10, 34, 52, 38, "#42a5f5", r=6, ol=True, sw=4), path("M62 44 L80 44 L92 58 L92 72 L62 72 Z", "#1e88e5", ol=True, sw=4),
            circle(28, 76, 10, P.INK), circle(76, 76, 10, P.INK), group(g_burger(36, 52, 0.34))]


def g_video():
    return [rect(10, 24, 60, 52, "#ef5350", r=10, ol=True, sw=4), polygon([(70, 42), (92, 28), (92, 72), (70, 58)], "#ef5350", ol=True, sw=4),
            polygon([(32, 36), (52, 50), (32, 64)], "#ffffff")]


def g_map():
    return [polygon([(10, 20), (36, 12), (64, 22), (90, 14), (90, 80), (64, 88), (36, 78), (10, 86)], "#aed581", ol=True, sw=4),
            line(36, 14, 36, 78, darker("#aed581", 0.3), 3), line(64, 22, 64, 88, darker("#aed581", 0.3), 3),
            path("M50 30 Q64 30 64 44 Q64 54 50 68 Q36 54 36 44 Q36 30 50 30 Z", "#ef5350", ol=True, sw=3), circle(50, 44, 5, "#ffffff")]


def g_list():
    out = [rect(18, 10, 64, 82, "#ffffff", r=8, ol=True, sw=4)]
    for i in range(3):
        out += [stroke_path("M28 %d l6 6 l10 -10" % (32 + i * 20), P.GREEN, 5), line(52, 30 + i * 20, 72, 30 + i * 20, P.GREY, 5)]
    return out


def g_speaker(on):
    out = [polygon([(14, 38), (32, 38), (54, 18), (54, 82), (32, 62), (14, 62)], "#ffffff", ol=P.INK, sw=4)]
    if on:
        out += [stroke_path("M64 36 Q74 50 64 64", "#ffffff", 6), stroke_path("M74 26 Q92 50 74 74", "#ffffff", 6)]
    else:
        out += [line(64, 36, 88, 64, "#ef5350", 8), line(88, 36, 64, 64, "#ef5350", 8)]
    return out


def g_note(on):
    out = [ellipse(32, 74, 14, 11, "#ffffff", ol=P.INK, sw=4), ellipse(72, 66, 14, 11, "#ffffff", ol=P.INK, sw=4),
           rect(42, 18, 6, 56, "#ffffff", ol=P.INK, sw=3), rect(82, 12, 6, 54, "#ffffff", ol=P.INK, sw=3),
           polygon([(42, 18), (88, 10), (88, 24), (42, 32)], "#ffffff", ol=P.INK, sw=3)]
    if not on:
        out.append(line(14, 14, 86, 86, "#ef5350", 9))
    return out


def g_globe():
    return [circle(50, 50, 38, "#4fc3f7", ol=True, sw=4), ellipse(50, 50, 16, 38, "none", ol="#ffffff", sw=3),
            line(12, 50, 88, 50, "#ffffff", 3), path("M24 30 Q50 38 76 30", "none", ol="#ffffff", sw=3),
            path("M24 70 Q50 62 76 70", "none", ol="#ffffff", sw=3)]


def g_pause():
    return [rect(26, 18, 18, 64, "#ffffff", r=5, ol=P.INK, sw=4), rect(56, 18, 18, 64, "#ffffff", r=5, ol=P.INK, sw=4)]


def g_check(col=P.GREEN):
    return [stroke_path("M18 52 L40 74 L84 28", darker(col, 0.3), 20), stroke_path("M18 52 L40 74 L84 28", col, 12)]


def g_cross(col="#ffffff"):
    return [line(26, 26, 74, 74, col, 14), line(74, 26, 26, 74, col, 14)]


def g_plus(col="#ffffff"):
    return [rect(42, 16, 16, 68, col, r=6, ol=True, sw=3), rect(16, 42, 68, 16, col, r=6, ol=True, sw=3), rect(44, 44, 12, 12, col)]


def g_skull():
    return [circle(50, 44, 32, "#f5f5f5", ol=True, sw=4), rect(34, 62, 32, 22, "#f5f5f5", r=6, ol=True, sw=4),
            circle(38, 44, 9, P.INK), circle(62, 44, 9, P.INK), polygon([(50, 54), (45, 62), (55, 62)], P.INK),
            line(42, 70, 42, 82, P.INK, 3), line(50, 70, 50, 82, P.INK, 3), line(58, 70, 58, 82, P.INK, 3)]


def g_exclaim():
    return [circle(50, 50, 40, "#ef5350", ol=True, sw=4), rect(44, 22, 12, 36, "#ffffff", r=5), circle(50, 72, 7, "#ffffff")]


GLYPHS = {
    "Coin": lambda: g_coin(), "Diamond": lambda: g_diamond(), "Burger": lambda: g_burger(),
    "SuperBurger": lambda: g_burger(golden=True), "Flag": g_flag, "Gift": g_gift, "Guide": lambda: group_list(g_hand(), 0, -4, 0.9),
    "Login": g_calendar, "Offline": g_moon, "Restaurant": lambda: g_house("#ffb74d"), "Tap": g_tap,
    "Upgrade": lambda: g_arrow_up(), "Vip": lambda: g_crown(), "Boost": lambda: g_bolt(), "All": lambda: g_trophy(P.GOLD),
}


def group_list(items, tx, ty, s):
    return [group(items, tx, ty, sx=s)]


def badge(glyph, size, col, done=False):
    """A round icon: coloured disc, glyph, and for completed ones a gold ring with a tick."""
    k = size / 128
    d = Defs()
    g = d.linear(0, 8 * k, 0, 120 * k, [(0, lighter(col, 0.35)), (1, col)])
    out = [circle(64 * k, 66 * k, 58 * k, darker(col, 0.3)),
           circle(64 * k, 62 * k, 58 * k, g, ol=P.GOLD if done else "#ffffff", sw=8 * k if done else 6 * k),
           group(glyph, 14 * k, 12 * k, sx=k)]
    if done:
        out += [circle(100 * k, 100 * k, 22 * k, P.GREEN, ol="#ffffff", sw=4 * k),
                group(g_check("#ffffff"), 82 * k, 82 * k, sx=0.36 * k)]
    return out, d


def button(w, h, col, r=None):
    d = Defs()
    r = r if r is not None else h * 0.32
    g = d.linear(0, 0, 0, h, [(0, lighter(col, 0.3)), (1, col)])
    return [rect(4, 10, w - 8, h - 12, darker(col, 0.3), r=r), rect(4, 4, w - 8, h - 14, g, r=r, ol=darker(col, 0.35), sw=4),
            rect(w * 0.12, 10, w * 0.76, h * 0.18, "#ffffff", r=h * 0.09, op=0.35)], d


def panel(w, h, col=P.PANEL, edge=P.PANEL_EDGE, r=36):
    return [rect(6, 12, w - 12, h - 14, darker(edge, 0.2), r=r), rect(6, 6, w - 12, h - 16, col, r=r, ol=edge, sw=8),
            rect(24, 24, w - 48, h - 52, lighter(col, 0.4), r=r * 0.6, op=0.7)]


def pill(w, h, col="#5b3a29", op=0.75):
    return [rect(2, 2, w - 4, h - 4, col, r=h / 2 - 2, op=op), rect(2, 2, w - 4, h - 4, "none", r=h / 2 - 2, ol="#ffffff", sw=3, op=0.6)]


def slider_bg(w, h):
    return [rect(2, 2, w - 4, h - 4, "#5b3a29", r=h / 2 - 2, ol="#3a2418", sw=3, op=0.85)]


def slider_fill(w, h, col):
    return [rect(2, 2, w - 4, h - 4, col, r=h / 2 - 2, ol=darker(col, 0.3), sw=3),
            rect(h / 2, 5, w - h, h * 0.25, "#ffffff", r=h * 0.12, op=0.4)]


def particle_sparkle(s):
    c = s / 2
    return [polygon(star_points(c, c, c - 1, c * 0.18, 4), "#ffffff"), circle(c, c, c * 0.22, "#fff8c4")]


def soft_dot(s, col, stops=None):
    d = Defs()
    g = d.radial(s / 2, s / 2, s / 2, stops or [(0, col, 1), (0.5, col, 0.6), (1, col, 0)])
    return [circle(s / 2, s / 2, s / 2, g)], d


def register(reg):
    U = "UI"
    # Currency icons named by the code and the starters, redrawn in one style.
    reg.add(U, "U_Icon_Coin_1", 64, 64, [group(g_coin(), 0, 0, sx=0.64)])
    reg.add(U, "U_Icon_Diamond_1", 64, 64, [group(g_diamond(), 0, 0, sx=0.64)])
    reg.add(U, "coin", 72, 72, [group(g_coin(), 0, 0, sx=0.72)])
    reg.add(U, "diamond", 72, 64, [group(g_diamond(), 0, -4, sx=0.72)])
    for name, col in (("btn_green", P.GREEN), ("btn_yellow", P.YELLOW)):
        body, d = button(240, 96, col)
        reg.add(U, name, 240, 96, body, d)
    reg.add(U, "panel", 900, 600, panel(900, 600))
    reg.add(U, "status_bar", 300, 80, pill(300, 80))

    # Achievement badges.
    theme_col = {"All": "#ab6fe0", "Boost": "#ff9a2e", "Burger": "#ef8a3a", "Coin": "#f2b33d", "Diamond": "#42a5f5",
                 "Flag": "#ef5350", "Gift": "#ec407a", "Guide": "#66bb6a", "Login": "#26a69a", "Offline": "#5c6bc0",
                 "Restaurant": "#8d6e63", "SuperBurger": "#ffb300", "Tap": "#29b6f6", "Upgrade": "#43a047", "Vip": "#7e57c2"}
    for theme, col in theme_col.items():
        for done in (False, True):
            body, d = badge(GLYPHS[theme](), 128, col, done)
            reg.add(U, "Achieve_Icon_%s%s" % (theme, "_Done" if done else ""), 128, 128, body, d)
    for i, col in enumerate(("#cd7f32", "#c0c0c0", P.GOLD), start=1):
        reg.add(U, "Trophy_%d" % i, 100, 100, g_trophy(col))

    # Shop packs: more diamonds per pack, earning boosts, challenge items.
    for i in range(1, 5):
        gems = []
        n = [1, 3, 6, 10][i - 1]
        for k in range(n):
            row = [0, 1, 1, 2, 2, 2, 3, 3, 3, 3][k]
            col_in_row = k - [0, 1, 1, 3, 3, 3, 6, 6, 6, 6][k]
            per_row = row + 1
            x = 80 + (col_in_row - (per_row - 1) / 2) * 36
            y = 40 + row * 30
            gems.append(group(g_diamond(), x - 22, y - 22, sx=0.44 if n > 1 else 1.2))
        if n == 1:
            gems = [group(g_diamond(), 20, 18, sx=1.2)]
        reg.add(U, "Diamond_Icon_%d" % i, 160, 160, [ellipse(80, 140, 60, 10, P.SHADOW, op=0.15)] + gems)
    for i in range(1, 5):
        body = [ellipse(80, 142, 58, 10, P.SHADOW, op=0.15)]
        for k in range(i + 1):
            body.append(group(g_coin(), 24 + k * 6, 70 - k * 14, sx=0.7, sy=0.42))
        body.append(group(g_bolt(["#ffb300", "#ff7043", "#ef5350", "#ab47bc"][i - 1]), 78, 10, sx=0.7))
        reg.add(U, "Earning_Icon_%d" % i, 160, 160, body)
    items = {1: g_chef_hat(), 2: group_list(g_hand(P.GOLD), 4, -2, 0.9), 3: g_truck(), 4: g_gear() + g_bolt()}
    item_col = {1: "#ff9a2e", 2: "#ffc531", 3: "#42a5f5", 4: "#8d99a6"}
    for i in range(1, 5):
        body, d = badge(items[i], 128, item_col[i])
        reg.add(U, "Item_Icon_%d" % i, 128, 128, body, d)

    # VIP and super-burger levels: the same emblem with more stars per level.
    for i in range(1, 7):
        stars = [polygon(star_points(64 - (i - 1) * 9 + k * 18, 112, 9, 4), "#ffffff", ol=P.GOLD_DARK, sw=2) for k in range(i)]
        body, d = badge(g_crown(50, 48), 128, "#7e57c2")
        reg.add(U, "Vip_Icon_%d" % i, 128, 128, body + stars, d)
        body, d = badge(g_burger(50, 46, 0.9, golden=True), 128, "#ff9a2e")
        reg.add(U, "SuperBurger_Icon_%d" % i, 128, 128, body + stars, d)

    # Map card icons and task icons.
    for s in P.SCENE_IDS:
        t = P.SCENES[s]
        body, d = badge(g_burger(golden=True), 96, t["accent"])
        reg.add(U, "Map_SuperBurger_%d" % s, 96, 96, body, d)
        c = boss(s, 4)
        reg.add(U, "Map_Boss_%d" % s, 96, 96, [circle(48, 48, 44, t["trim"], ol=True, sw=4), group(full_figure(c, 96, 120), 0, -14)])
        body, d = badge(g_house(t["trim"]) + [group(emblem(t["emblem"], 50, 62, 9, t["accent"]))], 96, t["accent"])
        reg.add(U, "Task_Scene_%d" % s, 96, 96, body, d)
    for vid, c in VIPS.items():
        reg.add(U, "Map_Vip_%d" % vid, 96, 96, [circle(48, 48, 44, "#b39ddb", ol=True, sw=4), group(full_figure(c, 96, 120), 0, -14)])
    task = {"Player": (g_star(), "#ff9a2e"), "SuperBurger": (g_burger(golden=True), "#ffb300"), "Vip": (g_crown(), "#7e57c2"),
            "Upgrade_1": (g_tag(), "#43a047"), "Upgrade_2": (g_clock(col="#e3f2fd"), "#1e88e5"),
            "Upgrade_3": (g_person("#ef5350"), "#ec407a")}
    for key, (glyph, col) in task.items():
        body, d = badge(glyph, 128, col)
        reg.add(U, "Task_Icon_" + key, 128, 128, body, d)

    # HUD: panels, buttons, tool icons, sliders, tabs, tips and the guide hand.
    # Solid: the scene showing through made the counters muddy, and solid rows are copied
    # instead of blended.
    reg.add(U, "Panel_Top", 1080, 240, [rect(0, -40, 1080, 270, "#7b4a2a", r=40),
                                        rect(0, 200, 1080, 30, "#5b3a29", op=0.5)])
    reg.add(U, "Panel_Bottom", 1080, 300, [rect(0, 20, 1080, 320, "#7b4a2a", r=40),
                                           rect(0, 20, 1080, 16, "#a86a3a", r=8)])
    reg.add(U, "Panel_Frame", 900, 1200, panel(900, 1200))
    reg.add(U, "Panel_Frame_Small", 800, 640, panel(800, 640))
    reg.add(U, "Panel_Item", 820, 180, panel(820, 180, "#fff8ea", "#e0b07a", r=26))
    reg.add(U, "Panel_Item_Done", 820, 180, panel(820, 180, "#eaf7e0", "#8bc34a", r=26))
    reg.add(U, "Panel_Title", 640, 130, [path("M40 30 L600 30 L640 64 L600 100 L40 100 L0 64 Z", "#ef6c3a", ol=True, sw=6),
                                         rect(60, 36, 520, 20, "#ffffff", r=10, op=0.25)])
    reg.add(U, "Panel_Shadow", 64, 64, [rect(0, 0, 64, 64, "#000000", op=0.6)])
    reg.add(U, "Panel_White", 64, 64, [rect(0, 0, 64, 64, "#ffffff")])
    reg.add(U, "Panel_Resource", 300, 80, pill(300, 80))
    reg.add(U, "Panel_Tip", 600, 140, panel(600, 140, "#4e342e", "#2b1c17", r=40))
    reg.add(U, "Tip_Bubble", 400, 150, [rect(4, 4, 392, 110, "#ffffff", r=30, ol=P.PANEL_EDGE, sw=5),
                                        polygon([(180, 112), (220, 112), (200, 146)], "#ffffff", ol=P.PANEL_EDGE, sw=5),
                                        rect(176, 100, 48, 14, "#ffffff")])
    colours = {"Green": P.GREEN, "Yellow": P.YELLOW, "Blue": P.BLUE, "Red": P.RED, "Grey": P.GREY, "Orange": P.ORANGE,
               "Purple": P.PURPLE}
    for name, col in colours.items():
        body, d = button(280, 110, col)
        reg.add(U, "Btn_" + name, 280, 110, body, d)
        body, d = button(120, 120, col, r=40)
        reg.add(U, "Btn_Round_" + name, 120, 120, body, d)
    body, d = button(96, 96, P.RED, r=48)
    reg.add(U, "Btn_Close", 96, 96, body + [group(g_cross(), 14, 10, sx=0.68)], d)
    icons = {"Settings": g_gear("#eceff1"), "Shop": [rect(18, 36, 64, 50, "#ffb74d", r=6, ol=True, sw=4),
                                                     path("M34 40 Q34 14 50 14 Q66 14 66 40", "none", ol=P.INK, sw=6)],
             "Map": g_map(), "Task": g_list(), "Achieve": g_trophy(P.GOLD), "Boss": g_skull(), "Income": g_bolt(),
             "Video": g_video(), "Sound_On": g_speaker(True), "Sound_Off": g_speaker(False), "Music_On": g_note(True),
             "Music_Off": g_note(False), "Lock": padlock(50, 52, 1.2), "Arrow_Up": g_arrow_up(), "Check": g_check(),
             "Language": g_globe(), "Pause": g_pause(), "Clock": g_clock(), "Gift": g_gift(), "Plus": g_plus(P.GREEN),
             "Exclamation": g_exclaim(), "Star": g_star(), "Star_Grey": g_star(col="#c9bfb2"),
             "Manager_Lobby": g_person("#5c6bc0") + g_crown(50, 18, 0.4), "Manager_Duty": g_person("#26a69a") + [group(g_chef_hat(), 30, -14, sx=0.4)],
             "Coin_Stack": [group(g_coin(), 14 + k * 4, 40 - k * 14, sx=0.72, sy=0.44) for k in range(4)],
             "Speed": g_clock(col="#e3f2fd"), "Price": g_tag(), "Customer": g_person("#ef5350"), "Level": g_star(col="#4fc3f7"),
             "Hand": g_hand(), "Burger": g_burger(), "Burger_Golden": g_burger(golden=True), "Crown": g_crown()}
    for name, glyph in icons.items():
        reg.add(U, "Icon_" + name, 100, 100, glyph)
    reg.add(U, "Guide_Hand", 120, 130, [group(g_hand(), 6, 4, sx=1.1)], pivot=(0.32, 0.9))
    reg.add(U, "Red_Dot", 40, 40, [circle(20, 20, 16, "#ef5350", ol="#ffffff", sw=4)])
    for name, (w, h) in (("Slider", (600, 44)), ("Slider_Small", (300, 30))):
        reg.add(U, name + "_BG", w, h, slider_bg(w, h))
        reg.add(U, name + "_Fill", w, h, slider_fill(w, h, "#8bd448"))
        reg.add(U, name + "_Fill_Blue", w, h, slider_fill(w, h, "#4fc3f7"))
        reg.add(U, name + "_Fill_Orange", w, h, slider_fill(w, h, "#ffa726"))
    reg.add(U, "Progress_Ring", 140, 140, [circle(70, 70, 62, "none", ol="#ffffff", sw=12)])
    reg.add(U, "Progress_Disc", 140, 140, [circle(70, 70, 66, "#000000", op=0.45)])
    for name, col, label in (("Tab_On", "#f16a1c", "#ffb71b"), ("Tab_Off", "#a96421", "#dd9f3e")):
        reg.add(U, name, 300, 100, [rect(4, 4, 292, 100, col, r=26, ol=darker(col, 0.3), sw=4),
                                    rect(20, 14, 260, 30, label, r=14)])
    reg.add(U, "Level_Badge", 120, 120, [polygon(star_points(60, 62, 56, 40, 12), "#4fc3f7", ol=True, sw=4),
                                         circle(60, 62, 36, "#e1f5fe", ol=True, sw=3)])
    reg.add(U, "Toggle_On", 140, 70, [rect(2, 2, 136, 66, P.GREEN, r=33, ol=True, sw=3), circle(104, 35, 26, "#ffffff", ol=True, sw=3)])
    reg.add(U, "Toggle_Off", 140, 70, [rect(2, 2, 136, 66, P.GREY, r=33, ol=True, sw=3), circle(36, 35, 26, "#ffffff", ol=True, sw=3)])
    reg.add(U, "Light_Rays", 400, 400, [polygon([(200, 200), (200 + 200 * math.cos(math.radians(a - 8)), 200 + 200 * math.sin(math.radians(a - 8))),
                                                  (200 + 200 * math.cos(math.radians(a + 8)), 200 + 200 * math.sin(math.radians(a + 8)))],
                                                 "#fff6c4", op=0.35) for a in range(0, 360, 30)])
    reg.add(U, "Checkmark", 64, 64, [group(g_check(), 0, 0, sx=0.64)])
    reg.add(U, "Lock_Small", 64, 64, [group(padlock(50, 52, 1.2), 0, 0, sx=0.64)])
    reg.add(U, "Treasure_1", 140, 120, _chest("#cd7f32"))
    reg.add(U, "Treasure_2", 140, 120, _chest("#c0c0c0"))
    reg.add(U, "Treasure_3", 140, 120, _chest(P.GOLD))
    reg.add(U, "Treasure_Open", 140, 120, _chest(P.GOLD, open_=True))

    # Customer bubbles and coin labels.
    CU = "CustomerUi"
    reg.add(CU, "Demand_Bubble", 220, 140, [rect(4, 4, 212, 104, "#ffffff", r=34, ol=P.PANEL_EDGE, sw=5),
                                            polygon([(96, 104), (124, 104), (104, 136)], "#ffffff", ol=P.PANEL_EDGE, sw=5),
                                            rect(94, 92, 32, 14, "#ffffff")], pivot=(0.47, 0.02))
    reg.add(CU, "Demand_Burger", 64, 64, [group(g_burger(), 0, 0, sx=0.64)])
    reg.add(CU, "Demand_Burger_Golden", 64, 64, [group(g_burger(golden=True), 0, 0, sx=0.64)])
    reg.add(CU, "Demand_Finish", 48, 48, [circle(24, 24, 20, P.GREEN, ol="#ffffff", sw=4), group(g_check("#ffffff"), 8, 8, sx=0.32)])
    for n in range(2, 6):
        stars = [polygon(star_points(32 - (n - 1) * 6 + k * 12, 56, 7, 3), P.GOLD, ol=P.GOLD_DARK, sw=2) for k in range(n)]
        reg.add(CU, "Demand_Star_%d" % n, 64, 64, [group(g_burger(), 4, 0, sx=0.56)] + stars)
    reg.add(CU, "Point_BG", 200, 64, pill(200, 64, "#5b3a29", 0.7))
    reg.add(CU, "Point_Coin", 48, 48, [group(g_coin(), 0, 0, sx=0.48)])
    reg.add(CU, "Boss_Demand_BG", 260, 150, [rect(4, 4, 252, 116, "#fff1d6", r=28, ol="#e64545", sw=6),
                                             polygon([(116, 118), (144, 118), (124, 146)], "#fff1d6", ol="#e64545", sw=6),
                                             rect(112, 106, 36, 16, "#fff1d6")], pivot=(0.48, 0.02))
    reg.add(CU, "Demand_Slider_BG", 180, 24, slider_bg(180, 24))
    reg.add(CU, "Demand_Slider_Fill", 180, 24, slider_fill(180, 24, "#ef5350"))
    reg.add(CU, "Vip_Badge", 80, 60, [group(g_crown(), 0, -6, sx=0.8, sy=0.7)])

    # Boss challenge: doors, banners, timer, the HUD button and portrait frames.
    B = "BossUI"
    for side in ("Left", "Right"):
        x_edge = 540 if side == "Left" else 0
        body = [rect(0, 0, 540, 1920, "#5d4037"), rect(20, 20, 500, 1880, "#6d4c41", r=20, ol="#3e2723", sw=8)]
        for y in range(140, 1920, 260):
            body.append(rect(60, y, 420, 160, "#795548", r=16, ol="#3e2723", sw=5))
        body.append(rect(x_edge - 14 if side == "Left" else 0, 0, 14, 1920, P.GOLD_DARK))
        body.append(circle(480 if side == "Left" else 60, 960, 26, P.GOLD, ol=True, sw=4))
        reg.add(B, "Door_" + side, 540, 1920, body)
    reg.add(B, "Boss_Panel_Top", 1080, 260, [rect(0, -40, 1080, 290, "#4a1f3d", r=40, op=0.92),
                                              rect(0, 216, 1080, 12, "#e64545")])
    reg.add(B, "Boss_Frame", 340, 420, panel(340, 420, "#3d2a4a", "#e64545", r=30))
    reg.add(B, "Boss_Slider_BG", 600, 44, slider_bg(600, 44))
    reg.add(B, "Boss_Slider_Fill", 600, 44, slider_fill(600, 44, "#ef5350"))
    reg.add(B, "Boss_Time_Fill", 600, 44, slider_fill(600, 44, "#ffca28"))
    body, d = button(140, 140, "#7b1fa2", r=46)
    reg.add(B, "Boss_Button", 140, 140, body + [group(g_skull(), 22, 18, sx=0.96)], d)
    reg.add(B, "Boss_Timer", 100, 100, g_clock(col="#ffe082"))
    reg.add(B, "Boss_Win_Banner", 800, 220, [path("M60 40 L740 40 L800 110 L740 180 L60 180 L0 110 Z", P.GOLD, ol=True, sw=8),
                                             group(g_star(), 350, 10, sx=1.0)])
    reg.add(B, "Boss_Lose_Banner", 800, 220, [path("M60 40 L740 40 L800 110 L740 180 L60 180 L0 110 Z", "#78909c", ol=True, sw=8),
                                              group(g_cross("#ef5350"), 350, 60, sx=1.0)])
    reg.add(B, "Boss_VS", 200, 140, [polygon([(10, 20), (190, 10), (170, 130), (30, 120)], "#e64545", ol=True, sw=6),
                                     group(g_bolt("#ffffff"), 50, 10, sx=1.2)])
    reg.add(B, "Boss_Name_Plate", 420, 90, pill(420, 90, "#4a1f3d", 0.9))

    # Particles: small, soft, white-ish so a particle system can tint them.
    PA = "Particle"
    reg.add(PA, "P_Sparkle", 64, 64, particle_sparkle(64))
    reg.add(PA, "P_Star", 64, 64, [polygon(star_points(32, 33, 30, 13), "#fff3a0", ol=P.GOLD_DARK, sw=3)])
    reg.add(PA, "P_Coin", 64, 64, [group(g_coin(), 0, 0, sx=0.64)])
    reg.add(PA, "P_Diamond", 48, 48, [group(g_diamond(), 0, 0, sx=0.48)])
    body, d = soft_dot(96, "#ffffff", [(0, "#ffffff", 0.8), (0.6, "#e0e0e0", 0.45), (1, "#cccccc", 0)])
    reg.add(PA, "P_Smoke", 96, 96, body, d)
    body, d = soft_dot(128, "#fff6c4")
    reg.add(PA, "P_Glow", 128, 128, body, d)
    body, d = soft_dot(256, "#ffffff", [(0, "#ffffff", 1), (0.3, "#fffbe0", 0.7), (1, "#fff6c4", 0)])
    reg.add(PA, "P_Flash", 256, 256, body, d)
    reg.add(PA, "P_Circle", 32, 32, [circle(16, 16, 14, "#ffffff")])
    reg.add(PA, "P_Ring", 128, 128, [circle(64, 64, 56, "none", ol="#ffffff", sw=8)])
    reg.add(PA, "P_Heart", 48, 48, [path(heart_path(24, 24, 16), "#ff6f91", ol="#d81b60", sw=3)])
    reg.add(PA, "P_Fire", 64, 80, [path("M32 78 C2 60 12 30 32 2 C52 30 62 60 32 78 Z", "#ff7043"),
                                    path("M32 74 C18 60 22 44 32 26 C42 44 46 60 32 74 Z", "#ffd54f")])
    reg.add(PA, "P_Thunder", 120, 240, [polygon([(70, 0), (20, 120), (56, 120), (36, 240), (104, 90), (66, 90), (96, 0)],
                                                "#fff59d", ol="#fbc02d", sw=4)])
    for i, col in enumerate(("#ef5350", "#42a5f5", "#66bb6a", "#ffca28"), start=1):
        reg.add(PA, "P_Confetti_%d" % i, 24, 14, [rect(1, 1, 22, 12, col, r=3)])

    # Start-up screens.
    A = "Action"
    reg.add(A, "Loading_Bar_BG", 700, 50, slider_bg(700, 50))
    reg.add(A, "Loading_Bar_Fill", 700, 50, slider_fill(700, 50, "#ffa726"))
    reg.add(A, "Advertisement_Panel", 900, 600, panel(900, 600, "#263238", "#37474f") + [group(g_video(), 350, 200, sx=2.0)])


def _chest(col, open_=False):
    out = [ellipse(70, 112, 54, 8, P.SHADOW, op=0.15), rect(14, 52, 112, 56, P.WOOD, r=8, ol=True, sw=4),
           rect(14, 52, 112, 10, col, ol=True, sw=3), rect(62, 52, 16, 56, col, ol=True, sw=3)]
    if open_:
        out += [path("M14 52 L24 14 L116 14 L126 52 Z", darker(P.WOOD, 0.2), ol=True, sw=4),
                ellipse(70, 52, 44, 10, P.GOLD), group(g_coin(), 40, 26, sx=0.3), group(g_coin(), 70, 22, sx=0.3)]
    else:
        out += [path("M14 54 Q14 14 70 14 Q126 14 126 54 Z", P.WOOD, ol=True, sw=4),
                rect(62, 14, 16, 40, col, ol=True, sw=3), rect(60, 60, 20, 22, col, r=4, ol=True, sw=3),
                circle(70, 70, 4, P.INK)]
    return out
