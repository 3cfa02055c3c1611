#!/usr/bin/env python3
"""Writes the reference levels the benchmarks play (bench/levels/*.xml).

They are fixed inputs so that a figure can be compared over time: regenerate them only when the
level format changes, and say so next to the figures."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def param(tag, name, value=0, color=100, text=""):
    return f'<{tag} name="{name}" value="{value}" coord="(0, 0)" color="{color}">{text}</{tag}>'


def level(number, name, size, colors, moves, star3, pieces=None):
    """`pieces` maps a cell to extra <c> elements (blocks and modifiers) of that slot."""
    pieces = pieces or {}
    w, h = size
    star1, star2 = star3 // 3, star3 * 2 // 3
    out = [f'<level type="SwapRule" bonus="BombsBonus" number="{number}" deep="0" '
           f'deepHeight="12" color="{colors}" size="({w}, {h})" star1="{star1}" '
           f'star2="{star2}" star3="{star3}" moves="{moves}" path="Bench" physic="">',
           '  <parameters>', '    ' + param("param", "name", text=name), '  </parameters>',
           '  <goals>', '    <goal type="StarsGoal"/>', '  </goals>', '  <extensions>',
           '  </extensions>', '  <slots>']
    for y in range(h):
        for x in range(w):
            out.append(f'    <slot position="({x}, {y})">')
            out.append('      <c name="SimpleChip" type="0">')
            out.append('        ' + param("p", "color"))
            out.append('      </c>')
            out.extend('      ' + c for c in pieces.get((x, y), []))
            if y == h - 1:
                out.append('      <c name="Generator" type="2"/>')
            out.append('    </slot>')
    out += ['  </slots>', '  <bigObjects/>', '</level>']
    return "\n".join(out) + "\n"


def blocks_9x9():
    """Ice along the bottom, two rows of dirt, glass and four teleports between rows 4 and 3."""
    def c(name, type_, *params):
        inner = "".join(params)
        return f'<c name="{name}" type="{type_}">{inner}</c>'
    def p(name, value=0, coord="(0, 0)"):
        return f'<p name="{name}" value="{value}" coord="{coord}" color="100"></p>'
    pieces = {}
    for x in range(9):
        pieces.setdefault((x, 0), []).append(c("Ice", 1))
        for y in (1, 2):
            pieces.setdefault((x, y), []).append(c("Dirt", 2, p("layer", 1 + (x + y) % 2)))
        pieces.setdefault((x, 6), []).append(c("Glass", 2, p("layer", 2)))
    for x in (1, 3, 5, 7):
        pieces.setdefault((x, 4), []).append(c("Teleport", 2, p("target", 0, f"({8 - x}, 3)")))
    return pieces


LEVELS = {
    # Board building: the largest board the format allows.
    "build_12x12.xml": level(901, "Build 12x12", (12, 12), 6, 30, 3000),
    # A waiting board, the move search and a greedy play: a typical 25-move level.
    "play_9x9.xml": level(902, "Play 9x9", (9, 9), 5, 25, 300),
    # Cascades on a full board: moves and score that never end the level.
    "cascade_12x12.xml": level(903, "Cascade 12x12", (12, 12), 6, 100000, 2000000000),
    # A waiting board with sleeping blocks and modifiers: ice, dirt, glass and teleports.
    "blocks_9x9.xml": level(905, "Blocks 9x9", (9, 9), 5, 25, 300, blocks_9x9()),
    # Random play: 20 moves per game and a score the moves cannot reach.
    "random_8x8.xml": level(904, "Random 8x8", (8, 8), 6, 20, 2000000000),
    # The same with few colours, where every swap sets off long cascades.
    "random_8x8_4.xml": level(906, "Random 8x8, 4 colours", (8, 8), 4, 20, 2000000000),
    "random_12x12_4.xml": level(907, "Random 12x12, 4 colours", (12, 12), 4, 20, 2000000000),
}

if __name__ == "__main__":
    for file, text in LEVELS.items():
        with open(os.path.join(HERE, file), "w", encoding="utf-8") as f:
            f.write(text)
