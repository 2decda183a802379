#!/usr/bin/env python3
"""Every text the client names by key ("@key" in its code) is in the text tables, so no screen, box or
notice shows a key or nothing in place of its text. Keys the code completes itself ("@prefix" + number,
or a prefix ending in "_" handed to a helper) and keys inside comments are left out."""
import json
import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDERS = ["app", "features", "runtime", "ui"]
# Names of button statistics, written like keys but never shown.
NOT_TEXTS = {"class_moment_006", "class_moment_007", "class_moment_008", "class_moment_009"}
# A whole key in quotes, not followed by "+" (a prefix the code completes).
KEY = re.compile(r'"@([A-Za-z][A-Za-z0-9_]*)"(?!\s*\)?\s*\+)')


def table_keys():
    tables = json.loads((ROOT / "res" / "TextTables.json").read_text(encoding="utf-8"))
    return {key for table in tables.values() for key in table}


def without_comments(line):
    at = line.find("//")
    # "//" inside a string (an address) is no comment.
    return line if at < 0 or line[:at].count('"') % 2 else line[:at]


def missing_keys():
    known = table_keys()
    missing = {}
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*.cpp")):
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                for key in KEY.findall(without_comments(line)):
                    if key not in known and key not in NOT_TEXTS and not key.endswith("_"):
                        missing.setdefault(key, f"{path.relative_to(ROOT)}:{number}")
    return missing


class TextKeys(unittest.TestCase):
    def test_every_key_the_code_names_has_a_text(self):
        missing = missing_keys()
        self.assertEqual({}, missing, "keys without a text (first use shown)")


if __name__ == "__main__":
    sys.exit(unittest.main())
