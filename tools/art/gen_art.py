#!/usr/bin/env python3
"""Draws every sprite of the game as SVG and merges them into the atlas manifests.

    python3 tools/art/gen_art.py            # write assets/Assets/Game/SpriteAtlas/...
    python3 tools/art/gen_art.py --list     # print atlas<TAB>sprite for everything drawn
    python3 tools/art/gen_art.py --check    # exit 1 when a shipped SVG differs from the script

Standard library only. Entries of the manifests that this script does not draw are kept.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atlas  # noqa: E402
import draw_food  # noqa: E402
import draw_people  # noqa: E402
import draw_scene  # noqa: E402
import draw_ui  # noqa: E402

MODULES = [draw_food, draw_people, draw_scene, draw_ui]


def build():
    reg = atlas.Registry()
    for m in MODULES:
        m.register(reg)
    return reg


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", action="store_true", help="list the sprites instead of writing them")
    ap.add_argument("--out", help="atlas folder to write (default: the game's assets)")
    ap.add_argument("--check", action="store_true", help="report sprites whose shipped file differs")
    args = ap.parse_args(argv)
    reg = build()
    if args.check:
        stale = []
        manifests = {}
        for (a, n), (w, h, pivot, text) in sorted(reg.sprites.items()):
            if a not in manifests:
                mpath = os.path.join(atlas.ATLAS_DIR, a + ".spriteatlas")
                manifests[a] = json.load(open(mpath, encoding="utf-8"))["sprites"] if os.path.exists(mpath) else {}
            entry = {"file": "%s/%s.svg" % (a, n), "width": w, "height": h, "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
            path = os.path.join(atlas.ATLAS_DIR, a, n + ".svg")
            if (manifests[a].get(n) != entry or not os.path.exists(path)
                    or open(path, encoding="utf-8").read() != text):
                stale.append("%s/%s" % (a, n))
        if stale:
            print("out of date (run tools/art/gen_art.py): " + ", ".join(stale[:20]) +
                  (" and %d more" % (len(stale) - 20) if len(stale) > 20 else ""))
            return 1
        print("sprites up to date")
        return 0
    if args.list:
        for a, n in sorted(reg.sprites):
            print("%s\t%s" % (a, n))
        return 0
    written = reg.write(args.out or atlas.ATLAS_DIR)
    print("wrote %d sprites: %s" % (sum(written.values()),
                                    ", ".join("%s %d" % kv for kv in sorted(written.items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
