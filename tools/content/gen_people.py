#!/usr/bin/env python3
"""Writes the templates of the restaurant's people: common customers (entities 30, 34),
VIP customers (31-40), bosses ("Boss/Boss_{scene}_{n}") and the two order panels
("Effect/Burger_Demand", "Effect/Boss_Demand"). Offsets follow the rig in tools/art/README.md;
the whole figure is drawn at FIGURE_SCALE so seven people fit along the counter.

Run from the repository root: python3 tools/content/gen_people.py
"""
import json
import os

ROOT = os.path.join("assets", "Assets", "Game", "Entities")
FIGURE_SCALE = 0.6
SEAT_HEIGHT = 4.5          # y of every seat; VIPs walk down to it
ENTRY_X = -7.0             # common customers come in from the edge (mirrored by code)
VIP_START_Y = 11.0


def node(name, position=(0, 0, 0), scale=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["position"] = list(position)
    if scale is not None:
        n["scale"] = list(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(name, order, atlas="Customer"):
    return {"type": "SpriteRenderer", "sprite": "%s/%s" % (atlas, name) if name else "", "sortingOrder": order}


def holder(name, order, position=(0, 0, 0), scale=None, sprite_name=""):
    return node(name, position, scale, [sprite(sprite_name, order)])


def s(v):
    return round(v * FIGURE_SCALE, 4)


# Back to front.
ORDER = {n: i + 1 for i, n in enumerate(
    ["HairBack", "BodyMain", "Trousers", "Clothes", "Neckless", "Face", "Eye", "Eyebow", "Mouth", "Glasses",
     "HairFront", "HeadDecoration"])}


def common_customer(name, tall):
    lift = 0.5 if tall else 0.0
    trousers_scale = (1, 1.625, 1) if tall else None
    body = node("Body", (0, 0, 0), (FIGURE_SCALE, FIGURE_SCALE, 1), children=[
        holder("BodyMain", ORDER["BodyMain"], sprite_name="Body_Tall_1" if tall else "Body_Short_1"),
        holder("Trousers", ORDER["Trousers"], (0, 0.80 + lift, 0), trousers_scale),
        holder("Clothes", ORDER["Clothes"], (0, 0.80 + lift, 0)),
        holder("Neckless", ORDER["Neckless"], (0, 1.84 + lift, 0)),
    ])
    face = node("Face", components=[sprite("", ORDER["Face"])], children=[
        holder("Eye", ORDER["Eye"]),
        holder("Eyebow", ORDER["Eyebow"]),
        holder("Mouth", ORDER["Mouth"]),
        holder("Glasses", ORDER["Glasses"]),
    ])
    head = node("Head", (0, s(2.50 + lift), 0), (FIGURE_SCALE, FIGURE_SCALE, 1), children=[
        holder("HairBack", ORDER["HairBack"]),
        face,
        holder("HairFront", ORDER["HairFront"]),
        holder("HeadDecoration", ORDER["HeadDecoration"]),
    ])
    return node(name, (ENTRY_X, SEAT_HEIGHT, 0), children=[body, head])


def sprite_clip(name, frames, length):
    """frames: [(time, path, sprite)]"""
    tracks = {}
    for t, path, spr in frames:
        tracks.setdefault(path, []).append({"time": t, "value": spr})
    return {"name": name, "length": length, "wrapMode": "Once",
            "tracks": [{"path": p, "property": "sprite", "keys": k} for p, k in tracks.items()]}


def vip_customer(vip_id):
    base = "Customer/Vip_%d" % vip_id
    clips = [
        # Every clip starts on the plain head: showing a VIP samples all clips at time 0.
        sprite_clip("Vip%d_Eat" % vip_id, [(0, "Head", base + "_Head"), (0.05, "Head", base + "_Head_Eat"),
                                          (0.3, "Head", base + "_Head"), (0.45, "Head", base + "_Head_Eat"),
                                          (0.7, "Head", base + "_Head")], 0.8),
        sprite_clip("Vip%d_GetPoint" % vip_id, [(0, "Head", base + "_Head"), (0.05, "Head", base + "_Head_Happy"),
                                               (0.6, "Head", base + "_Head")], 0.6),
    ]
    return node("VipCustomer_%d" % vip_id, (0, VIP_START_Y, 0), components=[
        {"type": "Animation", "playAutomatically": False, "defaultClip": clips[0]["name"], "clips": clips},
    ], children=[
        node("Figure", components=[
            {"type": "TweenAnimation", "id": "VIP_In", "tween": "Scale", "endValue": [0.2, 0.2, 1], "isFrom": True,
             "duration": 0.4, "ease": "OutBack"},
        ], children=[
            node("Body", (0, 0, 0), (FIGURE_SCALE, FIGURE_SCALE, 1), [sprite("Vip_%d_Body" % vip_id, 2)]),
            node("Badge", (0, s(1.2), 0), components=[sprite("Vip_Badge", 3, "CustomerUi")]),
        ]),
        node("Head", (0, s(2.80), 0), (FIGURE_SCALE, FIGURE_SCALE, 1), [sprite("Vip_%d_Head" % vip_id, 4)]),
    ])


def boss(scene, n):
    base = "Customer/Boss_%d_%d" % (scene, n)
    final = n == 4
    components = [
        {"type": "TweenAnimation", "id": "VIP_In", "tween": "Scale", "endValue": [0, 0, 1], "isFrom": True,
         "duration": 0.8, "ease": "OutBack"},
    ]
    children = [
        node("Body", (0, 0, 0), (FIGURE_SCALE, FIGURE_SCALE, 1), [sprite("Boss_%d_%d_Body" % (scene, n), 2)]),
        node("Head", (0, s(3.10), 0), (FIGURE_SCALE, FIGURE_SCALE, 1), [sprite("Boss_%d_%d_Head" % (scene, n), 4)],
             children=[node("Face", children=[
                 node("Eye", children=[
                     node("Fire_L", (-0.35, 0.2, 0), components=[sprite("Boss_Fire", 6)], active=False),
                     node("Fire_R", (0.35, 0.2, 0), components=[sprite("Boss_Fire", 6)], active=False),
                 ]),
                 node("Mouth", (0, -0.45, 0), children=[
                     node("Lose", components=[sprite("Boss_Mouth_Lose", 6)], active=False),
                 ]),
             ])]),
    ]
    if final:
        def with_effects(on):
            return [(0, "Head/Face/Eye/Fire_L", on), (0, "Head/Face/Eye/Fire_R", on), (0, "Head/Face/Mouth/Lose", on)]
        clips = [
            sprite_clip("Boss_Eat", [(0, "Head", base + "_Head_Eat"), (0.3, "Head", base + "_Head")], 0.4),
            sprite_clip("Boss_Win", [(0, "Head", base + "_Head_Win")], 1.0),
            sprite_clip("Boss_Lose", [(0, "Head", base + "_Head_Lose")], 1.0),
            sprite_clip("Boss_Reset", [(0, "Head", base + "_Head")], 0.1),
        ]
        lose_tracks = [{"path": p, "property": "active", "keys": [{"time": t, "value": bool(on)}]}
                       for t, p, on in with_effects(True)]
        clips[2]["tracks"] += lose_tracks
        clips[3]["tracks"] += [{"path": p, "property": "active", "keys": [{"time": t, "value": False}]}
                               for t, p, _ in with_effects(False)]
        components.append({"type": "Animation", "playAutomatically": False, "defaultClip": "Boss_Reset", "clips": clips})
        children.append(node("P_stars_looping", (0, s(4.2), 0), components=[
            {"type": "ParticleSystem", "looping": True, "playOnAwake": False, "duration": 1, "startLifetime": 1.2,
             "startSpeed": 0.6, "startSize": 0.35, "rateOverTime": 6, "maxParticles": 20, "radius": 0.5,
             "angle": 60, "sprite": "Particle/P_Star", "sortingOrder": 8, "simulationSpaceLocal": True}]))
    else:
        components.append({"type": "TweenAnimation", "id": "Lose", "tween": "LocalRotate", "endValue": [0, 0, 10],
                           "duration": 0.12, "loops": 6, "loopType": "Yoyo", "ease": "InOutSine"})
    return node("Boss_%d_%d" % (scene, n), (0, SEAT_HEIGHT, 0), components=components, children=children)


def rect(size, pos=(0, 0), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


BUBBLE_SCALE = 0.55        # bubbles of neighbouring seats must not overlap
# The bubble's tail rests just above a seated customer's head (the tallest reaches about
# 2.05 above the seat), so the whole bubble stays below the HUD's top panel.
BUBBLE_HEIGHT = 2.1


def zoom_tweens():
    return [
        {"type": "TweenAnimation", "id": "Demand_ZoomIn", "tween": "Scale", "endValue": [BUBBLE_SCALE, BUBBLE_SCALE, 1],
         "duration": 0.25,
         "ease": "OutBack"},
        {"type": "TweenAnimation", "id": "Demand_Finish", "tween": "Scale", "endValue": [0, 0, 1], "duration": 0.2,
         "ease": "InBack"},
        {"type": "TweenAnimation", "id": "Demand_ZoomOut", "tween": "Scale", "endValue": [0, 0, 1], "duration": 0.2,
         "ease": "InBack"},
    ]


def burger_demand():
    # Shown at scale 0; "Demand_ZoomIn" pops it up once the customer sits.
    return node("Burger_Demand", (0, BUBBLE_HEIGHT, 0), (0, 0, 1), components=zoom_tweens(), children=[
        node("Bubble", components=[sprite("Demand_Bubble", 400, "CustomerUi")]),
        # Centred on the bubble's body (its sprite's pivot sits under the tail); the icons
        # are laid out inside Panel_Demand's rectangle.
        node("Canvas", (0.07, 0.81, 0), (0.01, 0.01, 1), components=[
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 401},
            rect((212, 104)),
        ], children=[node("Panel_Demand", components=[rect((200, 96))])]),
    ])


def boss_demand():
    def icon(name, spr, active=True):
        return node(name, components=[rect((64, 64), (-60, 20)), {"type": "Image", "sprite": "CustomerUi/" + spr}],
                    active=active)
    return node("Boss_Demand", (0, 2.5, 0), (0, 0, 1), components=zoom_tweens() + [{"type": "BossDemand"}], children=[
        node("Background", components=[sprite("Boss_Demand_BG", 400, "CustomerUi")]),
        node("Canvas", (0, 0.75, 0), (0.01, 0.01, 1), components=[
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 401},
            rect((260, 150)),
        ], children=[
            icon("PanelBurger", "Demand_Burger"),
            icon("PanelGolden", "Demand_Burger_Golden", False),
            icon("PanelStar2", "Demand_Star_2", False),
            icon("PanelStar3", "Demand_Star_3", False),
            icon("PanelStar4", "Demand_Star_4", False),
            icon("PanelStar5", "Demand_Star_5", False),
            node("ProgressText", components=[rect((120, 48), (40, 20)),
                                             {"type": "Text", "text": "0/0", "fontSize": 34, "color": "#5A3A1E",
                                              "alignment": "MiddleCenter"}]),
            node("CountSlider", components=[rect((180, 24), (0, -30)),
                                            {"type": "Image", "sprite": "CustomerUi/Demand_Slider_BG"},
                                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                                             "interactable": False, "fillRect": "Fill Area/Fill"}],
                 children=[node("Fill Area", components=[rect((180, 24))], children=[
                     node("Fill", components=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}, {"type": "Image", "sprite": "CustomerUi/Demand_Slider_Fill"}])])]),
        ]),
    ])


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("Customer/ShortCustomer.tresol", common_customer("ShortCustomer", False))
    write("Customer/TallCustomer.tresol", common_customer("TallCustomer", True))
    for vip_id in (31, 32, 33, 35, 36, 37, 38, 39, 40):
        write("Customer/VipCustomer_%d.tresol" % vip_id, vip_customer(vip_id))
    for scene in range(1, 9):
        for n in range(1, 5):
            write("Boss/Boss_%d_%d.tresol" % (scene, n), boss(scene, n))
    write("Effect/Burger_Demand.tresol", burger_demand())
    write("Effect/Boss_Demand.tresol", boss_demand())


if __name__ == "__main__":
    main()
