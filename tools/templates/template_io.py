"""What the template generators share: where the game's assets are, reading a data table's
rows and an atlas manifest, and writing a template as JSON."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(ROOT, "assets", "Assets", "Game")
ENTITIES = os.path.join(GAME, "Entities")
TABLES = os.path.join(GAME, "DataTables")


def rows(table):
    """The cells of every data line of a table (comments and blank lines skipped)."""
    with open(os.path.join(TABLES, table + ".txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            yield line.rstrip("\n").split("\t")


def atlas(name):
    """The sprites of an atlas manifest: name -> file, size, pivot."""
    with open(os.path.join(GAME, "SpriteAtlas", name + ".spriteatlas"), encoding="utf-8") as f:
        return json.load(f)["sprites"]


def write(path, node):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(node, f, indent=1)
        f.write("\n")
