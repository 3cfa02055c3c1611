#!/usr/bin/env python3
"""Writes the shipped level files into content/Levels/ from the compact table below.

Levels are content: designers edit the XML files directly; this script only produced the first
set so that their shapes and goals stay consistent. Run it again only to regenerate that set."""
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Levels")

def p(name, value=0, color=100, coord="(0, 0)", text=""):
    return f'<{{tag}} name="{name}" value="{value}" coord="{coord}" color="{color}">{text}</{{tag}}>'

def param(tag, name, value=0, color=100, coord="(0, 0)", text=""):
    return f'<{tag} name="{name}" value="{value}" coord="{coord}" color="{color}">{text}</{tag}>'

def level(number, size, colors, moves, stars, goals, holes=(), walls=(), gravity_up=False,
          physic="", path="Main", name="", pieces=None, empty=(), big=(), generators=None,
          generator_params=()):
    """`pieces` maps a cell to extra piece entries (template, type, [(param, value, coord)]);
    `empty` lists cells without a chip (a block that holds none stands there); `big` lists
    (template, type, anchor) multi-slot pieces; `generators` replaces the computed generator
    cells; `generator_params` lists (name, value) settings of every generator (the special chips'
    "probability_NAME")."""
    pieces = pieces or {}
    w, h = size
    lines = []
    lines.append(f'<level type="SwapRule" bonus="BombsBonus" number="{number}" deep="0" deepHeight="12" '
                 f'color="{colors}" size="({w}, {h})" star1="{stars[0]}" star2="{stars[1]}" '
                 f'star3="{stars[2]}" moves="{moves}" path="{path}" physic="{physic}">')
    lines.append('  <parameters>')
    if name:
        lines.append('    ' + param("param", "name", text=name))
    lines.append('  </parameters>')
    lines.append('  <goals>')
    for g in goals:
        kind, params = g[0], g[1:]
        if not params:
            lines.append(f'    <goal type="{kind}"/>')
        else:
            lines.append(f'    <goal type="{kind}">')
            for (n, v) in params:
                lines.append('      ' + param("param", n, v))
            lines.append('    </goal>')
    lines.append('  </goals>')
    lines.append('  <extensions>')
    if walls:
        lines.append('    <exten type="Wall">')
        for (x, y, kind) in walls:
            lines.append(f'      <slot coord="({x}, {y})">')
            lines.append('        ' + param("param", kind, 1))
            lines.append('      </slot>')
        lines.append('    </exten>')
    if gravity_up:
        lines.append('    <exten type="AntiGravitation">')
        for y in range(h):
            for x in range(w):
                if (x, y) in holes:
                    continue
                lines.append(f'      <slot coord="({x}, {y})">')
                lines.append('        ' + param("param", "Top", 1))
                lines.append('      </slot>')
        lines.append('    </exten>')
    lines.append('  </extensions>')
    lines.append('  <slots>')
    gen_row = 0 if gravity_up else h - 1
    for y in range(h):
        for x in range(w):
            if (x, y) in holes:
                continue
            lines.append(f'    <slot position="({x}, {y})">')
            if (x, y) not in empty:
                lines.append('      <c name="SimpleChip" type="0">')
                lines.append('        ' + param("p", "color", 0, 100))
                lines.append('      </c>')
            for (pname, ptype, pparams) in pieces.get((x, y), []):
                lines.append(f'      <c name="{pname}" type="{ptype}">')
                for pp in pparams:
                    n, v = pp[0], pp[1]
                    coord = pp[2] if len(pp) > 2 else "(0, 0)"
                    lines.append('        ' + param("p", n, v, coord=coord, color=pp[3] if len(pp) > 3 else 100))
                lines.append('      </c>')
            # A generator where chips enter: the first slot of each column from the refill side,
            # and the slot under a wall (nothing can fall into it from above).
            column = [yy for yy in range(h) if (x, yy) not in holes]
            top = (min(column) if gravity_up else max(column)) if column else None
            under_wall = not gravity_up and (x, y + 1, "h") in walls
            is_generator = (x, y) in generators if generators is not None else (y == top or under_wall)
            if is_generator and generator_params:
                lines.append('      <c name="Generator" type="2">')
                for (n, v) in generator_params:
                    lines.append('        ' + param("p", n, v))
                lines.append('      </c>')
            elif is_generator:
                lines.append('      <c name="Generator" type="2"/>')
            lines.append('    </slot>')
    lines.append('  </slots>')
    if big:
        lines.append('  <bigObjects>')
        for (bname, btype, (bx, by)) in big:
            lines.append(f'    <bigObject position="({bx}, {by})">')
            lines.append(f'      <c name="{bname}" type="{btype}"/>')
            lines.append('    </bigObject>')
        lines.append('  </bigObjects>')
    else:
        lines.append('  <bigObjects/>')
    lines.append('</level>')
    return "\n".join(lines) + "\n"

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
add(number=2, size=(7, 7), colors=4, moves=12, stars=(80, 165, 230),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 12), ("count_1", 12))])
add(number=3, size=(7, 7), colors=4, moves=11, stars=(55, 95, 135), holes=corners7,
    goals=[("CollectionGoal", ("count", 45))])
add(number=4, size=(8, 8), colors=5, moves=19, stars=(40, 70, 100), goals=[("StarsGoal",)])
add(number=5, size=(8, 8), colors=5, moves=16, stars=(70, 110, 155), holes=diamond8,
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 10), ("count_1", 10), ("count_2", 10))])
add(number=6, size=(8, 8), colors=4, moves=13, stars=(40, 80, 120),
    walls=[(x, 4, "h") for x in range(2, 6)], goals=[("StarsGoal",)], name="Walls")
add(number=7, size=(7, 8), colors=4, moves=10, stars=(95, 175, 245),
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 14), ("count_1", 14)), ("TimerGoal", ("timer", 120))],
    name="Against the clock")
add(number=8, size=(9, 9), colors=5, moves=16, stars=(85, 130, 180), holes=pillar9,
    goals=[("CollectionGoal", ("count", 70))], name="Holes")
add(number=9, size=(8, 8), colors=4, moves=11, stars=(40, 70, 100), gravity_up=True,
    goals=[("StarsGoal",)], name="Rising")
add(number=10, size=(9, 9), colors=5, moves=18, stars=(75, 130, 185), holes=ring9, physic="Realistic",
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 18), ("count_1", 18))], name="Slides")
add(number=11, size=(9, 9), colors=5, moves=17, stars=(50, 90, 130),
    walls=[(4, y, "v") for y in range(0, 9)], goals=[("StarsGoal",)])
add(number=12, size=(9, 9), colors=6, moves=14, stars=(55, 105, 150),
    goals=[("CollectionGoal", ("count", 60))])
add(number=13, size=(8, 9), colors=5, moves=13, stars=(65, 155, 220),
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 15), ("count_1", 15), ("count_2", 15)), ("TimerGoal", ("timer", 150))])
add(number=14, size=(9, 9), colors=6, moves=21, stars=(40, 70, 100), holes=corners7 | {(8, 8), (8, 0), (0, 8)},
    goals=[("StarsGoal",)])
add(number=15, size=(9, 9), colors=5, moves=14, stars=(45, 120, 165), holes=pillar9,
    walls=[(x, 6, "h") for x in range(0, 9)], goals=[("CollectionGoal", ("count", 80))])
add(number=16, size=(9, 9), colors=6, moves=19, stars=(60, 135, 185),
    goals=[("ColorCollectionGoal", ("count", 3), ("count_0", 16), ("count_1", 16), ("count_2", 16))])
add(number=17, size=(9, 9), colors=6, moves=28, stars=(50, 90, 140), holes=ring9,
    goals=[("StarsGoal",), ("CollectionGoal", ("count", 70))])
add(number=18, size=(9, 9), colors=6, moves=24, stars=(70, 130, 180), gravity_up=True, holes=pillar9,
    goals=[("ColorCollectionGoal", ("count", 2), ("count_0", 20), ("count_1", 20))], name="Finale")

# ---- blocks and modifiers, one at a time and then together

def cells(xs, ys):
    return [(x, y) for x in xs for y in ys]

def with_piece(table, where, entry):
    for c in where:
        table.setdefault(c, []).append(entry)
    return table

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

add(number=27, size=(7, 7), colors=4, moves=15, stars=(130, 280, 420), name="Thin ice",
    pieces=ice(cells(range(1, 6), range(0, 2))), goals=[("IceGoal",)])
add(number=28, size=(8, 8), colors=5, moves=37, stars=(300, 480, 600), physic="Realistic",
    pieces=ice(cells(range(0, 8), [0]) + cells(range(2, 6), [1])), goals=[("IceGoal",)],
    name="Frozen floor")
add(number=29, size=(8, 8), colors=5, moves=26, stars=(150, 320, 400), name="Sandwiches",
    empty=set(cells(range(1, 7), [0])),
    pieces=layered("Sandwich", 1, {c: (2 if 3 <= c[0] <= 4 else 1) for c in cells(range(1, 7), [0])}),
    goals=[("SandwichGoal",)])
add(number=30, size=(8, 8), colors=4, moves=15, stars=(320, 560, 730), name="Locks",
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
add(number=33, size=(8, 8), colors=5, moves=25, stars=(170, 330, 400), name="Dirt",
    pieces=layered("Dirt", 2, {c: (2 if 3 <= c[0] <= 4 and c[1] == 0 else 1) for c in cells(range(1, 7), range(0, 2))}),
    goals=[("DirtGoal",)])
add(number=34, size=(8, 8), colors=5, moves=22, stars=(150, 320, 400), name="Gummy bears",
    pieces=layered("Dirt", 2, {c: 1 for c in cells(range(1, 3), range(0, 3)) + cells(range(5, 7), range(0, 3))}),
    big=[("GummyBear", 2, (1, 0)), ("GummyBear", 2, (5, 0))], goals=[("GummyBearGoal",)])
add(number=35, size=(8, 9), colors=5, moves=14, stars=(110, 190, 250), name="Teleports",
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
add(number=42, size=(8, 8), colors=5, moves=21, stars=(150, 280, 380), name="Lava",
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

if __name__ == "__main__":
    # With level numbers given, only those files are written.
    only = {int(a) for a in sys.argv[1:]}
    os.makedirs(OUT, exist_ok=True)
    for kw in LEVELS:
        if only and kw["number"] not in only:
            continue
        text = level(**kw)
        with open(os.path.join(OUT, f"level_{kw['number']:02d}.xml"), "w") as f:
            f.write(text)
    print(f"wrote {len(only) if only else len(LEVELS)} levels")
