#!/usr/bin/env python3
"""Writes the ingredient, flood and deep levels (45-52) into content/Levels/.

Like make_levels.py this only produced the first version of these levels; designers edit the
XML files directly afterwards. Ingredients fall to the exits on the bottom row, where they
leave; flood levels refill from both ends (the water floats chips up to its line); deep
levels are taller than their window ("deepHeight" rows, the window "size" high)."""
from level_writer import with_piece, write_level


def writer_args(generators="top", **kw):
    """The level writer's arguments for an entry of the table: `generators` "top" puts one on
    the top slot of each column, "both" on its bottom slot too (the water refills from there)."""
    if generators == "both":
        w, h = kw["size"]
        rows = kw.get("deep_height") or h
        holes = kw.get("holes", ())
        ends = set()
        for x in range(w):
            column = [y for y in range(rows) if (x, y) not in holes]
            if column:
                ends |= {(x, min(column)), (x, max(column))}
        kw["generators"] = ends
    return dict(kw, short_empty=True)


INGREDIENT = ("Ingredient", 0, [])
EXIT = ("IngredientHolder", 2, [])
WATER = ("Water", 2, [])
BUOY = ("LifeBuoy", 0, [("color", 0)])
ICE = ("Ice", 1, [])
MAKE_INGREDIENTS = [("condition_Ingredient", 1)]

LEVELS = []


def add(**kw):
    LEVELS.append(kw)


def exits_under(w, holes=()):
    table = {}
    for x in range(w):
        column = [y for y in range(20) if (x, y) not in holes]
        with_piece(table, [(x, min(column))], EXIT)
    return table


# Ingredients: the first two stand on the board, more come from the generators.
p45 = exits_under(7)
for c in [(2, 6), (4, 6)]:
    with_piece(p45, [c], INGREDIENT)
add(number=45, size=(7, 7), colors=4, moves=18, stars=(200, 450, 620), name="Nuts",
    goals=[("IngredientsGoal", ("target", 3), ("active", 2))], pieces=p45,
    empty={(2, 6), (4, 6)}, generator_params=MAKE_INGREDIENTS)

p46 = exits_under(8)
for c in [(1, 7), (6, 7)]:
    with_piece(p46, [c], INGREDIENT)
add(number=46, size=(8, 8), colors=5, moves=30, stars=(250, 500, 660), name="Down they go",
    goals=[("IngredientsGoal", ("target", 3), ("active", 2))], pieces=p46,
    empty={(1, 7), (6, 7)}, generator_params=MAKE_INGREDIENTS)

# Flood: life buoys raise the water; the board refills from both ends.
p47 = {}
for c in [(2, 4), (5, 5)]:
    with_piece(p47, [c], BUOY)
add(number=47, size=(8, 8), colors=4, moves=11, stars=(200, 600, 1050), name="Rising tide",
    goals=[("FloodGoal", ("count", 2))], pieces=p47, empty={(2, 4), (5, 5)}, generators="both")

# Ingredients with holes in the board and water at the sides swallowing chips.
holes48 = {(0, 7), (7, 7), (0, 6), (7, 6)}
p48 = exits_under(8, holes48)
for c in [(3, 7), (4, 7)]:
    with_piece(p48, [c], INGREDIENT)
with_piece(p48, [(0, 3), (7, 3)], WATER)
add(number=48, size=(8, 8), colors=5, moves=32, stars=(300, 580, 720), name="Leaky mill",
    goals=[("IngredientsGoal", ("target", 4), ("active", 2))], pieces=p48,
    holes=holes48, empty={(3, 7), (4, 7)}, generator_params=MAKE_INGREDIENTS)

# Deep: clear the ice all the way down a shaft 30 rows deep, seen 9 rows at a time.
p49 = {}
ice49 = [(x, y) for y in (2, 7, 12, 17, 22, 26) for x in range(9) if (x + y) % 3 == 0]
with_piece(p49, ice49, ICE)
add(number=49, size=(9, 9), colors=4, moves=24, stars=(900, 1900, 2800), name="Deep shaft",
    deep_height=30, goals=[("IceGoal",)], pieces=p49)

# Deep flood: the water climbs a tower of 18 rows, the window following it up.
p50 = {}
for c in [(2, 4), (6, 6)]:
    with_piece(p50, [c], BUOY)
add(number=50, size=(8, 8), colors=4, moves=24, stars=(700, 1400, 2000), name="Flooded tower",
    deep_height=18, goals=[("FloodGoal", ("count", 3))], pieces=p50, empty={(2, 4), (6, 6)},
    generators="both")

# Flood on a wider board with water pools.
p51 = {}
for c in [(1, 5), (7, 3)]:
    with_piece(p51, [c], BUOY)
with_piece(p51, [(4, 0), (4, 8)], WATER)
add(number=51, size=(9, 9), colors=5, moves=20, stars=(200, 460, 650), name="Pools",
    goals=[("FloodGoal", ("count", 3))], pieces=p51, empty={(1, 5), (7, 3)}, generators="both")

# Deep ice in a narrower shaft with a pillar, then the dirt at the bottom.
holes52 = {(3, y) for y in range(6, 18)}
p52 = {}
with_piece(p52, [(x, y) for y in (2, 9, 15, 20) for x in range(7) if (x + y) % 2 == 0 and (x, y) not in holes52], ICE)
add(number=52, size=(7, 8), colors=4, moves=46, stars=(350, 650, 850), name="Pillar shaft",
    deep_height=22, goals=[("IceGoal",)], pieces=p52, holes=holes52)

if __name__ == "__main__":
    for kw in LEVELS:
        write_level(writer_args(**kw))
    print(f"wrote {len(LEVELS)} levels")
