"""Sprite registry and the atlas manifests it merges into."""

import json
import os

import svgkit

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ATLAS_DIR = os.path.join(REPO, "assets", "Assets", "Game", "SpriteAtlas")

ATLASES = ("Action", "UI", "Burger", "Customer", "CustomerUi", "Scene", "BossUI", "Conveyor", "Particle")


class Registry:
    def __init__(self):
        self.sprites = {}  # (atlas, name) -> (w, h, pivot, svg text)

    def add(self, atlas, name, w, h, body, defs=None, pivot=(0.5, 0.5)):
        if atlas not in ATLASES:
            raise ValueError("unknown atlas %s" % atlas)
        key = (atlas, name)
        if key in self.sprites:
            raise ValueError("sprite drawn twice: %s/%s" % key)
        self.sprites[key] = (int(w), int(h), (float(pivot[0]), float(pivot[1])), svgkit.document(w, h, body, defs))

    def names(self, atlas):
        return sorted(n for a, n in self.sprites if a == atlas)

    def write(self, atlas_dir=ATLAS_DIR):
        """Writes every SVG and merges the entries into the manifests: sprites drawn
        elsewhere (by hand or by other tools) stay as they are."""
        written = {}
        for atlas in ATLASES:
            entries = {n: v for (a, n), v in self.sprites.items() if a == atlas}
            if not entries:
                continue
            os.makedirs(os.path.join(atlas_dir, atlas), exist_ok=True)
            manifest_path = os.path.join(atlas_dir, atlas + ".spriteatlas")
            manifest = {"name": atlas, "sprites": {}}
            if os.path.exists(manifest_path):
                with open(manifest_path, encoding="utf-8") as f:
                    manifest = json.load(f)
                if manifest.get("name", atlas) != atlas:
                    raise ValueError("%s names atlas %r" % (manifest_path, manifest.get("name")))
                manifest["name"] = atlas
                manifest.setdefault("sprites", {})
            for name, (w, h, pivot, text) in sorted(entries.items()):
                rel = "%s/%s.svg" % (atlas, name)
                out = os.path.join(atlas_dir, atlas, name + ".svg")
                with open(out, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
                manifest["sprites"][name] = {"file": rel, "width": w, "height": h,
                                             "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
            with open(manifest_path, "w", encoding="utf-8", newline="\n") as f:
                f.write(format_manifest(manifest))
            written[atlas] = len(entries)
        return written


def format_manifest(manifest):
    """One sprite per line, sorted, so diffs stay readable."""
    lines = ['{', '  "name": %s,' % json.dumps(manifest["name"]), '  "sprites": {']
    items = sorted(manifest["sprites"].items())
    for i, (name, e) in enumerate(items):
        lines.append("    %s: %s%s" % (json.dumps(name), json.dumps(e, separators=(", ", ": ")),
                                        "," if i + 1 < len(items) else ""))
    lines += ["  }", "}"]
    return "\n".join(lines) + "\n"
