#!/usr/bin/env python3
"""Writes the game's 28 data tables, the default configuration, the sprite list and the
localisation key list from the balance formulas below.

    python3 tools/content/gen_tables.py            # write everything, print the summary
    python3 tools/content/gen_tables.py --report   # also print the full balance report
    python3 tools/content/gen_tables.py --check    # fail when the shipped files are stale

The economy is built in two layers:
  * fixed formulas per scene (burger revenue and upgrade cost, the three upgrade ladders),
    all scaled by one factor per scene;
  * values calibrated against a model player (player level targets and rewards, scene
    prices, boss targets, coin packs, offline income), taken from the income the model
    player has at the moment the value matters.
The model player plays actively and greedily: it always buys the cheapest thing it can
afford, except that it saves for the next restaurant as soon as that can be bought. The
same model then replays the finished tables to report the times in docs/balance.md.
Standard library only.
"""

import argparse
import copy
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE_DIR = os.path.join(ROOT, "assets", "Assets", "Game", "DataTables")
CONFIG_DIR = os.path.join(ROOT, "assets", "Assets", "Game", "Configs")
CONTENT_DIR = os.path.join(ROOT, "tools", "content")
BALANCE_DOC = os.path.join(ROOT, "docs", "balance.md")

SCENES = 8
STATIONS = 6
MAX_PLAYER_LEVEL = 200
BURGER_MAX_LEVEL = 50

# ---------------------------------------------------------------------------------------
# Small helpers

def nice(x, digits=2):
    """Rounds a positive amount to `digits` significant digits (whole numbers)."""
    x = float(x)
    if x < 1:
        return 1
    e = int(math.floor(math.log10(x)))
    if e < digits:
        return int(round(x))
    q = 10 ** (e - digits + 1)
    return int(round(x / q)) * q


def fnum(x):
    """Float cell text: shortest form with '.' as the decimal point."""
    s = ("%.4f" % x).rstrip("0").rstrip(".")
    return s if "." in s else s + ".0"


def short(n):
    """Rough short display of a big amount for reports."""
    units = ["", "K", "M", "B", "T"] + ["a" + chr(ord("a") + k) for k in range(26)]
    n = float(n)
    i = 0
    while n >= 1000 and i < len(units) - 1:
        n /= 1000.0
        i += 1
    return ("%.3g" % n) + units[i]


def mmss(seconds):
    seconds = int(round(seconds))
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return "%dh%02dm" % (h, m) if h else "%dm%02ds" % (m, s)


# ---------------------------------------------------------------------------------------
# Named content

SCENE_INFO = [
    # name, top bun id, top bun constant name, card shading, card label
    ("Sunny Diner", 101, "HamburgTop", "#FFB74D", "#E65100"),
    ("Crackle Grill", 201, "CrackHamburgTop", "#FF8A65", "#BF360C"),
    ("Butter Bakery", 301, "ButterHamburgTop", "#FFE082", "#FF8F00"),
    ("Wheat Farmhouse", 401, "WheatHamburgTop", "#DCE775", "#827717"),
    ("Crispy Hut", 501, "CuiPiHamburgTop", "#A1887F", "#4E342E"),
    ("Pudding Palace", 601, "PuddingHamburgTop", "#F48FB1", "#AD1457"),
    ("Farmers Market", 701, "FarmerTop", "#AED581", "#33691E"),
    ("Skyline Tower", 801, "BunTop", "#90CAF9", "#0D47A1"),
]

ADV_TOPS = [90001 + 10 * k for k in range(SCENES)]
BOTTOM_BUN = 100

# Fillings: id -> (constant name, English name, type, burger level, coin price).
# Types: 1 main, 2 auxiliary, 3 flavour. The level is global (a material unlocks at the
# same burger level in every burger), so burgers list their fillings in level order.
FILLINGS = {
    10301: ("Beef", "Beef Patty", 1, 1, 2),
    10101: ("Egg", "Fried Egg", 1, 1, 2),
    10202: ("Sausage", "Sausage", 1, 1, 2),
    10201: ("Bacon", "Bacon", 1, 10, 6),
    10302: ("Ham", "Ham", 1, 10, 6),
    20101: ("Cheese", "Cheese", 2, 15, 8),
    20201: ("Lettuce", "Lettuce", 2, 25, 15),
    20102: ("CheeseA", "Blue Cheese", 2, 25, 15),
    20202: ("Cucumber", "Pickles", 2, 30, 20),
    20301: ("Tomato", "Tomato", 3, 40, 30),
    20302: ("Onion", "Onion Rings", 3, 50, 50),
    20203: ("Mushroom", "Mushrooms", 2, 50, 50),
}
TIER = {}
for _mid, (_c, _n, _t, _lv, _p) in FILLINGS.items():
    TIER.setdefault(_lv, []).append(_mid)
for _lv in TIER:
    TIER[_lv].sort()

# Star ladders by the number of inner ingredients; the last one unlocks at the max level.
LADDER = {3: [1, 25, 50], 4: [1, 15, 30, 50], 5: [1, 10, 25, 40, 50]}
# Inner ingredients per station: 5+4+4+4+3+3 = 23 stars per scene, the map's maximum.
INNER_COUNT = [5, 4, 4, 4, 3, 3]
assert sum(INNER_COUNT) == 23

BURGER_NAMES = [
    ["Sunny Classic", "Diner Double", "Blue Plate Burger", "Jukebox Stack", "Diner Deluxe", "Sunny Supreme"],
    ["Crackle Classic", "Flame Double", "Smokehouse Burger", "Ember Stack", "Grill Master Deluxe", "Inferno Supreme"],
    ["Butter Classic", "Golden Crust Double", "Brioche Burger", "Baker's Stack", "Bakery Deluxe", "Croissant Supreme"],
    ["Farmhouse Classic", "Harvest Double", "Barnyard Burger", "Haystack", "Farmhouse Deluxe", "Wheatfield Supreme"],
    ["Crispy Classic", "Crunch Double", "Crackling Burger", "Crunch Stack", "Golden Crunch Deluxe", "Crispy Supreme"],
    ["Pudding Classic", "Sweet Double", "Custard Burger", "Caramel Stack", "Palace Deluxe", "Royal Pudding Supreme"],
    ["Market Classic", "Fresh Double", "Garden Burger", "Grocer's Stack", "Market Deluxe", "Farmers Supreme"],
    ["Skyline Classic", "Skyscraper Double", "Cloud Burger", "Penthouse Stack", "Rooftop Deluxe", "Skyline Supreme"],
]

# Constant entity ids that are not ingredients (asset names under Assets/Game/Entities/).
CONSTANT_ENTITIES = [
    (1, "HorizontalBeltTypeId", "Conveyor/HorizontalBelt"),
    (2, "VerticalBeltTypeId", "Conveyor/VerticalBelt"),
    (3, "GearTypeId", "Conveyor/Gear"),
    (4, "HorizontalLeftTypeId", "Conveyor/HorizontalLeft"),
    (5, "HorizontalRightTypeId", "Conveyor/HorizontalRight"),
    (6, "VerticalTopTypeId", "Conveyor/VerticalTop"),
    (7, "VerticalBottomTypeId", "Conveyor/VerticalBottom"),
    (8, "HorizontalConveyorTypeId", "Conveyor/HorizontalConveyor"),
    (9, "VerticalConveyorTypeId", "Conveyor/VerticalConveyor"),
    (10, "WayPathTypeId", "Path/WayPath"),
    (13, "FlagId", "Flag"),  # shown under Item/
    (14, "BurgerPointId", "Item/BurgerPoint"),
    (15, "Burger_Status", "Item/Burger_Status"),
    (16, "Crazy_Status", "Item/Crazy_Status"),
    (17, "CurrentTarget", "Item/CurrentTarget"),
    (18, "UpgradeCont", "Item/UpgradeCont"),
    (102, "Plate", "Plate"),  # shown under Item/
    (30, "ShortCustomer", "Customer/ShortCustomer"),
    (34, "TallCustomer", "Customer/TallCustomer"),
]


def background_id(scene):
    return 12 if scene == 1 else 20 + scene


# VIP customers: customer row id = entity id; AchieveNum 1..9; ShowFlag = first scene.
VIPS = [
    # id, first scene, English name, speed, burgers per station
    (31, 1, "Chef Critic", 6.0, 3),
    (32, 1, "Movie Star", 6.0, 3),
    (33, 1, "Sports Champ", 6.5, 3),
    (35, 2, "Rock Singer", 6.5, 3),
    (36, 3, "Astronaut", 7.0, 4),
    (37, 4, "Magician", 7.0, 4),
    (38, 5, "Explorer", 7.5, 4),
    (39, 6, "Princess", 7.5, 5),
    (40, 7, "Tycoon", 8.0, 5),
]

BOSSES_PER_SCENE = 4  # three bosses and a final boss
BOSS_NAMES = [
    ["Hungry Hank", "Greedy Gus", "Big Bertha", "The Burger Baron"],
    ["Grill Gary", "Spicy Sue", "Crunchy Carl", "The Grill Master"],
    ["Buttery Bob", "Croissant Claire", "Dough Dan", "The Butter Queen"],
    ["Farmer Fred", "Harvest Hal", "Wheat Wendy", "The Scarecrow King"],
    ["Crispy Chris", "Salty Sam", "Fryer Fay", "The Crisp Emperor"],
    ["Pudding Pip", "Custard Cole", "Jelly Jill", "The Pudding Duchess"],
    ["Market Max", "Veggie Val", "Orchard Olly", "The Market Mogul"],
    ["Sky Sid", "Cloud Cora", "Tower Ted", "The Skyline Titan"],
]

UI_FORMS = [
    # id, enum name, asset name, group, pauses covered forms
    (1, "GameForm", "GameForm", "Main", False),
    (2, "BurgerForm", "BurgerForm", "Popup", False),
    (3, "LevelUpForm", "LevelUpForm", "Popup", False),
    (4, "TipMessageForm", "TipMessageForm", "Tip", False),
    (5, "OfflineEarning", "OfflineEarningForm", "Popup", False),
    (6, "SwitchScene", "SwitchSceneForm", "Popup", True),
    (7, "ShopForm", "ShopForm", "Popup", True),
    (8, "SettingForm", "SettingForm", "Popup", True),
    (9, "ReviewForm", "ReviewForm", "Popup", False),
    (10, "TaskForm", "TaskForm", "Popup", True),
    (11, "AdEarningForm", "AdEarningForm", "Popup", False),
    (12, "LoadingForm", "LoadingForm", "Tip", False),
    (13, "NewGiftForm", "NewGiftForm", "Popup", False),
    (14, "AchievementForm", "AchievementForm", "Popup", True),
    (15, "BossForm", "BossForm", "Popup", False),
    (16, "PauseForm", "PauseForm", "Popup", True),
    (17, "BossShowForm", "BossShowForm", "Popup", False),
    (18, "CollectionForm", "CollectionForm", "Popup", True),
]

SOUNDS = [
    # id, constant, asset, priority, loop, volume, spatial blend, max distance
    (1, "GotDiamond", "GotDiamond", 10, False, 1.0),
    (2, "GotCoin", "GotCoin", 20, False, 0.5),
    (3, "MakingTimeChanged", "MakingTimeChanged", 10, False, 1.0),
    (4, "MaterialUnlock", "MaterialUnlock", 10, False, 1.0),
    (5, "ButtonTap", "ButtonTap", 0, False, 0.8),
    (6, "FormOpen", "FormOpen", 5, False, 0.8),
    (7, "SceneUnlcok", "SceneUnlock", 0, False, 1.0),
    (8, "LevelUp", "LevelUp", 0, False, 1.0),
    (9, "PSCUpgrade", "Upgrade", 5, False, 1.0),
    (10, "WorkStationUnlock", "WorkStationUnlock", 0, False, 1.0),
    (11, "TaskCoin", "TaskCoin", 10, False, 1.0),
]

# ---------------------------------------------------------------------------------------
# Parameters (Param table). Tuned values; see docs/balance.md for what they drive.

PARAMS = [
    ("Advertisement_Burger", "3"),
    ("Advertisement_Interstitial", "90"),
    ("Advertisement_LevelUp", "3"),
    ("Advertisement_Multiple_Add", "1800"),
    ("Advertisement_Multiple_Max", "14400"),
    ("Advertisement_Offline", "3"),
    ("Advertisement_Time_Disppear", "12"),
    ("Advertisement_Time_Interval", "60,90"),
    ("Advertisement_Type", "10,10"),
    ("Advertisement_level", "3"),
    ("Challenge_ColdTime", "300"),
    ("Challenge_CustomeShow", "3,6"),
    ("Conveyer_Spacing", "15.0"),
    ("Conveyer_Speed", "2.5"),
    ("Customer_Movement", "0.1"),
    # A customer every 2.4 s, walking in briskly, and four seats: the first line carries
    # ingredients over half the time, nearly always while the plate before it rises, so a
    # new player sees the whole loop at once. Four seats then bind the sales until the
    # seat step of the customer upgrades.
    ("Defalut_Customer_Frequency", "25.0"),
    ("Defalut_Customer_Number", "4"),
    ("Defalut_Price_GoldenRatio", "0.05"),
    ("Defalut_Price_Multiple", "1.0"),
    ("Defalut_Resource", "20,10"),
    ("Defalut_Speed_Conveyer", "1.0"),
    ("Defalut_Speed_Spacing", "10"),
    ("GoldenBurger", "2"),
    ("Offline_Reward", "120"),
    ("Operation_SpeedUp", "2.0"),
    ("Shop_BuyCoins_Less", "20,30,40"),
    ("Shop_BuyCoins_More", "80,120,160"),
    ("Shop_FreeDiamonds_ColdTime", "10"),
    ("Shop_FreeDiamonds_Quantity", "20"),
    ("Shop_FreeDiamonds_TimePerDay", "5"),
    ("Shop_Manager_Lobby_Multiple", "2"),
    ("Shop_Manager_Night_Multiple", "2"),
    ("Touch_SpeedUp", "3"),
]
GIFT_PARAMS = {25: ("NewPlayerGift_Diamond", "300"), 26: ("NewPlayerGift_DiamondOnly", "500")}
P = dict(PARAMS)

# ---------------------------------------------------------------------------------------
# Level plan: the player level at which each scene can be bought with coins, and the
# levels at which its stations open.

SCENE_LEVEL = [0, 20, 42, 66, 92, 120, 150, 178]
STATION_OFFSET_FIRST = [0, 4, 6, 9, 12, 16]
STATION_OFFSET = [0, 2, 5, 8, 12, 16]


def station_level(scene, index):
    if scene == 1:
        return STATION_OFFSET_FIRST[index]
    return SCENE_LEVEL[scene - 1] + STATION_OFFSET[index]


# Minutes of active play planned per player level (the calibration target; the model
# player gets there sooner because it keeps investing).
def planned_minutes(level):
    early = {1: 0.4, 2: 1.2, 3: 2.5, 4: 3.5, 5: 4.5}
    if level in early:
        return early[level]
    return min(8.0, 4.0 + 0.03 * level)


# ---------------------------------------------------------------------------------------
# Fixed per-scene formulas, all in units of the scene's scale factor K.

STATION_MULT = [1, 2.5, 6, 14, 32, 75]
MAKING_BASE = [1.5, 1.8, 2.1, 2.4, 2.7, 3.0]
MAKING_STEP = [1.0, 0.88, 0.78, 0.7, 0.64]
FEE_POWER = 1.25
PRICE_LEVELS, SPEED_LEVELS, CUSTOMER_LEVELS = 30, 20, 30
PRICE_STAGE, SPEED_STAGE, CUSTOMER_STAGE = 5, 4, 10
COMMON_SEATS = 6


def burger_numbers(scene, index, k):
    m = STATION_MULT[index]
    return {
        "RevenueBase": nice(6 * k * m, 3),
        "RevenueAdd": nice(2 * k * m, 3),
        "FeeBase": nice(8 * k * m, 3),
        "FeeCalculate": 2 if scene == 1 and index == 0 else 0,
    }


def price_ladder(k):
    rows = []
    for lv in range(1, PRICE_LEVELS + 1):
        factor = 1.0 + 0.1 * lv  # x1.1 ... x4.0
        golden = 0.05 + 0.05 * (lv // PRICE_STAGE)  # +5 % per finished stage
        rows.append((lv, nice(120 * k * 1.6 ** (lv - 1), 2), factor, round(min(golden, 0.30), 2)))
    return rows


def speed_ladder(k):
    rows = []
    for lv in range(1, SPEED_LEVELS + 1):
        # x1.05 ... x2.0: at most 5 units/s, so the special-burger rush (5), the VIPs (6-8)
        # and the conveyor power-up (8) stay faster than the upgraded belts.
        factor = round(1.0 + 0.05 * lv, 2)
        spacing = 10 - (lv // SPEED_STAGE)  # 10 ... 5
        rows.append((lv, nice(160 * k * 2.0 ** (lv - 1), 2), factor, spacing))
    return rows


def customer_ladder(k):
    rows = [(0, 0, float(P["Defalut_Customer_Frequency"]), int(P["Defalut_Customer_Number"]))]
    for lv in range(1, CUSTOMER_LEVELS + 1):
        freq = float(P["Defalut_Customer_Frequency"]) + lv  # customers per minute
        # 4 ... 6: the counter has six seats for common customers (the middle one is the VIP's)
        seats = min(COMMON_SEATS, int(P["Defalut_Customer_Number"]) + lv // CUSTOMER_STAGE)
        rows.append((lv, nice(140 * k * 1.6 ** (lv - 1), 2), freq, seats))
    return rows


def stage_percentages(levels, stage):
    """Slider value per upgrade row: progress inside a stage, 0 when a stage completes,
    and 1.0 on the last row."""
    out = {}
    for lv in range(1, levels + 1):
        out[lv] = 1.0 if lv == levels else (lv % stage) / float(stage)
    return out


# ---------------------------------------------------------------------------------------
# Burgers

def burger_fillings(scene, index):
    count = INNER_COUNT[index]
    fills = []
    for pos, lv in enumerate(LADDER[count]):
        options = TIER[lv]
        fills.append(options[(scene + index + pos) % len(options)])
    return fills


def burger_id(scene, index):
    return scene * 1000 + index + 1


def build_burgers(scale):
    burgers = []
    for s in range(1, SCENES + 1):
        top = SCENE_INFO[s - 1][1]
        for i in range(STATIONS):
            fills = burger_fillings(s, i)
            ladder = LADDER[INNER_COUNT[i]]
            times = [round(MAKING_BASE[i] * MAKING_STEP[j], 2) for j in range(len(ladder))]
            nums = burger_numbers(s, i, scale[s])
            fb = nums["FeeBase"]
            burgers.append({
                "Id": burger_id(s, i), "NeedPlayerLevel": station_level(s, i), "SceneId": s,
                "Name": "Burger_Name_%d" % burger_id(s, i),
                "English": BURGER_NAMES[s - 1][i],
                "MaterailIds": [BOTTOM_BUN] + fills + [top], "MaxLevel": BURGER_MAX_LEVEL,
                "TimeRelLevel": ladder, "MakingTime": times, "IsAdvBurger": 0,
                "LevelPhase": [1, 10, 25, 40], "AddValue": [0, 2 * fb, 8 * fb, 40 * fb],
                "RevenueBase": nums["RevenueBase"], "RevenueAdd": nums["RevenueAdd"],
                "FeeBase": fb, "FeePower": FEE_POWER, "FeeCalculate": nums["FeeCalculate"],
                "Fillings": fills,
            })
        # The special burger of the scene: its id is the scene id (the achievements count
        # special burger n by its row id). Only level-1 fillings: it is never upgraded.
        lv1 = TIER[1]
        burgers.append({
            "Id": s, "NeedPlayerLevel": 0, "SceneId": s, "Name": "Burger_Name_%d" % s,
            "English": "%s Super Burger" % SCENE_INFO[s - 1][0].split()[0],
            "MaterailIds": [BOTTOM_BUN, lv1[s % 3], lv1[(s + 1) % 3], lv1[(s + 2) % 3], lv1[s % 3], ADV_TOPS[s - 1]],
            "MaxLevel": 1, "TimeRelLevel": [1], "MakingTime": [1.0], "IsAdvBurger": 1,
            "LevelPhase": [1], "AddValue": [0], "RevenueBase": nice(20 * scale[s] * STATION_MULT[2], 3),
            "RevenueAdd": 0, "FeeBase": 0, "FeePower": 1.0, "FeeCalculate": 0,
            "Fillings": [],
        })
    return burgers


def material_price(mid):
    return FILLINGS[mid][4] if mid in FILLINGS else 0


def material_level(mid):
    return FILLINGS[mid][3] if mid in FILLINGS else 1


def burger_price(b, level):
    total = b["RevenueBase"] + level * b["RevenueAdd"]
    for mid in b["MaterailIds"]:
        if material_price(mid) > 0 and material_level(mid) <= level:
            total += material_price(mid)
    return total


def upgrade_cost(b, level):
    phases = b["LevelPhase"]
    i = 0
    for j, p in enumerate(phases):
        if p <= level:
            i = j
    a = b["AddValue"][i]
    pw = min(int(b["FeePower"] ** level * 100), 2147483647)
    return b["FeeBase"] * pw // 100 + a * (i + 1) + b["FeeCalculate"]


def making_time(b, level):
    i = 0
    for j, lv in enumerate(b["TimeRelLevel"]):
        if lv <= level:
            i = j
    return b["MakingTime"][i]


# ---------------------------------------------------------------------------------------
# The restaurant model: sales per minute from customers, seats, making and conveyors.
# Geometry assumptions (world units) of the level asset, used until it can be measured.
WALK = 4.5                 # mean walk from the screen edge to a seat
RIDE_VERTICAL = 6.0        # station to counter on the vertical conveyor
RIDE_HORIZONTAL = 2.5      # mean ride on a serving conveyor
STATION_OVERHEAD = 0.8     # plate appears, approach, pause, pick and press (s)
EAT_PAUSE = 0.5            # customer reaction before leaving (s)


class SceneState:
    def __init__(self, scene):
        self.scene = scene
        self.price = 0
        self.speed = 0
        self.customer = 0
        self.levels = [1] * STATIONS
        self.unlocked = [True] + [False] * (STATIONS - 1)


def factors(st, tables):
    pf = float(P["Defalut_Price_Multiple"])
    gr = float(P["Defalut_Price_GoldenRatio"])
    sf = float(P["Defalut_Speed_Conveyer"])
    gap = float(P["Defalut_Speed_Spacing"])
    if st.price:
        _, _, pf, gr = tables["price"][st.scene][st.price - 1]
    if st.speed:
        _, _, sf, gap = tables["speed"][st.scene][st.speed - 1]
    _, _, freq, seats = tables["customer"][st.scene][st.customer]
    return pf, gr, sf, gap, freq, seats


def income_per_minute(st, tables, burgers_by_scene):
    pf, gr, sf, gap, freq, seats = factors(st, tables)
    speed = float(P["Conveyer_Speed"]) * sf
    walk_speed = float(P["Customer_Movement"]) * 30.0
    active = [i for i in range(STATIONS) if st.unlocked[i]]
    burgers = burgers_by_scene[st.scene]
    make = {i: making_time(burgers[i], st.levels[i]) + STATION_OVERHEAD for i in active}
    seat_time = WALK / walk_speed + max(make.values()) + (RIDE_VERTICAL + RIDE_HORIZONTAL) / speed + EAT_PAUSE
    customers = min(freq, seats * 60.0 / seat_time)
    per_station = {i: min(customers, 60.0 / make[i]) for i in active}
    plate_cap = 60.0 * speed / (float(P["Conveyer_Spacing"]) * gap / 100.0)
    total = sum(per_station.values())
    if total > plate_cap:
        for i in active:
            per_station[i] *= plate_cap / total
    golden = 1.0 + gr * (float(P["GoldenBurger"]) - 1.0)
    coins = sum(per_station[i] * burger_price(burgers[i], st.levels[i]) for i in active)
    return coins * int(pf * 1000) / 1000.0 * golden, per_station


def first_burger_seconds():
    walk_speed = float(P["Customer_Movement"]) * 30.0
    speed = float(P["Conveyer_Speed"]) * float(P["Defalut_Speed_Conveyer"])
    worst = 0.0
    for seat_x in (3.75, 2.55, 1.35):  # seats seen from the nearer screen edge (x = ±7)
        worst = max(worst, (7.0 - seat_x) / walk_speed + seat_x / speed)
    return worst + 5 / 30.0 + STATION_OVERHEAD + MAKING_BASE[0] + RIDE_VERTICAL / speed


# ---------------------------------------------------------------------------------------
# The model player

class Player:
    def __init__(self):
        self.coins = int(P["Defalut_Resource"].split(",")[0])
        self.score = 0
        self.level = 0
        self.scene = 1
        self.unlocked_scenes = {1}
        self.states = {1: SceneState(1)}
        self.t = 0.0
        self.log = []


def offers(pl, tables, burgers_by_scene, scene_rows):
    """Everything the model player could buy now: (cost, kind, detail)."""
    st = pl.states[pl.scene]
    out = []
    burgers = burgers_by_scene[pl.scene]
    for i in range(STATIONS):
        if st.unlocked[i] and st.levels[i] < BURGER_MAX_LEVEL:
            out.append((upgrade_cost(burgers[i], st.levels[i]), "burger", i))
    for kind, attr, levels in (("price", "price", PRICE_LEVELS), ("speed", "speed", SPEED_LEVELS),
                               ("customer", "customer", CUSTOMER_LEVELS)):
        lv = getattr(st, attr)
        if pl.level >= 1 and lv < levels:
            row = tables[kind][pl.scene][lv if kind != "customer" else lv + 1]
            out.append((row[1], kind, lv + 1))
    nxt = pl.scene + 1
    if nxt <= SCENES and nxt not in pl.unlocked_scenes and scene_rows.get(nxt) and pl.level >= scene_rows[nxt]["Level"]:
        out.append((scene_rows[nxt]["Price"], "scene", nxt))
    return out


def by_scene(burgers):
    out = {}
    for b in burgers:
        if not b["IsAdvBurger"]:
            out.setdefault(b["SceneId"], []).append(b)
    for s in out:
        out[s].sort(key=lambda b: b["Id"])
    return out


def simulate(tables, burgers, scene_rows, level_rows, calibrate=None, horizon=400 * 3600, dt=1.0):
    """Runs the model player. With `calibrate` (a dict) the values that depend on the
    player's income are filled in the first time they are needed."""
    burgers_by_scene = by_scene(burgers)
    pl = Player()
    events = []
    last_step = 0.0
    longest_wait = (0.0, 0.0, "")
    scene_wait = {}
    first_purchase = None
    while pl.t < horizon and pl.level < MAX_PLAYER_LEVEL:
        st = pl.states[pl.scene]
        rate, _ = income_per_minute(st, tables, burgers_by_scene)
        if pl.t < first_burger_seconds():
            rate = 0.0
        earned = rate * dt / 60.0
        pl.coins += earned
        pl.score += earned
        pl.t += dt
        acted = False
        # Level up when the score allows it.
        nxt = pl.level + 1
        if calibrate is not None and nxt not in level_rows:
            calibrate["level"](nxt, pl, rate)
        if nxt in level_rows and pl.score >= level_rows[nxt]["Target"]:
            pl.level = nxt
            pl.score = 0
            pl.coins += level_rows[nxt]["Reward"]
            events.append((pl.t, "level", nxt, rate))
            acted = True
            if calibrate is not None:
                calibrate["at_level"](nxt, pl, rate)
            for i in range(1, STATIONS):
                if not st.unlocked[i] and pl.level >= station_level(pl.scene, i):
                    st.unlocked[i] = True
                    events.append((pl.t, "station", (pl.scene, i), rate))
        # Spend: the cheapest offer first, as long as something is affordable (the player
        # first watches the first burger being made and sold).
        while pl.t >= first_burger_seconds():
            if calibrate is not None:
                calibrate["scene"](pl, rate)
            available = offers(pl, tables, burgers_by_scene, scene_rows)
            # A restaurant that can be bought is saved for: nothing else is bought meanwhile.
            scene_offer = [o for o in available if o[1] == "scene"]
            choice = min(scene_offer or available, default=None)
            if choice is None or choice[0] > pl.coins:
                break
            cost, kind, detail = choice
            pl.coins -= cost
            acted = True
            if first_purchase is None:
                first_purchase = pl.t
            events.append((pl.t, "buy", (kind, detail, st.levels[detail] + 1 if kind == "burger" else detail), rate))
            if kind == "burger":
                st.levels[detail] += 1
            elif kind in ("price", "speed", "customer"):
                setattr(st, kind, detail)
            elif kind == "scene":
                burgers_by_scene = by_scene(burgers)
                pl.unlocked_scenes.add(detail)
                pl.scene = detail
                pl.states[detail] = SceneState(detail)
                st = pl.states[detail]
                for i in range(1, STATIONS):
                    if pl.level >= station_level(detail, i):
                        st.unlocked[i] = True
                events.append((pl.t, "scene", detail, rate))
        if acted:
            wait = pl.t - last_step
            if wait > longest_wait[0]:
                longest_wait = (wait, pl.t, "level %d, scene %d" % (pl.level, pl.scene))
            scene_wait[pl.scene] = max(scene_wait.get(pl.scene, 0.0), wait)
            last_step = pl.t
    return {"events": events, "longest_wait": longest_wait, "scene_wait": scene_wait, "player": pl, "first_purchase": first_purchase,
            "burgers_by_scene": burgers_by_scene}


# ---------------------------------------------------------------------------------------
# Calibration

def calibrate_economy():
    """Finds the scene scale factors and every income-derived value."""
    scale = {1: 1}
    level_rows = {}
    scene_rows = {}
    snapshots = {}  # player level -> (income per minute, scene, state copy)
    scene_states = {}  # scene -> player level -> state copy, while the scene is played
    tables = {"price": {}, "speed": {}, "customer": {}}

    def set_scene_tables(s):
        tables["price"][s] = price_ladder(scale[s])
        tables["speed"][s] = speed_ladder(scale[s])
        tables["customer"][s] = customer_ladder(scale[s])

    set_scene_tables(1)
    # Start with placeholder scales; each scene's factor is fixed when the model player
    # reaches the scene's level, from the income it has then.
    for s in range(2, SCENES + 1):
        scale[s] = None

    burgers_holder = {"list": build_burgers({s: (scale[s] or 1) for s in scale})}

    def on_level(nxt, pl, rate):
        minutes = planned_minutes(nxt)
        target = nice(max(rate, 1.0) * minutes, 2)
        if nxt == 1:
            target = 25
        prev = level_rows.get(nxt - 1, {}).get("Target", 0)
        level_rows[nxt] = {"Target": max(target, prev), "Reward": 0}

    def at_level(lv, pl, rate):
        st = pl.states[pl.scene]
        snapshots[lv] = (rate, pl.scene, copy.deepcopy(st))
        scene_states.setdefault(pl.scene, {})[lv] = copy.deepcopy(st)
        # The reward is a little over half a minute of income: the next upgrade or two.
        level_rows[lv]["Reward"] = nice(max(rate * 0.6, 40), 2)

    def on_scene(pl, rate):
        s = pl.scene + 1
        if s > SCENES or scale[s] is not None or pl.level < SCENE_LEVEL[s - 1]:
            return
        # The next restaurant's open stations at level 1 earn about twice what the player
        # earns now, so the move is a step up from the first minute; its price is about
        # five minutes of the current income.
        scale[s] = 1
        set_scene_tables(s)
        burgers_holder["list"][:] = build_burgers({k: (scale[k] or 1) for k in scale})
        probe = SceneState(s)
        for i in range(1, STATIONS):
            probe.unlocked[i] = pl.level >= station_level(s, i)
        unit, _ = income_per_minute(probe, tables, by_scene(burgers_holder["list"]))
        scale[s] = nice(2.0 * rate / unit, 2)
        set_scene_tables(s)
        burgers_holder["list"][:] = build_burgers({k: (scale[k] or 1) for k in scale})
        scene_rows[s] = {"Level": SCENE_LEVEL[s - 1], "Price": nice(rate * 5.0, 2)}

    cal = {"level": on_level, "at_level": at_level, "scene": on_scene}
    result = simulate(tables, burgers_holder["list"], scene_rows, level_rows, calibrate=cal)
    pl = result["player"]
    # Levels the model did not reach in the horizon (should not happen) continue the ladder.
    for lv in range(1, MAX_PLAYER_LEVEL + 1):
        if lv not in level_rows:
            prev = level_rows[lv - 1]
            level_rows[lv] = {"Target": nice(prev["Target"] * 1.1, 2), "Reward": nice(prev["Reward"] * 1.1, 2)}
        if not level_rows[lv]["Reward"]:
            level_rows[lv]["Reward"] = nice(level_rows[lv - 1]["Reward"] * 1.05, 2) if lv > 1 else 40
    for lv in range(1, MAX_PLAYER_LEVEL + 1):
        if lv not in snapshots:
            snapshots[lv] = snapshots[lv - 1]
    for s in range(2, SCENES + 1):
        if scale[s] is None:
            scale[s] = scale[s - 1] * 1000
            set_scene_tables(s)
        if s not in scene_rows or scene_rows[s]["Price"] is None:
            scene_rows.setdefault(s, {"Level": SCENE_LEVEL[s - 1]})
            scene_rows[s]["Price"] = nice(snapshots[SCENE_LEVEL[s - 1]][0] * 5.0, 2)
    burgers = build_burgers(scale)
    snapshots["scene_states"] = scene_states
    snapshots["end_states"] = result["player"].states
    return scale, tables, burgers, scene_rows, level_rows, snapshots, result


# ---------------------------------------------------------------------------------------
# Table rows

def row(*cells):
    return ["" if c is None else (fnum(c) if isinstance(c, float) else str(c)) for c in cells]


def join(values):
    return ",".join(fnum(v) if isinstance(v, float) else str(v) for v in values)


class Content:
    def __init__(self):
        self.tables = {}
        self.headers = {}
        self.keys = {}      # localisation key -> English
        self.sprites = set()  # (atlas, name)

    def key(self, k, english):
        self.keys.setdefault(k, english)
        return k

    def sprite(self, atlas, name):
        self.sprites.add((atlas, name))
        return name

    def table(self, name, header, rows):
        self.headers[name] = header
        self.tables[name] = rows


def build_content():
    scale, tables, burgers, scene_rows, level_rows, snapshots, calib = calibrate_economy()
    c = Content()
    by_id = {b["Id"]: b for b in burgers}

    # Scene
    rows = []
    for s in range(1, SCENES + 1):
        name, top, _, shade, label = SCENE_INFO[s - 1]
        lvl = scene_rows[s]["Level"] if s > 1 else 0
        price = scene_rows[s]["Price"] if s > 1 else 0
        dlevel = max(1, lvl - 6) if s > 1 else 0
        costs = []
        if s > 1:
            base = 60 + 40 * (s - 1)
            n = lvl - dlevel
            costs = [nice(base * (1.0 - 0.12 * k), 2) for k in range(n)]
        else:
            costs = [0]
        rows.append(row("", s, lvl, price, c.sprite("Burger", "Plate_%d" % s), c.sprite("Burger", "Flag_%d" % s),
                        background_id(s), c.key("Scene_Name_%d" % s, name), dlevel, join(costs),
                        (lvl - 3) if s > 1 else 0, 3 + s if s > 1 else 0, 10 * s,
                        c.sprite("Scene", "Map_Scene_%d" % s), shade, label))
        c.key("Scene_Name_Stage%d" % s, "Stage %d" % s)
    c.table("Scene", ["Id", "Level", "Price", "PlateImage", "FlagImage", "BackgroundId", "Name",
                      "DiamondUnlockLevel", "DiamondUnlockCost", "AdUnlockLevel", "AdUnlockTimes",
                      "BurgerDiamondReward", "BackgroundImage", "ShadingColor", "LabelColor"], rows)

    # Materail
    rows = []
    mat_ids = []
    rows.append(row("", BOTTOM_BUN, 0, c.key("Materail_Name_%d" % BOTTOM_BUN, "Bottom Bun"),
                    c.sprite("Burger", "Mat_HamburgBottom"), 1, 0))
    mat_ids.append((BOTTOM_BUN, "HamburgBottom"))
    for s in range(1, SCENES + 1):
        _, top, const, _, _ = SCENE_INFO[s - 1]
        rows.append(row("", top, 0, c.key("Materail_Name_%d" % top, "%s Bun" % SCENE_INFO[s - 1][0].split()[0]),
                        c.sprite("Burger", "Mat_%s" % const), 1, 0))
        mat_ids.append((top, const))
    for k, top in enumerate(ADV_TOPS):
        const = "AdvHamburgTop%d" % (k + 1)
        rows.append(row("", top, 0, c.key("Materail_Name_%d" % top, "%s Super Bun" % SCENE_INFO[k][0].split()[0]),
                        c.sprite("Burger", "Mat_%s" % const), 1, 0))
        mat_ids.append((top, const))
    for mid in sorted(FILLINGS):
        const, english, typ, lv, price = FILLINGS[mid]
        rows.append(row("", mid, typ, c.key("Materail_Name_%d" % mid, english), c.sprite("Burger", "Mat_%s" % const),
                        lv, price))
        mat_ids.append((mid, const))
    c.table("Materail", ["Id", "Type", "Name", "Image", "Level", "Price"], rows)

    # Entity
    rows = []
    for eid, const, asset in CONSTANT_ENTITIES:
        rows.append(row("", eid, const, asset))
    for s in range(1, SCENES + 1):
        rows.append(row("", background_id(s), "Level of scene %d" % s, "GameBackground_%d" % s))
    for mid, const in mat_ids:
        rows.append(row("", mid, "Ingredient %s" % const, const))
    for vid, _, english, _, _ in VIPS:
        rows.append(row("", vid, "VIP %s" % english, "Customer/VipCustomer_%d" % vid))
    for s in range(1, SCENES + 1):
        for k in range(1, BOSSES_PER_SCENE + 1):
            rows.append(row("", boss_entity(s, k), "Boss %d of scene %d" % (k, s), "Boss_%d_%d" % (s, k)))
    rows.sort(key=lambda r: int(r[1]))
    c.table("Entity", ["Id", "Description", "AssetName"], rows)

    # Burger
    rows = []
    for b in sorted(burgers, key=lambda b: (b["SceneId"], b["IsAdvBurger"], b["Id"])):
        c.key(b["Name"], b["English"])
        rows.append(row("", b["Id"], b["NeedPlayerLevel"], b["SceneId"], b["Name"], join(b["MaterailIds"]),
                        b["MaxLevel"], join(b["TimeRelLevel"]), join([float(t) for t in b["MakingTime"]]),
                        b["IsAdvBurger"], join(b["LevelPhase"]), b["RevenueBase"], b["RevenueAdd"],
                        join(b["AddValue"]), b["FeeBase"], float(b["FeePower"]), b["FeeCalculate"]))
    c.table("Burger", ["Id", "NeedPlayerLevel", "SceneId", "Name", "MaterailIds", "MaxLevel", "TimeRelLevel",
                       "MakingTime", "IsAdvBurger", "LevelPhase", "RevenueBase", "RevenueAdd", "AddValue",
                       "FeeBase", "FeePower", "FeeCalculate"], rows)

    # BurgerPrefab: one look per star of every station burger (the look changes with each
    # new ingredient).
    rows = []
    pid = 1
    prefab_levels = {}
    for b in sorted(burgers, key=lambda b: b["Id"]):
        if b["IsAdvBurger"]:
            continue  # special burgers show "Boss_SuperBurger_{scene}" and are never upgraded
        levels = b["TimeRelLevel"]
        prefab_levels[b["Id"]] = levels
        for star, lv in enumerate(levels, start=1):
            rows.append(row("", pid, b["Id"], lv, "Burger_%d_%d" % (b["Id"], star)))
            pid += 1
    c.table("BurgerPrefab", ["Id", "BurgerId", "Level", "Prefab"], rows)

    # Customer
    rows = [row("", 1, "False", "Customer/Common", 2.0, 1, 1.0, 30, "Eat", "GetPoint", 1, 0)]
    for n, (vid, first, english, speed, count) in enumerate(VIPS, start=1):
        c.key("Vip_Name_%d" % vid, english)
        rows.append(row("", vid, "True", "Customer/VipCustomer_%d" % vid, 0.8, count, speed, vid,
                        "Vip%d_Eat" % vid, "Vip%d_GetPoint" % vid, first, n))
    c.table("Customer", ["Id", "IsVip", "ImagePath", "MakingTime", "BurgerCount", "VipSpeed", "EntityId",
                         "EatAnimation", "GetPtAnimation", "ShowFlag", "AchieveNum"], rows)

    # Param
    rows = []
    pid = 1
    for name, value in PARAMS:
        while pid in GIFT_PARAMS:
            pid += 1
        rows.append(row("", pid, name, value))
        pid += 1
    for gid, (name, value) in sorted(GIFT_PARAMS.items()):
        rows.append(row("", gid, name, value))
    rows.sort(key=lambda r: int(r[1]))
    c.table("Param", ["Id", "Name", "Value"], rows)

    # PlayerLevel
    rows = []
    offline_minutes = int(P["Offline_Reward"])
    for lv in range(1, MAX_PLAYER_LEVEL + 1):
        rate = snapshots[lv][0]
        offline = nice(rate * offline_minutes * 0.25, 2)  # a quarter of active income
        super_burger = nice(max(rate * 0.1, 20), 2)       # six seconds of income per burger
        rows.append(row("", lv, level_rows[lv]["Target"], level_rows[lv]["Reward"], offline, super_burger))
    c.table("PlayerLevel", ["Id", "Target", "Reward", "OfflineReward", "SuperBurger"], rows)

    # Upgrades
    for name, key, levels, stage, cols in (
            ("PriceUpgrade", "price", PRICE_LEVELS, PRICE_STAGE, ["PriceFactor", "GoldenBurger"]),
            ("SpeedUpgrade", "speed", SPEED_LEVELS, SPEED_STAGE, ["ConveyorSpeedFactor", "BurgerSpaceFactor"]),
            ("CustomerUpgrade", "customer", CUSTOMER_LEVELS, CUSTOMER_STAGE, ["IdleCustomerFactor", "CustomerSpace"])):
        pct = stage_percentages(levels, stage)
        rows = []
        for s in range(1, SCENES + 1):
            for lv, price, f1, f2 in tables[key][s]:
                rows.append(row("", s * 1000 + lv, s, lv, price, float(f1), f2 if isinstance(f2, int) else float(f2),
                                float(pct.get(lv, 0.0))))
        c.table(name, ["Id", "SceneId", "Level", "Price"] + cols + ["UpgradePercentage"], rows)

    # UIForm, Sound, Music
    c.table("UIForm", ["Id", "Description", "AssetName", "UIGroupName", "PauseCoveredUIForm"],
            [row("", i, n, a, g, "True" if p else "False") for i, n, a, g, p in UI_FORMS])
    c.table("Sound", ["Id", "Description", "AssetName", "Priority", "Loop", "Volume", "SpatialBlend", "MaxDistance"],
            [row("", i, n, a, pr, "True" if lp else "False", float(v), 0.0, 100.0) for i, n, a, pr, lp, v in SOUNDS])
    c.table("Music", ["Id", "Description", "AssetName"], [row("", 1, "Background music", "BGM_Main")])

    # Parts
    c.table("Parts", ["Id", "PartCategory", "Sex", "SceneId", "Image", "ChangedImage"], build_parts(c))

    # Map
    rows = []
    mid = 1
    for s in range(1, SCENES + 1):
        rows.append(row("", mid, s, 1, c.sprite("UI", "Map_SuperBurger_%d" % s), s))
        mid += 1
        vips = [v for v in VIPS if v[1] == s][:2] if s == 1 else [v for v in VIPS if v[1] == s][:1]
        for v in vips:
            rows.append(row("", mid, s, 2, c.sprite("UI", "Map_Vip_%d" % v[0]), v[0]))
            mid += 1
        final = challenge_id(s, BOSSES_PER_SCENE)
        rows.append(row("", mid, s, 3, c.sprite("UI", "Map_Boss_%d" % s), final))
        mid += 1
    c.table("Map", ["Id", "SceneId", "Type", "Icon", "RefId"], rows)

    build_progression(c, burgers, by_id, prefab_levels, scene_rows, snapshots, tables)
    build_shop(c, snapshots)
    return c, {"scale": scale, "tables": tables, "burgers": burgers, "scene_rows": scene_rows,
               "level_rows": level_rows, "snapshots": snapshots, "calibration": calib}


def boss_entity(scene, k):
    return 2000 + scene * 10 + k


def challenge_id(scene, k):
    return (scene - 1) * BOSSES_PER_SCENE + k


def build_parts(c):
    rows = []
    pid = [1]

    def add(cat, sex, scene, image, changed=""):
        rows.append(row("", pid[0], cat, sex, scene, image, changed))
        pid[0] += 1
        for name in image.split(","):
            c.sprite("Customer", name)
        if changed:
            c.sprite("Customer", changed)

    for k in range(1, 4):
        add(1, 1, 1, "Hair_M%d" % k)
        add(1, 2, 1, "Hair_F%d,Hair_F%d_Back" % (k, k))
    for k in range(1, 4):
        add(2, 0, 1, "Face_%d" % k)
    for k in range(1, 3):
        add(3, 0, 1, "EyeBrow_%d" % k)
    for k in range(1, 4):
        add(4, 0, 1, "Eye_%d" % k, "Eye_%d_Happy" % k)
    for k in range(1, 4):
        add(5, 0, 1, "Mouth_%d" % k, "Mouth_%d_Happy" % k)
    for k in range(1, 3):
        add(6, 0, 1, "Body_Short_%d" % k)
        add(7, 0, 1, "Body_Tall_%d" % k)
    for k in range(1, 4):
        add(8, 1, 1, "Clothes_M%d" % k)
        add(8, 2, 1, "Clothes_F%d" % k)
    for k in range(1, 3):
        add(9, 1, 1, "Trousers_M%d" % k)
        add(9, 2, 1, "Trousers_F%d" % k)
    for k in range(1, 3):
        add(100, 0, 1, "Neckless_%d" % k)
        add(101, 0, 1, "HeadWear_%d" % k)
        add(102, 0, 1, "Glass_%d" % k)
    # Every later restaurant brings new outfits and hats.
    for s in range(2, SCENES + 1):
        add(8, 1, s, "Clothes_M_S%d" % s)
        add(8, 2, s, "Clothes_F_S%d" % s)
        add(101, 0, s, "HeadWear_S%d" % s)
    return rows


# ---------------------------------------------------------------------------------------
# Progression: tasks, achievements, treasures, challenges

def rate_at(snapshots, level):
    level = max(1, min(MAX_PLAYER_LEVEL, level))
    return snapshots[level][0]


def build_progression(c, burgers, by_id, prefab_levels, scene_rows, snapshots, tables):
    # --- Task
    rows = []
    c.key("Task_Desc_Player", "Reach player level {[Int]}")
    c.key("Task_Desc_Burger", "Upgrade {[0:String]} to level {[1:Int]}")
    c.key("Task_Desc_Price", "Raise the price level of {[0:String]} to {[1:Int]}")
    c.key("Task_Desc_Speed", "Raise the speed level of {[0:String]} to {[1:Int]}")
    c.key("Task_Desc_Customer", "Raise the customer level of {[0:String]} to {[1:Int]}")
    c.key("Task_Desc_Vip", "Invite {[Int]} VIP customers")
    c.key("Task_Desc_SuperBurger", "Serve {[Int]} super burger batches")
    # Player level goals: every level early on, then every few levels.
    goals = list(range(2, 11)) + list(range(12, 31, 2)) + list(range(35, MAX_PLAYER_LEVEL + 1, 5))
    for n, g in enumerate(goals, start=1):
        rows.append(row("", 1000 + n, 1, 0, 0, 0, g, "Task_Desc_Player", c.sprite("UI", "Task_Icon_Player"),
                        2, 5 + g // 10 * 2, ""))
    # Upgrade goals per scene: price, speed and customer levels the model player reaches
    # there, in the order they come within reach.
    ends = snapshots["end_states"]
    goals = []
    for s in range(1, SCENES + 1):
        cond = 1 if s == 1 else SCENE_LEVEL[s - 1]
        end = ends.get(s)
        for func, desc, attr, ladder in ((1, "Task_Desc_Price", "price", (3, 8, 14, 20, 25, 30)),
                                         (2, "Task_Desc_Speed", "speed", (2, 5, 9, 13, 17, 20)),
                                         (3, "Task_Desc_Customer", "customer", (3, 8, 14, 20, 25, 30))):
            reach = getattr(end, attr) if end else ladder[1]
            for pos, g in enumerate(ladder):
                if g <= reach:
                    goals.append((cond + pos * 4, s, func, g, desc))
    goals.sort()
    for n, (when, s, func, g, desc) in enumerate(goals, start=1):
        cond = 1 if s == 1 else SCENE_LEVEL[s - 1]
        reward = nice(rate_at(snapshots, when) * 3.0, 2)
        rows.append(row("", 2000 + n, 2, 2, cond, s * 10 + func, g, desc,
                        c.sprite("UI", "Task_Icon_Upgrade_%d" % func), 1, reward, c.sprite("UI", "Task_Scene_%d" % s)))
    # Burger goals: each burger to every star level, in the order they come within reach
    # (a chain offers one task at a time, so one long goal must not hold up the others).
    goals = []
    for s in range(1, SCENES + 1):
        for i in range(STATIONS):
            b = by_id[burger_id(s, i)]
            end = ends.get(s)
            reach = end.levels[i] if end else 10
            for lv in prefab_levels[b["Id"]][1:]:
                if lv <= reach:
                    goals.append((b["NeedPlayerLevel"] + lv * 0.3, s, i, b, lv))
    goals.sort(key=lambda g: g[:3])
    for n, (_, s, i, b, lv) in enumerate(goals, start=1):
        reward = nice(rate_at(snapshots, b["NeedPlayerLevel"] + lv // 6) * 2.0, 2)
        # The row shows the burger's own picture, so no icon.
        rows.append(row("", 3000 + n, 3, 2, max(1, b["NeedPlayerLevel"]), b["Id"], lv, "Task_Desc_Burger",
                        "", 1, reward, ""))
    # Special goals: VIP customers and super burgers in turn, more each round.
    n = 1
    for rnd in range(1, 11):
        for tag, desc in ((1, "Task_Desc_Vip"), (2, "Task_Desc_SuperBurger")):
            rows.append(row("", 4000 + n, 4, 2, int(P["Advertisement_level"]) + 1, tag, rnd, desc,
                            c.sprite("UI", "Task_Icon_Vip" if tag == 1 else "Task_Icon_SuperBurger"), 2, 10 + 5 * rnd, ""))
            n += 1
    c.table("Task", ["Id", "TaskType", "ConditionType", "ConditionValue", "TaskTagType", "TaskTagValue", "TaskDesc",
                     "TaskIcon", "RewardType", "RewardAmount", "SceneIcon"], rows)

    # --- Acheive: ids are group * 100 + position in the group's type list.
    groups = {1: list(range(1, 12)), 2: list(range(12, 20)), 3: list(range(20, 43))}
    coin_targets = []
    total = 1000
    while total < 10 ** 40 and len(coin_targets) < 14:
        coin_targets.append(total)
        total *= 1000
    ladders = {
        1: ("Sell burgers", [100, 1000, 5000, 20000, 100000, 500000]),
        2: ("Sell golden burgers", [20, 200, 1000, 5000, 20000]),
        3: ("Bring burgers to the maximum level", [1, 6, 12, 24, 48]),
        12: ("Earn coins", coin_targets),
        13: ("Collect diamonds", [50, 200, 500, 1500, 5000]),
        14: ("Enjoy x5 income (minutes)", [30, 120, 600]),
        15: ("Enjoy x2 income (minutes)", [30, 120, 600, 2400]),
        16: ("Collect a full offline income", [1, 5, 20, 50]),
        17: ("Play on different days", [2, 7, 14, 30, 60]),
        18: ("Make a purchase", [1]),
        19: ("Get the new player gift", [1]),
        20: ("Speed up the lines by tapping", [50, 300, 1500, 6000]),
        21: ("Finish the tutorial", [14]),
        22: ("Open restaurants", [2, 4, 6, 8]),
        23: ("Open work stations", [6, 12, 24, 48]),
        41: ("Tap the flag on a burger", [5, 50, 200]),
        42: ("Complete every achievement", [1]),
    }
    for n in range(1, SCENES + 1):
        ladders[3 + n] = ("Serve %s super burgers" % SCENE_INFO[n - 1][0], [10, 50, 200])
        ladders[23 + n] = ("Fully upgrade %s" % SCENE_INFO[n - 1][0], [1])
    for n in range(1, 10):
        vip = VIPS[n - 1]
        ladders[31 + n] = ("Serve %s" % vip[2], [3, 15, 50])
    boolean = {18, 19, 42} | set(range(24, 32))
    rows = []
    for g, types in groups.items():
        for pos, t in enumerate(types, start=1):
            desc, targets = ladders[t]
            steps = len(targets)
            trophies = [min(3, 1 + (k * 3) // steps) for k in range(steps)]
            icons = [c.sprite("UI", "Trophy_%d" % tr) for tr in trophies]
            rewards = [10 + 10 * k + 5 * (k * k) for k in range(steps)]
            if t in boolean or t == 21:
                # One-step goals pay by how much play they take.
                rewards = [300 if t == 42 else 100 if 24 <= t <= 31 else 50]
            aid = g * 100 + pos
            key = c.key("Achieve_Desc_%d" % aid, desc)
            theme = achievement_theme(t)
            rows.append(row("", aid, g, pos, join(trophies), join(icons), key,
                            c.sprite("UI", "Achieve_Icon_%s" % theme), c.sprite("UI", "Achieve_Icon_%s_Done" % theme),
                            join(targets), 0 if t in boolean else 1, 2, join(rewards), 0 if t == 18 else 1))
    c.table("Acheive", ["Id", "AchievementType", "AchievementSubType", "TrophyTypes", "TrophyIcons", "AchievementDes",
                        "AchievementIcon", "AchievementCompleteIcon", "AchievementTargets", "AchievementTargetType",
                        "AchievementRewardType", "AchievementRewardCounts", "isEnable"], rows)

    # --- Treasure: diamonds at 7, 15 and 23 stars.
    rows = []
    for s in range(1, SCENES + 1):
        for t, base in ((1, 20), (2, 50), (3, 100)):
            rows.append(row("", s * 10 + t, s, t, 2, base + 10 * (s - 1) * t))
    c.table("Treasure", ["Id", "SceneId", "TreasureType", "RewardType", "RewardValue"], rows)

    # --- ChallengeItem
    items = [
        (1, 1, 15, 10, 30, "Item_Name_1", "Faster Chefs", "Item_Desc_1", "All lines work at tap speed for 15 s"),
        (2, 2, 10, 15, 45, "Item_Name_2", "Golden Touch", "Item_Desc_2", "Every burger is golden for 10 s"),
        (3, 3, 5, 20, 60, "Item_Name_3", "Super Delivery", "Item_Desc_3", "Send 5 super burgers to the boss"),
        (4, 4, 15, 10, 30, "Item_Name_4", "Turbo Belts", "Item_Desc_4", "The serving belts run at top speed for 15 s"),
    ]
    rows = []
    for iid, typ, effect, cost, cd, nk, ne, dk, de in items:
        rows.append(row("", iid, typ, effect, cost, cd, c.key(nk, ne), c.key(dk, de), c.sprite("UI", "Item_Icon_%d" % iid)))
    c.table("ChallengeItem", ["Id", "Type", "Effect", "Cost", "CDTime", "Name", "Desc", "Icon"], rows)

    # --- Challenge and ChallengeTask. Boss k of a scene is planned a few levels after the
    # scene opens; its target is about 60 % of what the unlocked stations can make for it
    # in its time at the planned state.
    rows, trows = [], []
    tid = 1
    for s in range(1, SCENES + 1):
        base = 2 if s == 1 else SCENE_LEVEL[s - 1] + 1
        for k in range(1, BOSSES_PER_SCENE + 1):
            cid = challenge_id(s, k)
            final = k == BOSSES_PER_SCENE
            plan_level = base + [0, 3, 7, 12][k - 1]
            seconds = 150 if final else 90
            target = boss_target(s, plan_level, seconds, burgers, tables, snapshots["scene_states"].get(s, {}))
            rate = rate_at(snapshots, plan_level)
            rewards = "1,%d;2,%d;3,%d" % (nice(rate * (12 if final else 4), 2), (40 if final else 10) + 5 * s,
                                          1 + (k - 1) % 4)
            if final:
                rewards += ";3,%d" % (1 + k % 4)
            name = BOSS_NAMES[s - 1][k - 1]
            rows.append(row("", cid, boss_entity(s, k), "Boss_%d_%d" % (s, k), s, "True" if final else "False", target,
                            3 + k, "8,14" if not final else "6,11", rewards, seconds,
                            c.key("Boss_Name_%d" % cid, name),
                            "Boss_Eat", "Boss_Win", "Boss_Lose", "Boss_Reset"))
            # Tasks use the stations that are open at the planned level; station 0 is always
            # open, so every challenge can seat customers.
            open_stations = [i for i in range(STATIONS) if station_level(s, i) <= plan_level] or [0]
            for i in open_stations:
                trows.append(row("", tid, cid, 1, burger_id(s, i), 2 + (k > 2), 10))
                tid += 1
            for star in (1, 2):
                trows.append(row("", tid, cid, 2, star, 2, 6))
                tid += 1
            trows.append(row("", tid, cid, 3, burger_id(s, 0), 1, 3))
            tid += 1
    c.table("Challenge", ["Id", "PrefabId", "UIPrefab", "SceneId", "FinalBoss", "Target", "SubRoleCount",
                          "SubTargetDuration", "Rewards", "ChallengeTime", "BossName", "EatAnimation", "WinAnimation",
                          "LoseAnimation", "ResetAnimation"], rows)
    c.table("ChallengeTask", ["Id", "BossId", "Type", "SpecialValue", "Target", "Weight"], trows)


def achievement_theme(t):
    """Achievements of one kind share their icon."""
    themes = [((1, 2, 3), "Burger"), (range(4, 12), "SuperBurger"), ((12,), "Coin"), ((13,), "Diamond"),
              ((14, 15), "Boost"), ((16,), "Offline"), ((17,), "Login"), ((18, 19), "Gift"), ((20,), "Tap"),
              ((21,), "Guide"), ((22, 23), "Restaurant"), (range(24, 32), "Upgrade"), (range(32, 41), "Vip"),
              ((41,), "Flag"), ((42,), "All")]
    for types, name in themes:
        if t in types:
            return name
    raise ValueError(t)


def boss_target(scene, plan_level, seconds, burgers, tables, states):
    """About 60 % of the value the open stations can make for a boss in its time (every
    station works for the boss without waiting for customers), at the state the model
    player had in this restaurant at `plan_level` (or the nearest level it played there)."""
    bbs = by_scene(burgers)[scene]
    if states:
        near = min(states, key=lambda lv: (abs(lv - plan_level), lv))
        st = states[near]
    else:
        st = SceneState(scene)
    pf = tables["price"][scene][st.price - 1][2] if st.price else float(P["Defalut_Price_Multiple"])
    per_second = 0.0
    for i in range(STATIONS):
        if st.unlocked[i]:
            lv = st.levels[i]
            per_second += burger_price(bbs[i], lv) / (making_time(bbs[i], lv) + STATION_OVERHEAD)
    return nice(per_second * seconds * 0.6 * pf, 2)


# ---------------------------------------------------------------------------------------
# Shop

def build_shop(c, snapshots):
    rows = []
    for eid, mult, minutes, cost in ((1, 2, 30, 20), (2, 2, 120, 60), (3, 5, 30, 60), (4, 5, 120, 180)):
        rows.append(row("", eid, mult, minutes, cost, c.sprite("UI", "Earning_Icon_%d" % eid)))
    c.table("Earning", ["Id", "Multiple", "Time", "DiamondCost", "Icon"], rows)

    rows = []
    for lv in range(1, MAX_PLAYER_LEVEL + 1):
        rate = snapshots[lv][0]
        rows.append(row("", lv, nice(rate * 15, 2), nice(rate * 60, 2)))
    c.table("Coin", ["Id", "Lower", "Higher"], rows)

    rows = []
    for did, base, free, flag in ((1, 100, 0, 0), (2, 550, 50, 0), (3, 1200, 200, 1), (4, 2600, 600, 1)):
        rows.append(row("", did, c.sprite("UI", "Diamond_Icon_%d" % did), base, free, flag,
                        c.key("Shop_Diamond_Free_%d" % did, "+%d free" % free), 0))
    c.table("Diamond", ["Id", "Icon", "Base", "Free", "Flag", "FreeLabel", "Times"], rows)

    for name, base_q, icon in (("SuperBurgerLevel", int(P["Advertisement_Burger"]), "SuperBurger_Icon"),
                               ("VipLevel", VIPS[0][4], "Vip_Icon")):
        rows = []
        for lv in range(1, 7):
            cost = 0 if lv == 1 else 50 * (lv - 1) * lv // 2 * 2
            rows.append(row("", lv, base_q + (lv - 1), cost, c.sprite("UI", "%s_%d" % (icon, lv))))
        c.table(name, ["Id", "Quantity", "Cost", "Icon"], rows)

    products = [("zanthe.app.freshgift.1", 2.99), ("zanthe.app.freshgift.2", 4.99), ("zanthe.app.freshgift.3", 3.99),
                ("zanthe.app.diamond.1", 0.99), ("zanthe.app.diamond.2", 4.99), ("zanthe.app.diamond.3", 9.99),
                ("zanthe.app.diamond.4", 19.99), ("zanthe.app.manager.1", 6.99), ("zanthe.app.manager.2", 6.99)]
    c.table("IAP", ["Id", "ProductId", "Price"], [row("", i, p, float(v)) for i, (p, v) in enumerate(products, start=1)])


# ---------------------------------------------------------------------------------------
# Writing

TABLE_ORDER = ["Scene", "Entity", "Materail", "Burger", "Customer", "Param", "PlayerLevel", "CustomerUpgrade",
               "PriceUpgrade", "SpeedUpgrade", "UIForm", "BurgerPrefab", "Parts", "Earning", "Coin", "Diamond",
               "VipLevel", "SuperBurgerLevel", "IAP", "Sound", "Music", "Task", "Acheive", "Map", "Treasure",
               "Challenge", "ChallengeTask", "ChallengeItem"]


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def asset_paths(c):
    """Every asset path the tables name, in the path forms of AssetUtility, so the asset
    makers know exactly which templates and sounds to provide."""
    header = c.headers
    idx = {name: {col: i + 1 for i, col in enumerate(header[name])} for name in header}

    def col(table, r, name):
        return r[idx[table][name]]

    out = ["# Assets named by the data tables (path<TAB>what it is)."]
    materials = {int(col("Materail", r, "Id")) for r in c.tables["Materail"]}
    bosses = {int(col("Challenge", r, "PrefabId")) for r in c.tables["Challenge"]}
    for r in c.tables["Entity"]:
        eid, name = int(col("Entity", r, "Id")), col("Entity", r, "AssetName")
        if eid in materials or eid in (13, 102):
            path = "Assets/Game/Entities/Item/%s.tresol" % name
        elif eid in bosses:
            path = "Assets/Game/Entities/Boss/%s.tresol" % name
        else:
            path = "Assets/Game/Entities/%s.tresol" % name
        out.append("%s\tentity %d (%s)" % (path, eid, col("Entity", r, "Description")))
    for r in c.tables["BurgerPrefab"]:
        out.append("Assets/Game/Entities/UIBurger/%s.tresol\tburger picture of %s from level %s" % (
            col("BurgerPrefab", r, "Prefab"), col("BurgerPrefab", r, "BurgerId"), col("BurgerPrefab", r, "Level")))
    for s in range(1, SCENES + 1):
        out.append("Assets/Game/Entities/Item/Boss_SuperBurger_%d.tresol\tsuper burger on a challenge plate (name set by code)" % s)
    for r in c.tables["Challenge"]:
        ui = col("Challenge", r, "UIPrefab")
        out.append("Assets/Game/UI/UIItems/%s.tresol\tboss picture" % ui)
        out.append("Assets/Game/UI/UIItems/%s_Shade.tresol\tboss picture, not yet beaten / final boss shade" % ui)
        if col("Challenge", r, "FinalBoss") == "True":
            out.append("Assets/Game/UI/UIItems/%s_Block.tresol\tfinal boss picture, not yet beaten" % ui)
    for r in c.tables["UIForm"]:
        out.append("Assets/Game/UI/UIForms/%s.tresol\tform %s, group %s" % (
            col("UIForm", r, "AssetName"), col("UIForm", r, "Id"), col("UIForm", r, "UIGroupName")))
    for r in c.tables["Sound"]:
        out.append("Assets/Game/Sounds/%s.mp3\tsound %s" % (col("Sound", r, "AssetName"), col("Sound", r, "Id")))
    for r in c.tables["Music"]:
        out.append("Assets/Game/Musics/%s.mp3\tmusic %s" % (col("Music", r, "AssetName"), col("Music", r, "Id")))
    return out


def write_all(c, table_dir, config_dir, content_dir):
    assert sorted(c.tables) == sorted(TABLE_ORDER), set(TABLE_ORDER) ^ set(c.tables)
    for name in TABLE_ORDER:
        lines = ["# Generated by tools/content/gen_tables.py; edit the script, not this file.",
                 "#\t" + "\t".join(c.headers[name])]
        for r in c.tables[name]:
            lines.append("\t".join(r))
        write_text(os.path.join(table_dir, name + ".txt"), "\n".join(lines) + "\n")
    write_text(os.path.join(config_dir, "DefaultConfig.txt"),
               "# Generated by tools/content/gen_tables.py\n#\tName\tValue\n\tScene.Main\t1\n")
    sprites = ["# Sprites named by the data tables: atlas<TAB>sprite name.",
               "# The code also names these sprites itself (Scene atlas: S_image_one_star ... S_image_five_star;",
               "# UI atlas: U_Icon_Coin_1, U_Icon_Diamond_1)."]
    for atlas, name in sorted(c.sprites):
        sprites.append("%s\t%s" % (atlas, name))
    write_text(os.path.join(content_dir, "sprites.txt"), "\n".join(sprites) + "\n")
    write_text(os.path.join(content_dir, "asset_paths.txt"), "\n".join(asset_paths(c)) + "\n")
    keys = ["# Localisation keys used by the data tables: key<TAB>English text."]
    for k in sorted(c.keys):
        keys.append("%s\t%s" % (k, c.keys[k]))
    write_text(os.path.join(content_dir, "table_keys.txt"), "\n".join(keys) + "\n")


# ---------------------------------------------------------------------------------------
# Balance report

def replay(info):
    """Plays the finished tables again, without calibration."""
    burgers = info["burgers"]
    scene_rows = {s: {"Level": info["scene_rows"][s]["Level"], "Price": info["scene_rows"][s]["Price"]}
                  for s in info["scene_rows"]}
    return simulate(info["tables"], burgers, scene_rows, info["level_rows"])


def report(info):
    res = replay(info)
    ev = res["events"]
    lines = []
    lines.append("| Computed (model player, active play) | Value |")
    lines.append("|---|---|")
    lines.append("| First burger sold | %.1f s |" % first_burger_seconds())
    lines.append("| First purchase | %s |" % mmss(res["first_purchase"] or 0))
    level_time = {e[2]: e[0] for e in ev if e[1] == "level"}
    for lv in (1, 2, 3, 4, 5, 10, 20, 50, 100, 150, 200):
        if lv in level_time:
            lines.append("| Player level %d | %s |" % (lv, mmss(level_time[lv])))
    for e in ev:
        if e[1] == "scene":
            lines.append("| Restaurant %d bought (%s) | %s |" % (e[2], SCENE_INFO[e[2] - 1][0], mmss(e[0])))
    w = res["longest_wait"]
    lines.append("| Longest time without a purchase or level-up | %s (at %s, %s) |" % (mmss(w[0]), mmss(w[1]), w[2]))
    lines.append("")
    lines.append("The first ten minutes of the model player:")
    lines.append("")
    firsts = set()
    lines.append("- %.1f s: the first burger is sold (computed from walk, making and ride)" % first_burger_seconds())
    for t, kind, detail, rate in ev:
        if t > 600:
            break
        if kind == "level":
            lines.append("- %s: player level %d (income %s/min)" % (mmss(t), detail, short(rate)))
        elif kind == "station":
            lines.append("- %s: work station %d opens" % (mmss(t), detail[1] + 1))
        elif kind == "buy":
            what = detail[0]
            if what == "burger":
                key = ("burger", detail[1])
                text = "first upgrade of burger %d" % (detail[1] + 1)
            else:
                key = (what,)
                text = "first %s upgrade" % what
            if key not in firsts:
                firsts.add(key)
                lines.append("- %s: %s" % (mmss(t), text))
    lines.append("")
    lines.append("| Restaurant | Scale | Coin level | Price | Income when bought (/min) | Longest wait there |")
    lines.append("|---|---|---|---|---|---|")
    rate_at_buy = {e[2]: e[3] for e in ev if e[1] == "scene"}
    for s in range(1, SCENES + 1):
        sr = info["scene_rows"].get(s, {"Level": 0, "Price": 0})
        lines.append("| %d %s | %s | %d | %s | %s | %s |" % (
            s, SCENE_INFO[s - 1][0], short(info["scale"][s]), sr["Level"] if s > 1 else 0, short(sr["Price"] or 0),
            short(rate_at_buy.get(s, 0)), mmss(res["scene_wait"].get(s, 0))))
    lines.append("")
    lines.append("| Player level | Target (score) | Reward | Reached after | Income then (/min) |")
    lines.append("|---|---|---|---|---|")
    rate_at_level = {e[2]: e[3] for e in ev if e[1] == "level"}
    for lv in (1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30, 42, 50, 66, 80, 92, 100, 120, 150, 178, 200):
        lr = info["level_rows"][lv]
        lines.append("| %d | %s | %s | %s | %s |" % (lv, short(lr["Target"]), short(lr["Reward"]),
                                                     mmss(level_time.get(lv, 0)), short(rate_at_level.get(lv, 0))))
    return "\n".join(lines), res


def update_balance_doc(text):
    begin, end = "<!-- computed:begin -->", "<!-- computed:end -->"
    if not os.path.exists(BALANCE_DOC):
        return False
    with open(BALANCE_DOC, encoding="utf-8") as f:
        doc = f.read()
    if begin not in doc or end not in doc:
        return False
    head, rest = doc.split(begin, 1)
    _, tail = rest.split(end, 1)
    write_text(BALANCE_DOC, head + begin + "\n" + text + "\n" + end + tail)
    return True


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", help="write into DIR/Assets/Game/... (and DIR for the lists) instead of the "
                                  "repository; check them with TOVARO_CONTENT_ROOT=DIR tests_content")
    ap.add_argument("--report", action="store_true", help="print the balance report")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; fail when the shipped tables differ from what the script makes")
    args = ap.parse_args(argv)
    content, info = build_content()
    if args.check:
        import tempfile
        import filecmp
        with tempfile.TemporaryDirectory() as tmp:
            game = os.path.join(tmp, "Assets", "Game")
            write_all(content, os.path.join(game, "DataTables"), os.path.join(game, "Configs"), tmp)
            def same(made, shipped):
                return os.path.exists(shipped) and filecmp.cmp(made, shipped, shallow=False)
            stale = [n for n in TABLE_ORDER if not same(os.path.join(game, "DataTables", n + ".txt"),
                                                        os.path.join(TABLE_DIR, n + ".txt"))]
            if not same(os.path.join(game, "Configs", "DefaultConfig.txt"), os.path.join(CONFIG_DIR, "DefaultConfig.txt")):
                stale.append("DefaultConfig.txt")
            for extra in ("sprites.txt", "table_keys.txt", "asset_paths.txt"):
                if not same(os.path.join(tmp, extra), os.path.join(CONTENT_DIR, extra)):
                    stale.append(extra)
        if stale:
            print("out of date (run tools/content/gen_tables.py): " + ", ".join(stale))
            return 1
        print("tables up to date")
        return 0
    if args.out:
        game = os.path.join(args.out, "Assets", "Game")
        write_all(content, os.path.join(game, "DataTables"), os.path.join(game, "Configs"), args.out)
    else:
        write_all(content, TABLE_DIR, CONFIG_DIR, CONTENT_DIR)
    text, _ = report(info)
    if not args.out:
        update_balance_doc(text)
    if args.report:
        print(text)
    print("wrote %d tables, %d localisation keys, %d sprites" % (len(content.tables), len(content.keys),
                                                                 len(content.sprites)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
