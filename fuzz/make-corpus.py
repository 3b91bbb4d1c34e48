#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets from the shipped assets.

Usage: fuzz/make-corpus.py   (rewrites fuzz/corpus/<Target>/ from assets/)
A handful of files per target: real rows, dictionaries and templates are the shapes the
mutations should start from.
"""
import pathlib
import shutil
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = ROOT / "assets" / "Assets" / "Game"
OUT = ROOT / "fuzz" / "corpus"

# Same order as the row classes in DataRowFuzz.cpp: the first byte picks one.
ROW_CLASSES = ["Acheive", "Burger", "BurgerPrefab", "Challenge", "ChallengeItem", "ChallengeTask", "Coin",
               "Customer", "CustomerUpgrade", "Diamond", "Earning", "Entity", "IAP", "Map", "Materail", "Music",
               "Param", "Parts", "PlayerLevel", "PriceUpgrade", "Scene", "Sound", "SpeedUpgrade",
               "SuperBurgerLevel", "Task", "Treasure", "UIForm", "VipLevel"]
LANGUAGES = ["English", "ChineseSimplified", "ChineseTraditional", "French", "German", "Japanese",
             "PortugueseBrazil"]


def fresh(name):
    d = OUT / name
    shutil.rmtree(d, ignore_errors=True)
    d.mkdir(parents=True)
    return d


def data_rows():
    d = fresh("DataRow")
    for index, table in enumerate(ROW_CLASSES):
        lines = (GAME / "DataTables" / f"{table}.txt").read_bytes().splitlines(keepends=True)
        # Comments and the first two rows: enough to know every column's shape.
        head = [l for l in lines if l.startswith(b"#")][:2] + [l for l in lines if not l.startswith(b"#")][:2]
        (d / f"{table}.txt").write_bytes(bytes([index]) + b"".join(head))


def big_integers():
    d = fresh("BigInteger")
    samples = ["0", "  42 ", "12.99", "-17", "", "2147483647", "2147483648", "-2147483648",
               "999999", "1234999", "1" + "0" * 44, "1" + "0" * 45, "98765432109876543210987654321"]
    # Amounts as the tables hold them.
    for line in (GAME / "DataTables" / "PlayerLevel.txt").read_text(encoding="utf-8").splitlines()[2:4]:
        samples += [c for c in line.split("\t") if c.isdigit()][:2]
    for i, s in enumerate(samples):
        (d / f"seed{i:02}").write_text(s, encoding="utf-8")


def dictionaries():
    d = fresh("Dictionary")
    for index, language in enumerate(LANGUAGES[:3]):
        text = (GAME / "Localization" / language / "Dictionaries" / "Default.xml").read_bytes()
        lines = text.splitlines(keepends=True)
        # The head of the file, closed again: small, and still a dictionary.
        small = b"".join(lines[:12]) + b"  </Dictionary>\n</Dictionaries>\n"
        (d / f"{language}.xml").write_bytes(bytes([index]) + small)
    (d / "two-languages.xml").write_bytes(bytes([0]) + (
        '<Dictionaries><Dictionary Language="French"><String Key="A" Value="a-fr"/></Dictionary>'
        '<Dictionary Language="English"><String Key="A" Value="a\\nb"/><Other/></Dictionary></Dictionaries>')
        .encode())
    (d / "duplicate.xml").write_bytes(bytes([0]) + (
        '<Dictionaries><Dictionary Language="English"><String Key="A" Value="1"/>'
        '<String Key="A" Value="2"/></Dictionary></Dictionaries>').encode())


def templates():
    d = fresh("Template")
    for scene in sorted((GAME / "Scenes").glob("*.vanta")):
        (d / scene.name).write_bytes(b"\x01" + scene.read_bytes())
    for entity in sorted(GAME.rglob("*.tresol"))[:4]:
        (d / entity.name).write_bytes(b"\x00" + entity.read_bytes())
    # Numbers past what the fields hold, which once got through.
    (d / "Extremes.tresol").write_bytes(b"\x00" + (
        '{"position": [1e300, 0, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 18446744073709551615}]}')
        .encode())
    (d / "Particles.tresol").write_bytes(b"\x00" + (
        '{"components": [{"type": "ParticleSystem", "looping": true, "duration": 1e-30, "rateOverTime": 1e30,'
        ' "maxParticles": 5, "bursts": [{"time": 0, "count": 3}]}]}').encode())
    (d / "Plate.tresol").write_bytes(b"\x00" + (
        '{"name": "Plate", "active": true, "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],'
        ' "components": [{"type": "SpriteRenderer", "sprite": "Burger/plate_1", "sortingOrder": 5},'
        ' {"type": "TweenAnimation", "id": "Shadow_In", "tween": "Fade", "endValue": 1, "duration": 0.3},'
        ' {"type": "ParticleSystem", "duration": 1, "maxParticles": 8, "rateOverTime": 4}],'
        ' "children": [{"name": "Top", "position": [0, 0.3, 0],'
        ' "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Text", "text": "x"}]}]}')
        .encode())


def store_sequences():
    d = fresh("Store")
    # op, key selector, payload: set int / float / string, delete, read, reopen.
    seqs = {
        "set-read": bytes([0, 0]) + struct.pack(">i", 123) + bytes([4, 0]),
        "types": bytes([0, 1]) + struct.pack(">i", -5) + bytes([1, 1]) + struct.pack(">f", 2.5) + bytes([6, 1]),
        "reopen": bytes([2, 2, 7]) + b"English" + bytes([8, 3, 2, 6, 8]),
        "raw-key": bytes([2, 205]) + b"a\x00'b\"" + bytes([3]) + b"xyz" + bytes([8, 7, 205]) + b"a\x00'b\"",
    }
    for name, data in seqs.items():
        (d / name).write_bytes(data)


def achievements():
    d = fresh("Achievement")
    for i, text in enumerate(['{"id":1,"level":0,"val":"0"}', '{"id":12,"level":3,"val":"123456789012345678901234567890"}',
                              '{"id":5,"level":1,"val":42}', '{"id":-1,"level":-1,"val":"-5"}', '{"id":1}',
                              '{"id":18446744073709551615,"level":0,"val":"0"}']):
        (d / f"seed{i}").write_text(text, encoding="utf-8")


def purchases():
    d = fresh("Purchase")
    # First byte: the callback, in the order of the fuzz target's list (0-9; 250 and above:
    # another object), plus ten times the state bits the game is in (1 a screen waits for a
    # video, 2 the bridge has its carrier, 4 the player paused, 8 the offline form is up,
    # 16 a veteran player).
    kinds = {"ready": 0, "completed": 1, "failed-video": 2, "bought": 3, "failed": 4, "restore": 5, "bonus": 6,
             "pause": 7, "resume": 8, "unknown": 9}

    def seed(name, kind, state, text):
        (d / name).write_bytes(bytes([kinds[kind] + 10 * state]) + text.encode())

    # Products as the shop table ships them; a record the way the store writes one.
    rows = (GAME / "DataTables" / "IAP.txt").read_text(encoding="utf-8").splitlines()
    products = [r.split("\t")[2] for r in rows if r and not r.startswith("#")]
    record = ('{{"orderId":"GPA.1234","packageName":"zanthe.app","productId":"{0}",'
              '"purchaseTime":1700000000000,"purchaseState":0,"developerPayload":"","purchaseToken":"tok"}}')
    seed("bought", "bought", 0, record.format(products[0]))
    seed("bought-diamonds", "bought", 16, record.format(products[-1]))
    seed("no-product", "bought", 0, '{"orderId":"x"}')
    # The managers are sold for videos, not in the shop table, but restore like the others.
    for product in products[:3] + ["zanthe.app.manager.1", "zanthe.app.manager.2"]:
        seed(f"restore-{product}", "restore", 0, product)
    seed("failed", "failed", 0, "cancelled")
    seed("reward", "completed", 1, "")
    seed("failed-video", "failed-video", 1, "")
    seed("bonus", "bonus", 16, "3600")
    seed("bonus-form-up", "bonus", 8, "86400")
    seed("pause", "pause", 2, "")
    seed("pause-paused", "pause", 4, "")
    seed("resume", "resume", 4, "")
    seed("ready", "ready", 0, "")
    seed("unknown", "unknown", 0, "x")
    (d / "other-object").write_bytes(bytes([251]) + b"")


if __name__ == "__main__":
    data_rows()
    big_integers()
    dictionaries()
    templates()
    store_sequences()
    achievements()
    purchases()
