#!/usr/bin/env python3
"""Writes the item templates (plate, pick, every ingredient), the belt part templates and
the golden glow material from the data tables and the atlas manifests.

Run from anywhere: python3 tools/templates/gen_items.py
"""
import json
import os

from template_io import ENTITIES, GAME, atlas, rows, write


def sprite(name, order=0, material=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if material:
        c["material"] = material
    return c


# A small squash-and-stretch when something lands on the stack.
BOUNCE = {"type": "TweenAnimation", "id": "Burger_Make", "tween": "Scale", "endValue": [1.15, 0.9, 1],
          "duration": 0.08, "loops": 2, "loopType": "Yoyo", "isRelative": False}

burger = atlas("Burger")
conveyor = atlas("Conveyor")

entity_assets = {int(r[1]): r[3] for r in rows("Entity")}
materials = {int(r[1]): r[4] for r in rows("Materail")}

for material_id, image in materials.items():
    asset = entity_assets.get(material_id)
    if asset is None:
        raise SystemExit(f"entity table has no row for material {material_id}")
    sprite_name = image if image in burger else None
    if sprite_name is None:
        raise SystemExit(f"Burger atlas has no sprite '{image}' for material {material_id}")
    write(os.path.join(ENTITIES, "Item", asset + ".tresol"),
          {"name": asset, "position": [0, 0, 0],
           "components": [sprite("Burger/" + sprite_name, 3), dict(BOUNCE)]})

write(os.path.join(ENTITIES, "Item", "Plate.tresol"),
      {"name": "Plate", "position": [0, 0, 0],
       "components": [sprite("Burger/Plate_1", 0, {"name": "Plate", "floats": {"_GlowStrength": 0}}),
                      {"type": "TweenAnimation", "id": "Burger_Make", "tween": "Scale", "endValue": [0.6, 0.6, 1],
                       "duration": 0.2, "isFrom": True, "ease": "OutBack"}],
       "children": [{"name": "Cont", "position": [0, -0.2, -1]}]})

write(os.path.join(ENTITIES, "Item", "Flag.tresol"),
      {"name": "Flag", "position": [0, 0, 0], "components": [sprite("Burger/Flag_1", 20)]})

# Belt parts: plain pieces, the belts themselves scroll their texture offset.
belt = {"name": "Belt", "textureOffset": [0, 0]}
parts = {
    # The line belt's picture is one 0.6-unit tile; the belt itself is drawn 2.56 long.
    "HorizontalBelt": sprite("Conveyor/Belt_Horizontal", 1, belt) | {"size": [2.56, 0.64]},
    "VerticalBelt": sprite("Conveyor/Belt_Vertical", 1, belt),
    "Gear": sprite("Conveyor/Gear", 2),
    "HorizontalLeft": sprite("Conveyor/Belt_End", 2),
    "HorizontalRight": sprite("Conveyor/Belt_End", 2),
    "VerticalTop": sprite("Conveyor/Belt_End", 2),
    "VerticalBottom": sprite("Conveyor/Belt_End", 2),
    "HorizontalConveyor": sprite("Conveyor/Belt_Main_Horizontal", 1, belt),
    "VerticalConveyor": sprite("Conveyor/Belt_Vertical", 1, belt),
}
for name, renderer in parts.items():
    assert renderer["sprite"].split("/")[1] in conveyor, renderer["sprite"]
    node = {"name": name, "position": [0, 0, 0], "components": [renderer]}
    if name == "HorizontalRight":
        node["rotation"] = [0, 0, 180]
    if name in ("VerticalTop", "VerticalBottom"):
        node["rotation"] = [0, 0, 90 if name == "VerticalTop" else -90]
    if name == "Gear":
        node["components"].append({"type": "TweenAnimation", "id": "Gear_Spin", "tween": "LocalRotate",
                                   "endValue": [0, 0, -360], "duration": 2, "loops": -1, "isRelative": True,
                                   "autoPlay": True, "ease": "Linear"})
    write(os.path.join(ENTITIES, "Conveyor", name + ".tresol"), node)

os.makedirs(os.path.join(GAME, "Materials"), exist_ok=True)
with open(os.path.join(GAME, "Materials", "BurgerBorder.mat"), "w", encoding="utf-8") as f:
    json.dump({"name": "BurgerBorder", "textureOffset": [0, 0], "floats": {"_GlowStrength": 0}}, f, indent=1)
    f.write("\n")

# Super-burger pictures carried by challenge plates; they sit above the plate's stack.
for scene in range(1, 9):
    name = f"Boss_SuperBurger_{scene}"
    assert f"SuperBurger_{scene}" in burger
    write(os.path.join(ENTITIES, "Item", name + ".tresol"),
          {"name": name, "position": [0, 0.55, -2], "components": [sprite(f"Burger/SuperBurger_{scene}", 25)]})

# Small markers the entity table lists.
markers = {"BurgerPoint": "Burger/Burger_Icon", "Burger_Status": "Burger/Burger_Icon",
           "Crazy_Status": "Burger/Burger_Icon_Golden", "CurrentTarget": "Burger/Burger_Glow", "UpgradeCont": None}
for name, picture in markers.items():
    node = {"name": name, "position": [0, 0, 0]}
    if picture:
        assert picture.split("/")[1] in burger, picture
        node["components"] = [sprite(picture, 30)]
    write(os.path.join(ENTITIES, "Item", name + ".tresol"), node)
