"""The game's palette. Restyling the art starts here."""

INK = "#5a2e1a"          # outline and dark details
CREAM = "#fff6e5"
WHITE = "#ffffff"
SHADOW = "#000000"

BUN = "#f2a541"
BUN_LIGHT = "#ffd27a"
SESAME = "#fff3c9"
BEEF = "#8a4b2a"
CHEESE = "#ffc93c"
LETTUCE = "#6cc24a"
TOMATO = "#e9483b"
EGG_WHITE = "#fffaf0"
EGG_YOLK = "#ffb627"
GOLD = "#ffcc33"
GOLD_DARK = "#d9931a"
DIAMOND = "#4fc3f7"
DIAMOND_DARK = "#1e88e5"
GREEN = "#5cc45c"
YELLOW = "#ffc531"
ORANGE = "#ff9a2e"
RED = "#ef5350"
BLUE = "#42a5f5"
PURPLE = "#ab6fe0"
GREY = "#a9a9a9"
PANEL = "#fff1d6"
PANEL_EDGE = "#c98a4b"
WOOD = "#c98a4b"
WOOD_DARK = "#8d5a2b"
METAL = "#8e99a4"
METAL_DARK = "#5d6670"

SKIN = ["#ffd9b8", "#f5c29a", "#d9a072", "#a86f47"]
HAIR = ["#3b2618", "#7a4a25", "#e0b354", "#c0502a", "#2b2b38"]

# One theme per restaurant (scene id 1..8): wall, floor, accent, trim and the chef's colours.
SCENES = {
    1: dict(name="Sunny Diner", wall="#ffe0a8", wall2="#ffcf80", floor="#d98c4a", accent="#e65100", trim="#ffb74d",
            sky="#9fdcff", chef_hat="#ffffff", apron="#ef5350", plate="#ffffff", flag="#ef5350", emblem="sun"),
    2: dict(name="Crackle Grill", wall="#ffc8b0", wall2="#ffab8a", floor="#8d4a32", accent="#bf360c", trim="#ff8a65",
            sky="#ffb38a", chef_hat="#ffffff", apron="#3e2723", plate="#ffe9e0", flag="#bf360c", emblem="flame"),
    3: dict(name="Butter Bakery", wall="#fff3c4", wall2="#ffe58f", floor="#c9954f", accent="#ff8f00", trim="#ffe082",
            sky="#bfe8ff", chef_hat="#fff8e1", apron="#ffb300", plate="#fffdf2", flag="#ff8f00", emblem="croissant"),
    4: dict(name="Wheat Farmhouse", wall="#f0f4c3", wall2="#dce775", floor="#9c7a3c", accent="#827717", trim="#dce775",
            sky="#b3e5fc", chef_hat="#f9fbe7", apron="#827717", plate="#fbfce9", flag="#827717", emblem="wheat"),
    5: dict(name="Crispy Hut", wall="#d7ccc8", wall2="#bcaaa4", floor="#6d4c41", accent="#4e342e", trim="#a1887f",
            sky="#ffcc80", chef_hat="#efebe9", apron="#6d4c41", plate="#f5f0ee", flag="#4e342e", emblem="drumstick"),
    6: dict(name="Pudding Palace", wall="#fde1ec", wall2="#f8bbd0", floor="#c2618b", accent="#ad1457", trim="#f48fb1",
            sky="#e1bee7", chef_hat="#fff0f6", apron="#ec407a", plate="#fff5fa", flag="#ad1457", emblem="pudding"),
    7: dict(name="Farmers Market", wall="#e6f4d7", wall2="#c5e1a5", floor="#7c9a4a", accent="#33691e", trim="#aed581",
            sky="#b2ebf2", chef_hat="#f1f8e9", apron="#558b2f", plate="#f7fcf0", flag="#33691e", emblem="carrot"),
    8: dict(name="Skyline Tower", wall="#dcefff", wall2="#b3dcfb", floor="#4f6f9a", accent="#0d47a1", trim="#90caf9",
            sky="#5c6bc0", chef_hat="#ffffff", apron="#1565c0", plate="#f2f8ff", flag="#0d47a1", emblem="tower"),
}

SCENE_IDS = tuple(sorted(SCENES))
