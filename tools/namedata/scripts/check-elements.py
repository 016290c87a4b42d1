#!/usr/bin/env python3
"""Compares the 五行 of the built database with the element our writers
checked against naming references (the 五行 column of
data/characters/meanings/*.tsv), for a person keeping
data/characters/five_elements.tsv up to date after the meanings change.

    tools/namedata/scripts/check-elements.py build/data/namedata.db

Prints the agreement, the pool's element shares, then every listed character
whose element differs (the stems and branches keep theirs by tradition): each
wants a reviewed line in five_elements.tsv, or a word with the writer. Reads
only; the build never runs this.
"""
import collections
import glob
import os
import sqlite3
import sys

STEMS_AND_BRANCHES = set("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.join(os.path.dirname(__file__), "..", "..", "..")
    data = os.path.join(root, "data")
    db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
    element = dict(db.execute("select 汉字, 五行属性 from ND_CNWord"))
    reviewed = {}
    for path in sorted(glob.glob(os.path.join(data, "characters", "meanings", "*.tsv"))):
        with open(path, encoding="utf-8") as f:
            for line in f:
                cols = line.rstrip("\n").split("\t")
                if line.startswith("#") or len(cols) != 7 or cols[0] == "字":
                    continue
                if cols[5] in ("金", "木", "水", "火", "土"):
                    reviewed[cols[0]] = cols[5]
    pool = set()
    for name in ("high_score_male.txt", "high_score_female.txt"):
        with open(os.path.join(data, "lists", name), encoding="utf-8") as f:
            pool |= {c for c in f.read() if c in element}
    agree = [c for c, e in reviewed.items() if element.get(c) == e]
    print(f"agreement: {len(agree)} of {len(reviewed)} listed characters"
          f" ({100 * len(agree) / max(len(reviewed), 1):.1f} %)")
    shares = collections.Counter(element[c] for c in pool)
    print("pool:", ", ".join(f"{e} {100 * n / len(pool):.1f} %" for e, n in shares.most_common()))
    for c, e in reviewed.items():
        if element.get(c) != e and c not in STEMS_AND_BRANCHES:
            print(f"{c}\tbuilt {element.get(c, '(no row)')}\treviewed {e}")


if __name__ == "__main__":
    main()
