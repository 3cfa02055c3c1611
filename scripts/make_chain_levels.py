#!/usr/bin/env python3
"""Writes the chain-rule levels into content/Levels/ from the table below (the same level
shapes as make_levels.py, played by drawing chains). Levels are content: designers edit the
XML files directly; run this only to regenerate this set."""
from level_writer import cells, write_level

LEVELS = []


def add(**kw):
    LEVELS.append(kw)


def locks(layers):
    """`layers` maps a cell to (layers, colour)."""
    return {c: [("LockBlock", 1, [("layer", n), ("color", 0, "(0, 0)", k)])] for c, (n, k) in layers.items()}


def pearls(where, table=None):
    table = table if table is not None else {}
    for c in where:
        table.setdefault(c, []).append(("Pearl", 0, []))
    return table


ring9 = {(3, 3), (4, 3), (5, 3), (3, 5), (4, 5), (5, 5)}

add(number=53, size=(7, 7), colors=4, moves=15, stars=(35, 50, 65), name="Draw a line",
    goals=[("StarsGoal",)])
add(number=54, size=(7, 7), colors=4, moves=14, stars=(45, 90, 140),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 10), ("count_1", 10))])
add(number=55, size=(8, 8), colors=5, moves=16, stars=(45, 90, 140), name="Long lines",
    goals=[("CollectionGoal", ("count", 55))])
add(number=56, size=(8, 8), colors=4, moves=25, stars=(90, 160, 230), name="Chain locks",
    pieces=locks({(x, 0): (1 + x % 2, x % 4) for x in range(8)}), goals=[("LockGoal",)])
add(number=57, size=(8, 8), colors=5, moves=16, stars=(50, 100, 160), name="Pearls",
    empty={(1, 2), (6, 2), (3, 5), (4, 5)}, pieces=pearls([(1, 2), (6, 2), (3, 5), (4, 5)]),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 10), ("count_1", 10))])
add(number=58, size=(9, 9), colors=5, moves=20, stars=(60, 110, 170), holes=ring9,
    goals=[("CollectionGoal", ("count", 65))])
add(number=59, size=(8, 8), colors=4, moves=26, stars=(100, 180, 250), name="Locked middle",
    pieces=locks({(x, 3): (1 + x % 2, x % 4) for x in range(1, 7)}), goals=[("LockGoal",)])
add(number=60, size=(8, 8), colors=5, moves=26, stars=(55, 110, 170), name="Pearl shell",
    empty=set(cells(range(3, 5), range(0, 2))), big=[("Shell", 1, (3, 0))],
    goals=[("PearlGoal", ("count", 3))])
add(number=61, size=(9, 9), colors=5, moves=20, stars=(55, 110, 170), name="Walls and chains",
    walls=[(x, 4, "h") for x in range(2, 7)],
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 8), ("count_1", 8), ("count_2", 8))])
add(number=62, size=(9, 9), colors=5, moves=32, stars=(80, 150, 220), name="Chain finale",
    empty={(2, 6), (6, 6)},
    pieces=pearls([(2, 6), (6, 6)], locks({(x, 0): (1, x % 5) for x in (2, 6)})),
    goals=[("LockGoal",), ("CollectionGoal", ("count", 30))])

if __name__ == "__main__":
    for kw in LEVELS:
        write_level(dict(kw, rule="ChainRule"))
    print(f"wrote {len(LEVELS)} levels")
