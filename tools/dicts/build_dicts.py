#!/usr/bin/env python3
"""Writes the seven "Default" dictionaries from strings.txt.

    build_dicts.py            check the texts, then write the dictionaries
    build_dicts.py --check    check the texts and that the dictionaries on disk are current
    build_dicts.py --missing  list keys named by keys.txt or the tables that have no texts yet

Every key gets a text in every language, so all dictionaries share one key set (switching the
language forgets the keys of one file and loads another's). Placeholders such as {[Int]} must be
the same in every language, since the code fills them whatever the language.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
STRINGS = os.path.join(HERE, "strings.txt")
CODE_KEYS = os.path.join(HERE, "keys.txt")
TABLE_KEYS = os.path.join(REPO, "tools", "content", "table_keys.txt")
LOCALIZATION = os.path.join(REPO, "assets", "Assets", "Game", "Localization")

# Code used in strings.txt -> language name (dictionary folder and "Language" attribute).
LANGUAGES = {
    "en": "English",
    "zh-Hans": "ChineseSimplified",
    "zh-Hant": "ChineseTraditional",
    "fr": "French",
    "de": "German",
    "ja": "Japanese",
    "pt-BR": "PortugueseBrazil",
}

PLACEHOLDER = re.compile(r"\{\[[^\[\]{}]*\]\}")
# The game unescapes texts like a regular expression would; only line breaks are meant here,
# any other backslash would silently vanish on screen.
BAD_BACKSLASH = re.compile(r"\\(?!n)")
# French puts a space before these signs; a no-break space keeps them on the word's line.
FRENCH_SPACE = re.compile(r" (?=[!?:;%»])|(?<=«) ")


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append(f"{where}: {message}")


def read_strings(path, problems):
    """Returns [(key, {code: text})] in file order."""
    entries, seen = [], {}
    key, texts, key_line = None, None, 0
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            where = f"strings.txt:{number}"
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                key, texts, key_line = line[1:-1], {}, number
                if not key or key != key.strip():
                    problems.add(where, f"bad key '{key}'")
                if key in seen:
                    problems.add(where, f"key '{key}' already defined on line {seen[key]}")
                else:
                    seen[key] = number
                    entries.append((key, texts))
                continue
            code, sep, text = line.partition(": ")
            if not sep or key is None:
                problems.add(where, "expected '[Key]' or 'code: text'")
                continue
            if code not in LANGUAGES:
                problems.add(where, f"unknown language code '{code}'")
            elif code in texts:
                problems.add(where, f"second '{code}' text for '{key}'")
            else:
                texts[code] = text
    return entries


def check_entry(key, texts, problems):
    where = f"[{key}]"
    for code in LANGUAGES:
        if not texts.get(code, "").strip():
            problems.add(where, f"no {code} text")
    english = sorted(PLACEHOLDER.findall(texts.get("en", "")))
    for code, text in texts.items():
        if sorted(PLACEHOLDER.findall(text)) != english:
            problems.add(where, f"{code} placeholders {sorted(PLACEHOLDER.findall(text))} differ from en {english}")
        rest = PLACEHOLDER.sub("", text)
        if "{[" in rest or "]}" in rest:
            problems.add(where, f"{code} has a broken placeholder")
        if BAD_BACKSLASH.search(text):
            problems.add(where, f"{code} has a backslash that is not a line break")
        if "\t" in text or "||" in text:
            problems.add(where, f"{code} holds a tab or '||'")


def read_key_list(path):
    """key<TAB>English[<TAB>...] lines; '#' starts a comment line. Returns {key: English}."""
    keys = {}
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            keys.setdefault(parts[0].strip(), parts[1].strip() if len(parts) > 1 else "")
    return keys


def xml_attr(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def render(language, code, entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Dictionaries>",
             f'  <Dictionary Language="{language}">']
    for key, texts in entries:
        text = texts[code]
        if code == "fr":
            text = FRENCH_SPACE.sub("\u00a0", text)
        lines.append(f'    <String Key="{xml_attr(key)}" Value="{xml_attr(text)}" />')
    lines += ["  </Dictionary>", "</Dictionaries>", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--missing", action="store_true")
    args = parser.parse_args()

    problems = Problems()
    entries = read_strings(STRINGS, problems)
    for key, texts in entries:
        check_entry(key, texts, problems)
    defined = {key for key, _ in entries}

    code_keys = read_key_list(CODE_KEYS) or {}
    table_keys = read_key_list(TABLE_KEYS)
    if table_keys is None:
        print(f"warning: {TABLE_KEYS} not found; table keys not checked", file=sys.stderr)
        table_keys = {}
    english = {key: texts.get("en") for key, texts in entries}
    missing = [(k, v, "keys.txt") for k, v in code_keys.items() if k not in defined]
    missing += [(k, v, "table_keys.txt") for k, v in table_keys.items() if k not in defined]
    if args.missing:
        for key, text, source in missing:
            print(f"{key}\t{text}\t{source}")
        return 0
    for key, text, source in missing:
        problems.add(source, f"key '{key}' has no texts in strings.txt")
    for source, keys in (("keys.txt", code_keys), ("table_keys.txt", table_keys)):
        for key, text in keys.items():
            if key in english and text and english[key] != text:
                print(f"warning: [{key}] en '{english[key]}' differs from {source}'s '{text}'",
                      file=sys.stderr)

    if problems.items:
        print("\n".join(problems.items), file=sys.stderr)
        return 1

    stale = []
    for code, language in LANGUAGES.items():
        path = os.path.join(LOCALIZATION, language, "Dictionaries", "Default.xml")
        content = render(language, code, entries)
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                current = f.read()
        if current == content:
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        print(f"wrote {os.path.relpath(path, REPO)}")
    if stale:
        print("out of date (run build_dicts.py):\n  " + "\n  ".join(stale), file=sys.stderr)
        return 1
    print(f"{len(entries)} keys in {len(LANGUAGES)} languages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
