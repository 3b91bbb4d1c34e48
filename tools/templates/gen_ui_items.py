#!/usr/bin/env python3
"""Writes the UI-side templates that are built from the data tables and the atlases:
the burger pictures of the burger screen (one per burger-picture row: the burger's
ingredients up to that level, stacked bottom to top) and the reward particles that fly
coins and diamonds to the counters of the status forms.

Run from anywhere: python3 tools/templates/gen_ui_items.py
"""
import os

from template_io import GAME, atlas, rows, write

UI_BURGER = os.path.join(GAME, "Entities", "UIBurger")
EFFECT = os.path.join(GAME, "Entities", "Effect")

# Picture scale on the burger screen (atlas pixels to canvas units) and how much of a
# layer's height the next one covers.
SCALE = 1.6
OVERLAP = 0.45


def rect(size, pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def burger_picture(name, layers, sprites):
    """`layers`: sprite names bottom first."""
    sizes = [(sprites[s]["width"] * SCALE, sprites[s]["height"] * SCALE) for s in layers]
    steps = [h * (1 - OVERLAP) for _, h in sizes]
    # Centre the stack: the bottom layer's centre sits half the stacked height below 0.
    total = sum(steps[:-1]) if len(steps) > 1 else 0
    y = -total / 2
    children = []
    for i, (sprite_name, (w, h)) in enumerate(zip(layers, sizes)):
        children.append({"name": f"Layer_{i}", "components": [
            rect((round(w, 1), round(h, 1)), (0, round(y, 1))),
            {"type": "Image", "sprite": "Burger/" + sprite_name, "raycastTarget": False}]})
        y += steps[i]
    width = max(w for w, _ in sizes)
    height = total + max(h for _, h in sizes)
    return {
        "name": name,
        "components": [rect((round(width, 1), round(height, 1))),
                       # A small pop when a new picture replaces the old one.
                       {"type": "TweenAnimation", "id": "Burger_In", "tween": "Scale", "endValue": [0.7, 0.7, 1],
                        "duration": 0.25, "isFrom": True, "ease": "OutBack", "autoPlay": True,
                        "ignoreTimeScale": True}],
        "children": children}


def burger_pictures():
    sprites = atlas("Burger")
    materials = {int(r[1]): (r[4], int(r[5])) for r in rows("Materail")}
    burgers = {int(r[1]): [int(x) for x in r[5].split(",") if x] for r in rows("Burger")}
    written = []
    for r in rows("BurgerPrefab"):
        burger_id, level, prefab = int(r[2]), int(r[3]), r[4]
        if burger_id not in burgers:
            raise SystemExit(f"burger-picture row {r[1]}: no burger {burger_id}")
        layers = []
        for material_id in burgers[burger_id]:
            if material_id not in materials:
                raise SystemExit(f"burger {burger_id}: no material {material_id}")
            image, need = materials[material_id]
            if image not in sprites:
                raise SystemExit(f"Burger atlas has no sprite '{image}' for material {material_id}")
            if need <= level:
                layers.append(image)
        if not layers:
            raise SystemExit(f"burger-picture row {r[1]}: nothing to show at level {level}")
        write(os.path.join(UI_BURGER, prefab + ".tresol"), burger_picture(prefab, layers, sprites))
        written.append(prefab)
    return written


def reward_particle(name, sprite_name):
    """A burst that spreads, then flies to the counter (the fly is ParMove's). Positions of
    UI objects are screen pixels, so sizes and speeds are pixels too."""
    particles = atlas("Particle")
    assert sprite_name in particles, sprite_name
    return {"name": name, "components": [
        rect((0, 0)),
        {"type": "ParticleSystem", "duration": 0.1, "looping": False, "playOnAwake": False,
         "startLifetime": 2.0, "startSpeed": 120, "startSpeedMax": 260, "startSize": 36, "startSizeMax": 48,
         "startColor": "#FFFFFFFF", "endColor": "#FFFFFFFF", "maxParticles": 10, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 10}], "sprite": "Particle/" + sprite_name, "angle": 180,
         "sortingOrder": 500},
        {"type": "ParMove"}]}


def main():
    burger_pictures()
    write(os.path.join(EFFECT, "P_GetReward_Coin.tresol"), reward_particle("P_GetReward_Coin", "P_Coin"))
    write(os.path.join(EFFECT, "P_GetReward_Diamond.tresol"), reward_particle("P_GetReward_Diamond", "P_Diamond"))


if __name__ == "__main__":
    main()
