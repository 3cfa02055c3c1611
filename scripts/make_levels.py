#!/usr/bin/env python3
"""Writes the shipped level files into content/Levels/ from the compact table below.

Levels are content: designers edit the XML files directly; this script only produced the first
set so that their shapes and goals stay consistent. Run it again only to regenerate that set."""
import os
import sys

from level_writer import cells, with_piece, write_level
from tutorials import TUTORIALS

def rect_holes(cells):
    return set(cells)

LEVELS = []
def add(**kw):
    LEVELS.append(kw)

corners7 = {(0, 0), (6, 0), (0, 6), (6, 6)}
middle_hole = {(3, 3), (3, 4), (4, 3), (4, 4)}
diamond8 = {(0, 0), (1, 0), (0, 1), (7, 0), (6, 0), (7, 1), (0, 7), (1, 7), (0, 6), (7, 7), (6, 7), (7, 6)}
pillar9 = {(4, 2), (4, 3), (4, 4)}
ring9 = {(3, 3), (4, 3), (5, 3), (3, 5), (4, 5), (5, 5)}

add(number=1, size=(6, 6), colors=4, moves=15, stars=(30, 50, 70), goals=[("StarsGoal",)], name="First steps")
add(number=2, name="Colour hunt", size=(7, 7), colors=4, moves=12, stars=(50, 165, 230),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 12), ("count_1", 12))])
add(number=3, name="Cut corners", size=(7, 7), colors=4, moves=11, stars=(55, 95, 135), holes=corners7,
    goals=[("CollectionGoal", ("count", 45))])
add(number=4, name="Wider field", size=(8, 8), colors=5, moves=19, stars=(40, 70, 100), goals=[("StarsGoal",)])
add(number=5, name="Diamond", size=(8, 8), colors=5, moves=16, stars=(70, 110, 155), holes=diamond8,
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 10), ("count_1", 10), ("count_2", 10))])
add(number=6, size=(8, 8), colors=4, moves=13, stars=(40, 80, 120),
    walls=[(x, 4, "h") for x in range(2, 6)], goals=[("StarsGoal",)], name="Walls")
add(number=7, size=(7, 8), colors=4, moves=10, stars=(60, 175, 245),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 14), ("count_1", 14)), ("TimerGoal", ("timer", 120))],
    name="Against the clock")
add(number=8, size=(9, 9), colors=5, moves=16, stars=(85, 130, 180), holes=pillar9,
    goals=[("CollectionGoal", ("count", 70))], name="Holes")
add(number=9, size=(8, 8), colors=4, moves=11, stars=(40, 70, 100), gravity_up=True,
    goals=[("StarsGoal",)], name="Rising")
add(number=10, size=(9, 9), colors=5, moves=18, stars=(75, 130, 185), holes=ring9, physic="Realistic",
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 18), ("count_1", 18))], name="Slides")
add(number=11, name="Nine by nine", size=(9, 9), colors=5, moves=17, stars=(50, 90, 130),
    walls=[(4, y, "v") for y in range(0, 9)], goals=[("StarsGoal",)])
add(number=12, name="Six colours", size=(9, 9), colors=6, moves=14, stars=(55, 105, 150),
    goals=[("CollectionGoal", ("count", 60))])
add(number=13, name="Race the clock", size=(8, 9), colors=5, moves=13, stars=(65, 155, 220),
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 15), ("count_1", 15), ("count_2", 15)), ("TimerGoal", ("timer", 150))])
add(number=14, name="Chipped corners", size=(9, 9), colors=6, moves=21, stars=(40, 70, 100), holes=corners7 | {(8, 8), (8, 0), (0, 8)},
    goals=[("StarsGoal",)])
add(number=15, name="Pillar", size=(9, 9), colors=5, moves=14, stars=(45, 120, 165), holes=pillar9,
    walls=[(x, 6, "h") for x in range(0, 9)], goals=[("CollectionGoal", ("count", 80))])
add(number=16, name="Rainbow", size=(9, 9), colors=6, moves=19, stars=(60, 135, 185),
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 16), ("count_1", 16), ("count_2", 16))])
add(number=17, name="The ring", size=(9, 9), colors=6, moves=28, stars=(50, 90, 140), holes=ring9,
    goals=[("StarsGoal",), ("CollectionGoal", ("count", 70))])
add(number=18, size=(9, 9), colors=6, moves=24, stars=(70, 130, 180), gravity_up=True, holes=pillar9,
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 20), ("count_1", 20))], name="Finale")

# ---- blocks and modifiers, one at a time and then together

def ice(where, table=None):
    return with_piece(table if table is not None else {}, where, ("Ice", 1, []))

def layered(name, ptype, layers, table=None):
    table = table if table is not None else {}
    for c, n in layers.items():
        with_piece(table, [c], (name, ptype, [("layer", n)]))
    return table

def teleports(pairs, table=None):
    table = table if table is not None else {}
    for (src, dst) in pairs:
        with_piece(table, [src], ("Teleport", 2, [("target", 0, f"({dst[0]}, {dst[1]})")]))
    return table

def top_generators(w, h, extra=()):
    return {(x, h - 1) for x in range(w)} | set(extra)

add(number=27, size=(7, 7), colors=4, moves=15, stars=(90, 280, 420), name="Thin ice",
    pieces=ice(cells(range(1, 6), range(0, 2))), goals=[("IceGoal",)])
add(number=28, size=(8, 8), colors=5, moves=37, stars=(180, 480, 600), physic="Realistic",
    pieces=ice(cells(range(0, 8), [0]) + cells(range(2, 6), [1])), goals=[("IceGoal",)],
    name="Frozen floor")
add(number=29, size=(8, 8), colors=5, moves=26, stars=(150, 320, 400), name="Sandwiches",
    empty=set(cells(range(1, 7), [0])),
    pieces=layered("Sandwich", 1, {c: (2 if 3 <= c[0] <= 4 else 1) for c in cells(range(1, 7), [0])}),
    goals=[("SandwichGoal",)])
add(number=30, size=(8, 8), colors=4, moves=15, stars=(220, 560, 730), name="Locks",
    pieces={(x, 0): [("LockBlock", 1, [("layer", 1 + x // 4), ("color", 0, "(0, 0)", x % 4)])]
            for x in range(8)},
    goals=[("LockGoal",)])
add(number=31, size=(8, 8), colors=5, moves=13, stars=(60, 140, 170), physic="Realistic",
    name="Stone walls", empty={(0, 3), (1, 3), (6, 3), (7, 3)},
    pieces=with_piece({}, [(0, 3), (1, 3), (6, 3), (7, 3)], ("UndeadBlocker", 1, [])),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 14), ("count_1", 14))])
add(number=32, size=(8, 8), colors=5, moves=23, stars=(200, 340, 430), name="Glass",
    pieces=layered("Glass", 2, {c: 1 + (c[0] + c[1]) % 2 for c in cells(range(1, 7), range(1, 3))}),
    goals=[("GlassGoal",)])
add(number=33, size=(8, 8), colors=5, moves=25, stars=(110, 330, 400), name="Dirt",
    pieces=layered("Dirt", 2, {c: (2 if 3 <= c[0] <= 4 and c[1] == 0 else 1) for c in cells(range(1, 7), range(0, 2))}),
    goals=[("DirtGoal",)])
add(number=34, size=(8, 8), colors=5, moves=22, stars=(150, 320, 400), name="Gummy bears",
    pieces=layered("Dirt", 2, {c: 1 for c in cells(range(1, 3), range(0, 3)) + cells(range(5, 7), range(0, 3))}),
    big=[("GummyBear", 2, (1, 0)), ("GummyBear", 2, (5, 0))], goals=[("GummyBearGoal",)])
add(number=35, size=(8, 9), colors=5, moves=14, stars=(70, 190, 250), name="Teleports",
    walls=[(x, 4, "h") for x in range(8)], generators=top_generators(8, 9),
    pieces=teleports([((x, 4), (7 - x, 3)) for x in range(8)]),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 16), ("count_1", 16))])
add(number=36, size=(8, 8), colors=5, moves=22, stars=(100, 240, 330), name="Shells",
    empty=set(cells(range(3, 5), range(0, 2))), big=[("Shell", 1, (3, 0))],
    goals=[("PearlGoal", ("count", 5))])
add(number=37, size=(8, 8), colors=5, moves=37, stars=(260, 450, 600), name="Ice and dirt",
    pieces=layered("Dirt", 2, {c: 1 for c in cells(range(1, 7), [2])}, ice(cells(range(0, 8), [0]))),
    goals=[("IceGoal",), ("DirtGoal",)])
add(number=38, size=(9, 9), colors=5, moves=39, stars=(200, 380, 450), name="Buried treasure",
    walls=[(x, 5, "h") for x in range(9)], generators=top_generators(9, 9),
    pieces=teleports([((x, 5), (x, 4)) for x in (1, 3, 5, 7)],
                     layered("Glass", 2, {c: 1 for c in cells(range(2, 7), [6])},
                             layered("Dirt", 2, {c: 1 for c in cells(range(2, 4), range(0, 3)) + cells(range(5, 7), range(0, 3))}))),
    big=[("GummyBear", 2, (2, 0)), ("GummyBear", 2, (5, 0))],
    goals=[("GummyBearGoal",), ("GlassGoal",)])

# ---- special chips: dynamite, stones, lava and life buoys

def dynamite(counts, table=None):
    """Dynamites of random colour with the given countdowns, by cell."""
    table = table if table is not None else {}
    for c, n in counts.items():
        with_piece(table, [c], ("Dynamite", 0, [("color", 0), ("layer", n)]))
    return table

def stones(where, name="Stone", table=None):
    """Colourless chips (stones or lava); they say so, so colour generation leaves them out."""
    return with_piece(table if table is not None else {}, where, (name, 0, [("color", 0, "(0, 0)", 101)]))

def buoys(where, table=None):
    return with_piece(table if table is not None else {}, where, ("LifeBuoy", 0, [("color", 0)]))

fuse = {(1, 6): 11, (6, 6): 11, (3, 4): 14, (4, 4): 14}
add(number=39, size=(8, 8), colors=5, moves=17, stars=(70, 150, 220), name="Short fuse",
    empty=set(fuse), pieces=dynamite(fuse), goals=[("DynamiteGoal",)])
rocks40 = cells(range(1, 7), [0]) + cells([0, 7], [1]) + cells(range(2, 6), [2])
add(number=40, size=(8, 8), colors=5, moves=18, stars=(120, 220, 300), name="Stones",
    empty=set(rocks40), pieces=stones(rocks40), goals=[("StoneGoal",)])
add(number=41, size=(8, 8), colors=5, moves=17, stars=(90, 170, 230), name="Rockfall",
    generator_params=[("probability_Stone", 0.08), ("probability_Dynamite", 0.02)],
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 18), ("count_1", 18))])
lava42 = [(0, 0), (7, 0), (3, 3), (4, 3)]
add(number=42, size=(8, 8), colors=5, moves=21, stars=(90, 280, 380), name="Lava",
    empty=set(lava42), pieces=stones(lava42, "Lava"), goals=[("LavaGoal",)])
buoys43 = [(2, 5), (5, 5), (2, 2), (5, 2)]
add(number=43, size=(8, 8), colors=5, moves=18, stars=(120, 230, 320), name="Life buoys",
    empty=set(buoys43), pieces=buoys(buoys43), generator_params=[("probability_LifeBuoy", 0.06)],
    goals=[("LifeBuoyGoal", ("count", 10))])
fuse44 = {(1, 7): 13, (7, 7): 15}
lava44 = [(4, 4)]
rocks44 = cells(range(2, 7), [1])
add(number=44, size=(9, 9), colors=5, moves=24, stars=(120, 240, 340), name="Powder keg",
    empty=set(fuse44) | set(lava44) | set(rocks44),
    pieces=dynamite(fuse44, stones(lava44, "Lava", stones(rocks44))),
    generator_params=[("probability_Stone", 0.03)],
    goals=[("DynamiteGoal",), ("LavaGoal",)])

# ---- the campaign after the new families: what came before, combined

def bombs(where, table=None):
    """`where` maps a cell to a bomb template; the bomb stands in place of the cell's chip."""
    table = table if table is not None else {}
    for c, name in where.items():
        with_piece(table, [c], (name, 0, [("color", 0)]))
    return table

def locks(where, layers=1, table=None):
    table = table if table is not None else {}
    for i, c in enumerate(where):
        with_piece(table, [c], ("LockBlock", 1, [("layer", layers), ("color", 0, "(0, 0)", i % 4)]))
    return table

def blockers(where, table=None):
    return with_piece(table if table is not None else {}, where, ("UndeadBlocker", 1, []))

def sandwiches(layers, table=None):
    return layered("Sandwich", 1, layers, table)

def colour_goal(*counts):
    return ("ColorCollectionGoal", ("count", len(counts)), *[(f"count_{i}", n) for i, n in enumerate(counts)])

def campaign(number, name, size, colors, goals, moves=20, stars=(100, 200, 300), **kw):
    """A campaign level: its moves and stars come from the tuning table when it has them."""
    t = TUNING.get(str(number), {})
    add(number=number, name=name, size=size, colors=colors, goals=goals,
        moves=t.get("moves", moves), stars=tuple(t.get("stars", stars)), **kw)

import json
_tuning_file = os.path.join(os.path.dirname(__file__), "level_tuning.json")
TUNING = json.load(open(_tuning_file)) if os.path.exists(_tuning_file) else {}

def campaign_levels():
    W = range
    campaign(77, "Old friends", (8, 8), 5, [("GlassGoal",), colour_goal(12, 12)],
             pieces=layered("Glass", 2, {c: 1 for c in cells(W(1, 7), [0])}))
    campaign(78, "Locked glass", (8, 8), 5, [("LockGoal",), ("GlassGoal",)],
             pieces=locks(cells(W(1, 7), [2]), 1, layered("Glass", 2, {c: 1 for c in cells(W(0, 8), [0])})))
    bomb_cells = {(1, 4): "SquareBomb", (6, 4): "SquareBomb", (3, 6): "LineBombH"}
    campaign(79, "Bomb garden", (8, 8), 5, [("SandwichGoal",)], empty=set(cells(W(1, 7), [0])) | set(bomb_cells),
             pieces=bombs(bomb_cells, sandwiches({c: 1 for c in cells(W(1, 7), [0])})))
    campaign(80, "Glass maze", (9, 9), 5, [("GlassGoal",)], walls=[(x, 5, "h") for x in (0, 1, 2, 6, 7, 8)],
             pieces=layered("Glass", 2, {c: 1 + (c[0] + c[1]) % 3 for c in cells(W(1, 8), W(0, 4))}))
    campaign(81, "Breather", (7, 7), 4, [("CollectionGoal", ("count", 50))], holes=corners7)
    campaign(82, "Teleport glass", (8, 9), 5, [("GlassGoal",)], walls=[(x, 4, "h") for x in range(8)],
             generators=top_generators(8, 9),
             pieces=teleports([((x, 4), (x, 3)) for x in range(8)], layered("Glass", 2, {c: 1 for c in cells(W(1, 7), W(0, 2))})))
    campaign(83, "Shell game", (8, 8), 5, [("PearlGoal", ("count", 6))],
             empty=set(cells(W(1, 3), W(0, 2))) | set(cells(W(5, 7), W(0, 2))),
             big=[("Shell", 1, (1, 0)), ("Shell", 1, (5, 0))])
    campaign(84, "Dirty locks", (8, 8), 5, [("DirtGoal",), ("LockGoal",)],
             pieces=locks(cells([0, 7], W(3, 6)), 1, layered("Dirt", 2, {c: 1 for c in cells(W(2, 6), W(0, 2))})))
    campaign(85, "Stone garden", (8, 8), 5, [colour_goal(16, 16)], physic="Realistic",
             empty={(2, 2), (5, 2), (2, 5), (5, 5)}, pieces=blockers([(2, 2), (5, 2), (2, 5), (5, 5)]))
    campaign(86, "Rising glass", (8, 8), 5, [("GlassGoal",)], gravity_up=True,
             pieces=layered("Glass", 2, {c: 1 for c in cells(W(1, 7), W(6, 8))}))
    campaign(87, "Bear hug", (8, 8), 5, [("GummyBearGoal",), ("IceGoal",)],
             pieces=layered("Dirt", 2, {c: 1 for c in cells(W(3, 5), W(0, 3))}, ice(cells(W(0, 8), [4]))),
             big=[("GummyBear", 2, (3, 0))])
    campaign(88, "Sliding sandwiches", (8, 8), 5, [("SandwichGoal",)], physic="Realistic",
             empty=set(cells(W(0, 8), [1])), pieces=sandwiches({c: 1 + (c[0] % 2) for c in cells(W(0, 8), [1])}))
    campaign(89, "Timed locks", (8, 8), 4, [("LockGoal",), ("TimerGoal", ("timer", 150))],
             pieces=locks(cells(W(0, 8), [1]) + cells(W(2, 6), [5]), 1))
    campaign(90, "Fortress", (9, 9), 5, [("LockGoal",), ("GlassGoal",)],
             empty={(0, 4), (1, 4), (7, 4), (8, 4)}, pieces=blockers([(0, 4), (1, 4), (7, 4), (8, 4)],
             locks(cells(W(3, 6), [4]), 2, layered("Glass", 2, {c: 2 for c in cells(W(2, 7), W(0, 2))}))))
    campaign(91, "Rockets away", (8, 8), 5, [("CollectionGoal", ("count", 80))],
             empty={(1, 1), (6, 1), (3, 5)}, pieces=bombs({(1, 1): "Rocket", (6, 1): "Rocket", (3, 5): "ColorBomb"}))
    campaign(92, "Holes and dirt", (9, 9), 5, [("DirtGoal",)], holes=ring9,
             pieces=layered("Dirt", 2, {c: 1 for c in cells(W(0, 9), [0]) + cells([0, 8], W(1, 4))}))
    campaign(93, "Twin shells", (9, 9), 5, [("PearlGoal", ("count", 8))],
             empty=set(cells(W(1, 3), W(3, 5))) | set(cells(W(6, 8), W(3, 5))),
             big=[("Shell", 1, (1, 3)), ("Shell", 1, (6, 3))])
    campaign(94, "Dirt road", (9, 9), 5, [("DirtGoal",)],
             pieces=layered("Dirt", 2, {c: 1 + (c[0] == 4) for c in cells(W(0, 9), [2]) + cells([4], W(3, 7))}))
    campaign(95, "Crossroads", (9, 9), 5, [colour_goal(16, 16, 16)], holes={(4, 4)},
             walls=[(x, 5, "h") for x in (0, 1, 7, 8)],
             empty={(2, 2), (6, 6)}, pieces=bombs({(2, 2): "SquareBomb", (6, 6): "LineBombV"}))
    campaign(96, "Deep freeze", (8, 8), 5, [("IceGoal",)], physic="Realistic",
             pieces=ice(cells(W(1, 7), [0])))
    campaign(97, "Glass bears", (8, 8), 5, [("GummyBearGoal",), ("GlassGoal",)],
             pieces=layered("Glass", 2, {c: 1 for c in cells(W(0, 8), [4])},
                            layered("Dirt", 2, {c: 1 for c in cells(W(1, 3), W(0, 3)) + cells(W(5, 7), W(0, 3))})),
             big=[("GummyBear", 2, (1, 0)), ("GummyBear", 2, (5, 0))])
    campaign(98, "Clockwork", (8, 9), 6, [colour_goal(14, 14, 14), ("TimerGoal", ("timer", 160))])
    campaign(99, "Lock step", (8, 8), 5, [("LockGoal",)],
             pieces=locks(cells(W(0, 8), [0]) + cells(W(0, 8), [3]), 2))
    campaign(100, "Centennial", (9, 9), 5, [("IceGoal",), ("DirtGoal",), ("LockGoal",)],
             pieces=locks(cells(W(0, 9), [6]), 1, layered("Dirt", 2, {c: 1 for c in cells(W(2, 7), [3])},
                                                         ice(cells(W(2, 7), [0])))))
    campaign(101, "Party", (8, 8), 5, [("StarsGoal",)], empty={(2, 3), (5, 3), (3, 6)},
             pieces=bombs({(2, 3): "ColorBomb", (5, 3): "Rocket", (3, 6): "SquareBomb"}))
    campaign(102, "Teleport dirt", (8, 9), 5, [("DirtGoal",)], walls=[(x, 4, "h") for x in range(8)],
             generators=top_generators(8, 9),
             pieces=teleports([((x, 4), (7 - x, 3)) for x in range(8)], layered("Dirt", 2, {c: 1 for c in cells(W(1, 7), W(0, 2))})))
    campaign(103, "Sandwich stack", (8, 8), 5, [("SandwichGoal",)], empty=set(cells(W(2, 6), W(0, 2))),
             pieces=sandwiches({c: 2 for c in cells(W(2, 6), W(0, 2))}))
    campaign(104, "Upside locks", (8, 8), 5, [("LockGoal",)], gravity_up=True,
             pieces=locks(cells(W(0, 8), [7]) + cells(W(3, 5), [4]), 1))
    campaign(105, "Frozen shells", (8, 8), 5, [("PearlGoal", ("count", 5)), ("IceGoal",)],
             empty=set(cells(W(3, 5), W(0, 2))), big=[("Shell", 1, (3, 0))], pieces=ice(cells(W(0, 8), [3])))
    campaign(106, "Grand tour", (9, 9), 6, [("DirtGoal",), ("GlassGoal",), colour_goal(14, 14)],
             holes=pillar9, pieces=layered("Glass", 2, {c: 1 for c in cells(W(0, 9), [7])},
                                           layered("Dirt", 2, {c: 1 for c in cells(W(2, 7), [0])})))

def campaign_late_levels():
    W = range
    fuse = {(1, 7): 12, (6, 7): 12}
    campaign(107, "Fuse box", (8, 8), 5, [("DynamiteGoal",), ("GlassGoal",)], empty=set(fuse),
             pieces=dynamite(fuse, layered("Glass", 2, {c: 1 for c in cells(W(1, 7), [0])})))
    lava = [(0, 4), (7, 4)]
    campaign(108, "Lava lamp", (8, 8), 5, [("LavaGoal",), ("LockGoal",)], empty=set(lava),
             pieces=stones(lava, "Lava", locks(cells(W(2, 6), [1]), 1)))
    rocks = cells(W(1, 7), [3])
    campaign(109, "Stone age", (8, 8), 5, [("StoneGoal",), ("SandwichGoal",)],
             empty=set(rocks) | set(cells(W(2, 6), [0])),
             pieces=stones(rocks, "Stone", sandwiches({c: 1 for c in cells(W(2, 6), [0])})))
    fuse = {(2, 8): 14, (6, 8): 14}
    lava = [(4, 4)]
    campaign(110, "Powder room", (9, 9), 5, [("DynamiteGoal",), ("GlassGoal",), ("LavaGoal",)],
             empty=set(fuse) | set(lava),
             pieces=dynamite(fuse, stones(lava, "Lava", layered("Glass", 2, {c: 1 for c in cells(W(1, 8), [0])}))))
    campaign(111, "Chain of glass", (7, 7), 4, [("GlassGoal",)], rule="ChainRule",
             pieces=layered("Glass", 2, {c: 1 for c in cells(W(0, 7), W(0, 2))}))
    campaign(112, "Chain locks", (8, 8), 4, [("LockGoal",)], rule="ChainRule",
             pieces=locks(cells(W(0, 8), [2]), 2))
    campaign(113, "Tap the glass", (8, 8), 4, [("GlassGoal",)], rule="ClickRule",
             pieces=layered("Glass", 2, {c: 1 for c in cells(W(1, 7), W(0, 2))}))
    campaign(114, "Tap and dirt", (8, 8), 4, [("DirtGoal",), colour_goal(20, 20)], rule="ClickRule",
             pieces=layered("Dirt", 2, {c: 1 for c in cells(W(0, 8), [1])}))
    rocks = cells(W(2, 6), [4])
    campaign(115, "Stone chain", (8, 8), 5, [("StoneGoal",)], rule="ChainRule", empty=set(rocks),
             pieces=stones(rocks))
    fuse = {(3, 6): 10, (4, 6): 10}
    campaign(116, "Dynamite chain", (8, 8), 4, [("DynamiteGoal",), ("CollectionGoal", ("count", 60))],
             rule="ChainRule", empty=set(fuse), pieces=dynamite(fuse))
    lava = [(0, 0), (7, 0)]
    campaign(117, "Lava taps", (8, 8), 4, [("LavaGoal",)], rule="ClickRule", empty=set(lava),
             pieces=stones(lava, "Lava"))


def campaign_deep_levels():
    """Ingredients, flood and deep boards, combined with what came before."""
    W = range
    INGREDIENT = ("Ingredient", 0, [])
    EXIT = ("IngredientHolder", 2, [])
    BUOY = ("LifeBuoy", 0, [("color", 0)])
    MAKE_INGREDIENTS = [("condition_Ingredient", 1)]

    def exits(w, table):
        return with_piece(table, [(x, 0) for x in range(w)], EXIT)

    def both_ends(w, h):
        return top_generators(w, h) | {(x, 0) for x in range(w)}

    nuts = [(2, 7), (5, 7)]
    campaign(118, "Glass pantry", (8, 8), 5, [("IngredientsGoal", ("target", 3), ("active", 2)), ("GlassGoal",)],
             empty=set(nuts), generator_params=MAKE_INGREDIENTS,
             pieces=with_piece(exits(8, layered("Glass", 2, {c: 1 for c in cells(W(1, 7), [3])})), nuts, INGREDIENT))
    nuts = [(1, 7), (6, 7)]
    lava = [(0, 3), (7, 3)]
    campaign(119, "Lava mill", (8, 8), 5, [("IngredientsGoal", ("target", 3), ("active", 2)), ("LavaGoal",)],
             empty=set(nuts) | set(lava), generator_params=MAKE_INGREDIENTS,
             pieces=stones(lava, "Lava", with_piece(exits(8, {}), nuts, INGREDIENT)))
    campaign(120, "The deep end", (9, 9), 5, [("IceGoal",), ("LockGoal",)], deep_height=24,
             pieces=locks(cells(W(2, 7), [20]), 1, ice([(x, y) for y in (2, 9, 16) for x in range(9) if (x + y) % 3 == 0])))
    buoys = [(2, 4), (5, 3)]
    campaign(121, "Buoys and bombs", (8, 8), 5, [("FloodGoal", ("count", 2))], empty=set(buoys) | {(3, 6), (4, 1)},
             generators=both_ends(8, 8),
             pieces=bombs({(3, 6): "SquareBomb", (4, 1): "Rocket"}, with_piece({}, buoys, BUOY)))
    campaign(122, "Dirty shaft", (8, 8), 5, [("DirtGoal",)], deep_height=20,
             pieces=layered("Dirt", 2, {c: 1 for c in cells(W(2, 6), [3, 11, 18])}))
    buoys = [(1, 5), (6, 2)]
    campaign(123, "Tide of locks", (8, 8), 5, [("FloodGoal", ("count", 2)), ("LockGoal",)], empty=set(buoys),
             generators=both_ends(8, 8), pieces=locks(cells(W(2, 6), [4]), 1, with_piece({}, buoys, BUOY)))
    campaign(124, "Grand finale", (9, 9), 5, [("IceGoal",), ("GlassGoal",)], deep_height=26,
             pieces=layered("Glass", 2, {c: 1 for c in cells(W(1, 8), [22])},
                            ice([(x, y) for y in (3, 10, 17) for x in range(9) if (x + y) % 2 == 0])))


campaign_levels()
campaign_late_levels()
campaign_deep_levels()

if __name__ == "__main__":
    # With level numbers given, only those files are written.
    only = {int(a) for a in sys.argv[1:]}
    for kw in LEVELS:
        if only and kw["number"] not in only:
            continue
        tutorial = TUTORIALS.get(kw["number"])
        if tutorial:
            kw = dict(kw, dialogue=tutorial["actions"], fixed=tutorial.get("fixed"))
        write_level(kw)
    print(f"wrote {len(only) if only else len(LEVELS)} levels")
