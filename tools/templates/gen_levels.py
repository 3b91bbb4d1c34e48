#!/usr/bin/env python3
"""Writes the eight level templates (GameBackground_1..8) from one layout, plus the
level's effect templates, so every restaurant has the same object paths.

Run from anywhere: python3 tools/templates/gen_levels.py
World units: 100 px per unit, camera centred at the origin (x -5.4..5.4, y -9.6..9.6).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ENTITIES = os.path.join(ROOT, "assets", "Assets", "Game", "Entities")
UI_ITEMS = os.path.join(ROOT, "assets", "Assets", "Game", "UI", "UIItems")

SCENES = range(1, 9)
LINE_Y = {1: 2.6, 2: -1.4, 3: -5.4}     # rows of work stations, top to bottom
SIDE_X = {"Left": -1, "Right": 1}
COUNTER_Y = 6.4
HOR_BELT_Y = 5.0                         # serving conveyors along the counter
VERTICAL_BOTTOM = -7.6
# Scenery sorts below everything that moves on the "Default" layer: plates take orders 0 and
# up (a burger stacks its ingredients from 1), ingredients 3, flags 20, and a customer walking
# out drops to its authored order minus 30 per customer in the restaurant (about -240 with
# every seat taken) and must still show over the belts and the counter.
SCENERY = -300


def node(name, position=(0, 0, 0), components=None, children=None, active=True, scale=None):
    n = {"name": name, "position": list(position)}
    if not active:
        n["active"] = False
    if scale:
        n["scale"] = list(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(name, order=0, size=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if size:
        c["size"] = list(size)
    if color:
        c["color"] = color
    return c


def tween(tid, kind, end, duration, **extra):
    t = {"type": "TweenAnimation", "id": tid, "tween": kind, "endValue": end, "duration": duration}
    t.update(extra)
    return t


def text_mesh(text, size=(2, 0.5), font_size=26, order=12, color="#4A2A10"):
    return {"type": "TextMesh", "text": text, "fontSize": font_size, "size": list(size),
            "color": color, "alignment": "MiddleCenter", "sortingOrder": order}


def anim_name(name, scene):
    return name if scene < 2 else "{0}_{1}".format(name, scene)


def clip(name, scene, sprite_base, frames, length, loop=True):
    keys = [{"time": round(length * i / frames, 4),
             "value": "Scene/{0}_{1}_{2}".format(sprite_base, scene, i)} for i in range(frames)]
    return {"name": anim_name(name, scene), "length": length,
            "wrapMode": "Loop" if loop else "Once",
            "tracks": [{"path": "", "property": "sprite", "keys": keys}]}


def chef(scene):
    body_clips = [clip("C_makebody", scene, "C_makebody", 3, 0.6),
                  clip("C_hurrybody", scene, "C_hurrybody", 3, 0.45),
                  clip("C_freebody", scene, "C_freebody", 2, 1.0)]
    face_clips = [clip("C_makeface", scene, "C_makeface", 2, 0.6),
                  clip("C_hurryface", scene, "C_hurryface", 2, 0.45),
                  clip("C_freetime", scene, "C_freetime", 3, 1.2)]
    body = node(anim_name("C_makebody", scene), (0, 0, 0.1), [
        sprite("Scene/C_freebody_{0}_0".format(scene), SCENERY + 3),
        {"type": "Animation", "defaultClip": anim_name("C_freebody", scene),
         "playAutomatically": True, "clips": body_clips}])
    face = node(anim_name("C_makeface", scene), (0, 0.55, 0), [
        sprite("Scene/C_freetime_{0}_0".format(scene), SCENERY + 4),
        {"type": "Animation", "defaultClip": anim_name("C_freetime", scene),
         "playAutomatically": True, "clips": face_clips}])
    # The chef stands behind the table; "Chief_In" pops it up when the table opens.
    # Hidden (scale 0) until the table opens: "Chief_In" pops the chef up.
    return node("Chief", (0, 0.35, 0.2), [
        tween("Chief_In", "Scale", [1, 1, 1], 0.4, ease="OutBack")],
        [body, face], scale=(0, 0, 1))


def board(scene):
    canvas = node("Canvas", (0, 0, -0.1), [
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 20},
        {"type": "RectTransform", "sizeDelta": [220, 120]}],
        [node("Button_OpenData", (0, 0, 0), [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "sprite": "Scene/Board_BG", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "Button"}])], scale=(0.01, 0.01, 1))
    locked = node("Locked", (0, 0, -0.01), [sprite("Scene/Board_Locked", 11)],
                  [node("Text", (0, 0, -0.01), [text_mesh("LV 1", color="#FFFFFF")])])
    opened = node("Open", (0, 0, -0.01), [sprite("Scene/Board_Open", 11)],
                  [node("Text", (0, 0, -0.01), [text_mesh("Open", color="#FFFFFF")])], active=False)
    unlock = node("Unlock", (0, 0, -0.01), [sprite("Scene/Board_Unlock", 11)], [
        node("Board_Lable", (0, 0.25, -0.01), [sprite("Scene/S_image_zero_star", 12)]),
        node("Text_level", (0.45, -0.22, -0.01), [text_mesh("LV1", size=(1.0, 0.4), font_size=30)]),
        node("Image_Burger", (-0.55, -0.2, -0.02), [])], active=False)
    bg = node("Board_BG", (0, 0, 0), [sprite("Scene/Board_BG", 10)], [canvas, locked, opened, unlock])
    tips = node("Tips_LevelUp", (0.95, 0.45, -0.05), [
        sprite("Scene/Tips_LevelUp", 13),
        tween("Tips_Bounce", "LocalMove", [0, 0.12, 0], 0.5, isRelative=True, loops=-1,
              loopType="Yoyo", autoPlay=True)], active=False)
    return node("Board", (0, 1.25, 0), [], [bg, tips])


def station(scene, row, side):
    sign = SIDE_X[side]
    # The belt runs from the outer edge towards the middle; its table sits at the inner end.
    belt_x = sign * 3.3
    table_x = sign * 1.45
    belt = node("Convoyer", (0, 0, 0), [
        sprite("Conveyor/Belt_Horizontal", SCENERY + 1, size=(2.56, 0.64),
               ) | {"material": {"name": "Belt", "textureOffset": [0, 0]}}])
    conveyor_table = node("ConveyorTable", (belt_x, 0, 0), [], [
        belt,
        node("Rail", (0, -0.36, 0.05), [sprite("Conveyor/Rail_Horizontal_{0}".format(scene), SCENERY,
                                                size=(2.7, 0.22))])])
    # The first table is open from the start, so it has no cover showing.
    first = row == 1 and side == "Left"
    cover = node("S_WorkTableClosed_BG", (0, 0, -0.3), [
        sprite("Scene/S_WorkTableClosed_BG_{0}".format(scene), SCENERY + 8),
        tween("WorkTable_In", "Fade", 0, 0.4)], active=not first)
    table = node("WorkTable", (table_x, -0.35, 0), [
        sprite("Scene/WorkTable_{0}".format(scene), SCENERY + 2)], [chef(scene), cover])
    return node(side, (0, 0, 0), [], [conveyor_table, table,
                                      {**board(scene), "position": [belt_x, 1.1, 0]}])


def level(scene):
    back = node("BackImage", (0, 0, 5), [
        sprite("Scene/Background_{0}".format(scene), SCENERY - 100),
        tween("Boss_In", "Scale", [1.05, 1.05, 1], 0.5, loops=2, loopType="Yoyo"),
        tween("Boss_Thunder", "Color", "#B0B0FF", 0.15, loops=6, loopType="Yoyo"),
        tween("Boss_Win", "Scale", [1.03, 1.03, 1], 0.3, loops=4, loopType="Yoyo")])
    counter = node("Counter", (0, COUNTER_Y, 1), [sprite("Scene/Counter_{0}".format(scene), SCENERY - 10)])
    left = node("Convoyer_Horizontal_Left", (-2.72, 0, 0), [], [
        node("Convoyer_Horizontal_Left_Main", (0, 0, 0), [
            sprite("Conveyor/Belt_Main_Horizontal", SCENERY + 5, size=(5.36, 0.8))
            | {"material": {"name": "Belt", "textureOffset": [0, 0]}}])])
    right = node("Convoyer_Horizontal_Right", (2.72, 0, 0), [], [
        node("Convoyer_Horizontal_Right_Main", (0, 0, 0), [
            sprite("Conveyor/Belt_Main_Horizontal", SCENERY + 5, size=(5.36, 0.8))
            | {"material": {"name": "Belt", "textureOffset": [0, 0]}}])])
    top = node("TopSell", (0, HOR_BELT_Y, 0), [], [node("ConveyorTable_Left", (0, 0, 0), [], [left, right])])
    v_len = HOR_BELT_Y - VERTICAL_BOTTOM
    vertical = node("MainConvoyer", (0, 0, 0), [], [
        node("Convoyer_Vertical_Main", (0, (HOR_BELT_Y + VERTICAL_BOTTOM) / 2, 0.5), [
            sprite("Conveyor/Belt_Vertical", SCENERY + 4, size=(0.96, v_len))
            | {"material": {"name": "Belt", "textureOffset": [0, 0]}}])])
    lines = [node("Line{0}".format(row), (0, LINE_Y[row], 0), [],
                  [station(scene, row, "Left"), station(scene, row, "Right")]) for row in (1, 2, 3)]
    return node("GameBackground_{0}".format(scene), (0, 0, 0), [],
                [node("Background", (0, 0, 0), [], [back, counter]), top, vertical] + lines)


def particle(name, sprite_name, burst, lifetime, speed, size, color, looping=False, order=40,
             **extra):
    ps = {"type": "ParticleSystem", "duration": lifetime, "looping": looping, "playOnAwake": True,
          "startLifetime": lifetime, "startSpeed": speed[0], "startSpeedMax": speed[1],
          "startSize": size[0], "startSizeMax": size[1], "startColor": color,
          # The end colour multiplies the start colour: white keeps the tint and only fades.
          "colorOverLifetime": True, "endColor": "#FFFFFF00", "maxParticles": max(burst, 8), "rateOverTime": 0,
          "bursts": [{"time": 0, "count": burst}], "sprite": "Particle/" + sprite_name,
          "sortingOrder": order, "angle": 360}
    ps.update(extra)
    return node(name, (0, 0, -2), [ps])


def effects():
    out = {
        "P_BurgerClear": particle("P_BurgerClear", "P_Star", 12, 0.6, (1.5, 3.0), (0.15, 0.35), "#FFE070FF"),
        # A tap: one ring that widens and fades where the finger was.
        "P_Touch": particle("P_Touch", "P_Ring", 1, 0.35, (0, 0), (0.4, 0.4), "#FFFFFFFF", order=200,
                            sizeOverLifetimeEnd=2.5),
        "P_Touch_Scene": particle("P_Touch_Scene", "P_Ring", 1, 0.35, (0, 0), (0.4, 0.4), "#FFFFFFFF", order=60,
                                  sizeOverLifetimeEnd=2.5),
        "P_Release_Plate": particle("P_Release_Plate", "P_Smoke", 6, 0.4, (0.5, 1.0), (0.2, 0.4), "#FFFFFFCC"),
        "P_Burger_Perfect": particle("P_Burger_Perfect", "P_Sparkle", 16, 0.8, (1.0, 2.5), (0.15, 0.3), "#FFD700FF"),
        # A won challenge: confetti, and for a scene's final boss a flash of light as well.
        "P_GameEnd": particle("P_GameEnd", "P_Confetti_1", 40, 2.0, (2.0, 5.0), (0.15, 0.3), "#FFFFFFFF",
                              gravityModifier=0.5),
        "P_GameEnd_Line": particle("P_GameEnd_Line", "P_Flash", 10, 1.0, (0.5, 1.5), (0.3, 0.6), "#FFF2A0FF"),
    }
    # Coins earned, rising above a customer.
    out["Burger_Point"] = node("Burger_Point", (0, 1.6, -2), [
        tween("Point_In", "LocalMove", [0, 0.6, 0], 0.5, isRelative=True, ease="OutQuad"),
        tween("Point_ZoomOut", "Scale", [0, 0, 1], 0.3, delay=0.6, ease="InBack")], [
        node("Icon", (-0.45, 0, 0), [{"type": "SpriteRenderer", "sprite": "Particle/P_Coin", "sortingOrder": 70}]),
        node("Text", (0.25, 0, 0), [text_mesh("0", size=(1.6, 0.5), font_size=40, order=71, color="#FFE24A")])])
    return out


def panel_item():
    return node("Panel_Item", (0, 0, 0), [
        {"type": "RectTransform", "sizeDelta": [56, 56]},
        {"type": "Image", "sprite": "CustomerUi/Demand_Burger", "raycastTarget": False}], [
        node("Image_Finish", (0, 0, 0), [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "sprite": "CustomerUi/Demand_Finish", "raycastTarget": False}], active=False)])


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for scene in SCENES:
        write(os.path.join(ENTITIES, "GameBackground_{0}.tresol".format(scene)), level(scene))
    for name, data in effects().items():
        write(os.path.join(ENTITIES, "Effect", name + ".tresol"), data)
    write(os.path.join(UI_ITEMS, "Panel_Item.tresol"), panel_item())


if __name__ == "__main__":
    main()
