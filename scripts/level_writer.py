"""The level file writer the level scripts share: one level's XML from its compact description,
and the small helpers that build those descriptions."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Levels")


def param(tag, name, value=0, color=100, coord="(0, 0)", text=""):
    return f'<{tag} name="{name}" value="{value}" coord="{coord}" color="{color}">{text}</{tag}>'


def cells(xs, ys):
    return [(x, y) for x in xs for y in ys]


def with_piece(table, where, entry):
    """Adds the piece entry to every cell of `where` in `table` (cell -> entries)."""
    for c in where:
        table.setdefault(c, []).append(entry)
    return table


def dialogue_lines(actions):
    """The Dialogue extension holding a tutorial's action elements."""
    lines = ['    <exten type="Dialogue">',
             '      <level name="actions" value="0" coord="(0, 0)" color="100"><![CDATA[<actions>']
    lines += ['        ' + a for a in actions]
    lines += ['      </actions>]]></level>', '    </exten>']
    return lines


def flag_slot(x, y, name):
    """An extension's slot entry that sets the flag `name` on the slot at (x, y)."""
    return [f'      <slot coord="({x}, {y})">', '        ' + param("param", name, 1), '      </slot>']


def level(number, size, colors, moves, stars, goals, holes=(), walls=(), gravity_up=False,
          physic="", path="Main", name="", pieces=None, empty=(), big=(), generators=None,
          generator_params=(), rule="SwapRule", bonus="BombsBonus", fixed=None, dialogue=None,
          deep_height=None, short_empty=False):
    """`pieces` maps a cell to extra piece entries (template, type, [(param, value, coord)]);
    `empty` lists cells without a chip (a block that holds none stands there); `big` lists
    (template, type, anchor) multi-slot pieces; `generators` replaces the computed generator
    cells; `generator_params` lists (name, value) settings of every generator (the special chips'
    "probability_NAME"); `fixed` maps a cell to the level colour of its chip (the others are
    chosen at the bake); `dialogue` is the tutorial's list of action elements (see tutorials.py);
    a deep level has `deep_height` rows, seen `size`'s height at a time. With `short_empty` a
    piece entry without settings is written as one self-closing element."""
    pieces = pieces or {}
    w, window = size
    h = deep_height or window
    lines = []
    lines.append(f'<level type="{rule}" bonus="{bonus}" number="{number}" deep="{1 if deep_height else 0}" '
                 f'deepHeight="{deep_height or 12}" '
                 f'color="{colors}" size="({w}, {window})" star1="{stars[0]}" star2="{stars[1]}" '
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
    if dialogue:
        lines += dialogue_lines(dialogue)
    if walls:
        lines.append('    <exten type="Wall">')
        for (x, y, kind) in walls:
            lines += flag_slot(x, y, kind)
        lines.append('    </exten>')
    if gravity_up:
        lines.append('    <exten type="AntiGravitation">')
        for y in range(h):
            for x in range(w):
                if (x, y) in holes:
                    continue
                lines += flag_slot(x, y, "Top")
        lines.append('    </exten>')
    lines.append('  </extensions>')
    lines.append('  <slots>')
    for y in range(h):
        for x in range(w):
            if (x, y) in holes:
                continue
            lines.append(f'    <slot position="({x}, {y})">')
            if (x, y) not in empty:
                lines.append('      <c name="SimpleChip" type="0">')
                lines.append('        ' + param("p", "color", 0, (fixed or {}).get((x, y), 100)))
                lines.append('      </c>')
            for (pname, ptype, pparams) in pieces.get((x, y), []):
                if short_empty and not pparams:
                    lines.append(f'      <c name="{pname}" type="{ptype}"/>')
                    continue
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


def write_level(kw):
    """Writes the level described by `kw` (the arguments of level()) to its file in OUT."""
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, f"level_{kw['number']:02d}.xml"), "w") as f:
        f.write(level(**kw))
