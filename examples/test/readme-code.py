#!/usr/bin/env python3
"""Checks that each code block of the README marked '<!-- example: FILE -->' is FILE as it
stands, so the code a user copies from the README is the code that the tests build and run.
Usage: readme-code.py SOURCE_DIR"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
readme = (root / "README.md").read_text(encoding="utf-8")
marked = re.findall(r"<!-- example: (\S+) -->\n```[a-z]*\n(.*?)\n```", readme, re.S)
if not marked:
    sys.exit("FAIL: the README marks no example")
failures = 0
for name, code in marked:
    want = (root / name).read_text(encoding="utf-8").rstrip("\n")
    if code != want:
        print(f"FAIL: the README's block for {name} differs from the file")
        failures += 1
print(f"{len(marked) - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
