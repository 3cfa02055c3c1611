#!/usr/bin/env python3
"""The tutorials of the shipped levels: the dialogue of each level where a mechanic first
appears, and its lines in every language.

make_levels.py writes the dialogues of the levels it makes (1-18, 27-38). Run this script to put
the dialogues into the hand-written levels (19-26) and the lines into the language files (the
block opened by the comment "level tutorials"); both are rewritten in place, so running it again
changes nothing."""
import os
import re

from level_writer import dialogue_lines

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")


def slots(*cells):
    return ";".join(f"({x}, {y})" for x, y in cells)


def settings(path, locked=False):
    """The key path of the lines; a hands-on lesson also holds boosters and hints back."""
    flag = "0" if locked else "1"
    return (f'<ActionSettings mBooster="{flag}" sBooster="{flag}" rollback="1" hints="{flag}" '
            f'keyPath="{path}"/>')


def char(pose, who="Owl", corner=0):
    return f'<ActionCharacter prefab="{who}" corner="{corner}" type="0" pose="{pose}"/>'


def leave(who="Owl", corner=0):
    return f'<ActionCharacter prefab="{who}" corner="{corner}" type="1"/>'


def say(key, corner=0):
    return f'<ActionSay corner="{corner}" localized="1" key="{key}"/>'


def highlight(*cells, autohide=True):
    return f'<ActionHighlightSlots slots="{slots(*cells)}" autohide="{1 if autohide else 0}"/>'


def tip(path, lines, who="Owl", corner=0, marks=()):
    """A short word from a character: one or two lines, the named slots outlined meanwhile."""
    actions = [settings(path), char("talk", who, corner)]
    if marks:
        actions.append(highlight(*marks))
    for key in lines:
        actions.append(say(key, corner))
    actions.append(leave(who, corner))
    return {"actions": actions}


def lesson(path, move, intro, after, who="Owl", fixed=None):
    """A move the player makes with the hand's help: only its two slots take input meanwhile."""
    a, b = move
    return {
        "fixed": fixed,
        "actions": [
            settings(path, locked=True),
            char("talk", who),
            say(intro),
            f'<ActionLimitInteraction slots="{slots(a, b)}" disable="0"/>',
            highlight(a, b),
            f'<ActionHelper slots="{slots(a, b)}" looping="1" autohide="1"/>',
            char("point", who),
            '<ActionWaitNextMove skip="0"/>',
            '<ActionLimitInteraction disable="1"/>',
            char("happy", who),
            say(after),
            leave(who),
        ],
    }


def rule_lesson(path, intro, after, who="Owl"):
    """A level of another rule: how it is played, then a word once the first move is made."""
    return {"actions": [
        f'<ActionSettings mBooster="0" sBooster="0" rollback="1" hints="1" keyPath="{path}"/>',
        char("talk", who), say(intro), char("point", who), '<ActionWaitNextMove skip="0"/>',
        char("happy", who), say(after), leave(who)]}


TUTORIALS = {
    # Level 1: (3, 2) swapped up lines up the three red chips of the row.
    1: lesson("swap", ((3, 2), (3, 3)), "hello", "stars",
              fixed={(1, 2): 0, (2, 2): 0, (3, 3): 0, (3, 2): 1}),
    2: tip("colors", ["goal"]),
    3: tip("collect", ["goal"]),
    4: tip("linebomb", ["make"]),
    5: tip("squarebomb", ["make"]),
    6: tip("walls", ["walls"], marks=[(x, 4) for x in range(2, 6)]),
    7: tip("timer", ["goal"]),
    9: tip("rising", ["up"]),
    19: lesson("colorbomb", ((2, 3), (3, 3)), "swap", "done"),
    20: tip("rocket", ["fly"], marks=[(1, 1), (6, 1), (3, 6)]),
    21: lesson("mix", ((1, 3), (2, 3)), "swap", "done"),
    22: tip("graynode", ["strike"], marks=[(4, 1), (4, 4)]),
    23: tip("node", ["strike"], marks=[(4, 4)]),
    27: tip("ice", ["break", "goal"], who="Fox", corner=1,
            marks=[(x, y) for y in range(0, 2) for x in range(1, 6)]),
    29: tip("sandwich", ["layers"], who="Fox", corner=1),
    30: tip("locks", ["open"], who="Fox", corner=1),
    31: tip("stone", ["never"], who="Fox", corner=1, marks=[(0, 3), (1, 3), (6, 3), (7, 3)]),
    32: tip("glass", ["crack"], who="Fox", corner=1),
    33: tip("dirt", ["clean"], who="Fox", corner=1),
    34: tip("gummy", ["free"], who="Fox", corner=1),
    35: tip("teleport", ["move"], who="Fox", corner=1),
    36: tip("shell", ["pearls"], who="Fox", corner=1),
    39: tip("dynamite", ["count"], who="Fox", corner=1),
    40: tip("stonechip", ["break"], who="Fox", corner=1),
    42: tip("lava", ["spread"], who="Fox", corner=1),
    43: tip("buoy", ["collect"], who="Fox", corner=1),
    45: tip("ingredients", ["bring"]),
    47: tip("flood", ["rise"]),
    49: tip("deep", ["down"]),
    53: rule_lesson("chain", "draw", "longer"),
    63: rule_lesson("click", "tap", "bigger"),
}

# Key under "dialogue/" → (English, German).
PHRASES = {
    "swap/hello": ("Hi, I'm Olly! Swap two neighbouring chips to line up three of a colour. Try it here!",
                   "Hallo, ich bin Olly! Tausche zwei benachbarte Steine, um drei gleiche Farben in eine Reihe zu bringen. Probier es hier!"),
    "swap/stars": ("Well done! Score points to fill the star bar before your moves run out.",
                   "Gut gemacht! Sammle Punkte für die Sterne, bevor deine Züge ausgehen."),
    "colors/goal": ("Collect the colours shown at the top: every chip of those colours you clear counts.",
                    "Sammle die oben gezeigten Farben: Jeder Stein dieser Farben, den du abräumst, zählt."),
    "collect/goal": ("This time every chip counts. Clear enough of them before your moves run out!",
                     "Diesmal zählt jeder Stein. Räume genug ab, bevor deine Züge ausgehen!"),
    "linebomb/make": ("Line up four chips to make a line bomb. Match it again and it clears a whole line!",
                      "Vier Steine in einer Reihe ergeben eine Linienbombe. Löst du sie aus, räumt sie eine ganze Linie ab!"),
    "squarebomb/make": ("Match chips in a cross or a T to make a square bomb: it blasts everything around it.",
                        "Steine im Kreuz oder als T ergeben eine Quadratbombe: Sie sprengt alles um sich herum."),
    "walls/walls": ("Walls hold chips back: nothing falls through them.",
                    "Mauern halten Steine auf: Nichts fällt durch sie hindurch."),
    "timer/goal": ("Against the clock! Reach the goals before the time runs out.",
                   "Gegen die Uhr! Erreiche die Ziele, bevor die Zeit abläuft."),
    "rising/up": ("Here chips fall upwards: new ones come in from the bottom.",
                  "Hier fallen die Steine nach oben: Neue kommen von unten herein."),
    "colorbomb/swap": ("A colour bomb! Swap it with a chip to clear every chip of that colour.",
                       "Eine Farbbombe! Tausche sie mit einem Stein, um alle Steine dieser Farbe abzuräumen."),
    "colorbomb/done": ("Great! Five in a row make another one.",
                       "Super! Fünf in einer Reihe ergeben eine neue."),
    "rocket/fly": ("When a rocket goes off, it flies straight to the chip your goal needs most.",
                   "Wenn eine Rakete hochgeht, fliegt sie direkt zu dem Stein, den dein Ziel am dringendsten braucht."),
    "mix/swap": ("Swap two bombs onto each other to mix them into a bigger blast!",
                 "Tausche zwei Bomben miteinander, um sie zu einer größeren Explosion zu mischen!"),
    "mix/done": ("Boom! Line bombs mix too, and so does every bomb with a colour bomb.",
                 "Bumm! Auch Linienbomben lassen sich mischen, und jede Bombe mit einer Farbbombe."),
    "graynode/strike": ("Gray bombs send strikes all over the board when they go off.",
                        "Graue Bomben schicken Treffer über das ganze Spielfeld, wenn sie hochgehen."),
    "node/strike": ("This bomb strikes every chip of one colour when it goes off.",
                    "Diese Bombe trifft alle Steine einer Farbe, wenn sie hochgeht."),
    "ice/break": ("Ice holds a chip. Make a match with it, or right next to it, to break the ice.",
                  "Eis hält einen Stein fest. Bilde mit ihm oder direkt daneben eine Reihe, um das Eis zu brechen."),
    "ice/goal": ("Break all the ice to win!",
                 "Brich das ganze Eis, um zu gewinnen!"),
    "sandwich/layers": ("Sandwiches lose a layer with every match right next to them.",
                        "Sandwiches verlieren bei jeder Reihe direkt daneben eine Schicht."),
    "locks/open": ("A lock needs as many hits as its number. Hit it with matches and bombs!",
                   "Ein Schloss braucht so viele Treffer, wie seine Zahl zeigt. Triff es mit Reihen und Bomben!"),
    "stone/never": ("Stone walls never break: plan your matches around them.",
                    "Steinmauern brechen nie: Plane deine Reihen um sie herum."),
    "glass/crack": ("Glass cracks with every hit on its slot. Break all of it!",
                    "Glas bekommt bei jedem Treffer auf sein Feld einen Sprung. Zerbrich alles!"),
    "dirt/clean": ("Dirt is cleaned from its edges: make matches that reach into it from clean slots.",
                   "Schmutz wird von den Rändern her entfernt: Bilde Reihen, die von sauberen Feldern in ihn hineinreichen."),
    "gummy/free": ("A gummy bear hides under the dirt. Clean it all away, then hit the bear to free it!",
                   "Unter dem Schmutz versteckt sich ein Gummibär. Entferne allen Schmutz und triff dann den Bären, um ihn zu befreien!"),
    "teleport/move": ("Teleports move chips from one slot to another as the board fills up.",
                      "Teleporter bringen Steine von einem Feld zu einem anderen, während sich das Spielfeld füllt."),
    "dynamite/count": ("Dynamite counts down with every move. Clear it with a match before it reaches zero!",
                       "Dynamit zählt mit jedem Zug herunter. Räume es mit einer Reihe ab, bevor es null erreicht!"),
    "stonechip/break": ("Stones do not match, but a match right next to them breaks them.",
                        "Felsbrocken bilden keine Reihen, aber eine Reihe direkt daneben zerbricht sie."),
    "lava/spread": ("Lava spreads onto a chip after every move in which none of it was cleared. Keep it in check!",
                    "Lava breitet sich nach jedem Zug aus, in dem keine abgeräumt wurde. Halte sie in Schach!"),
    "buoy/collect": ("Life buoys count for your goal: clear them with matches.",
                     "Rettungsringe zählen für dein Ziel: Räume sie mit Reihen ab."),
    "ingredients/bring": ("Bring the ingredients down to the exits at the bottom: clear the chips below them!",
                          "Bring die Zutaten nach unten zu den Ausgängen: Räume die Steine unter ihnen ab!"),
    "flood/rise": ("Every life buoy you clear lets the water rise. Fill the board!",
                   "Jeder Rettungsring, den du abräumst, lässt das Wasser steigen. Fülle das Spielfeld!"),
    "deep/down": ("This board goes deep! As you clear it, the view moves on to the rest.",
                  "Dieses Spielfeld ist tief! Während du es abräumst, wandert die Ansicht weiter."),
    "chain/draw": ("New rules! Draw a line through neighbouring chips of one colour, then let go.",
                   "Neue Regeln! Ziehe eine Linie durch benachbarte Steine einer Farbe und lass dann los."),
    "chain/longer": ("Well done! Longer chains make bombs.",
                     "Gut gemacht! Längere Ketten ergeben Bomben."),
    "click/tap": ("Here you tap! Tap a group of touching chips of one colour to clear it.",
                  "Hier wird getippt! Tippe auf eine Gruppe zusammenhängender Steine einer Farbe, um sie abzuräumen."),
    "click/bigger": ("Great! Bigger groups make bombs.",
                     "Super! Größere Gruppen ergeben Bomben."),
    "shell/pearls": ("Make matches next to the shell and it hands out pearls. Collect them!",
                     "Bilde Reihen neben der Muschel, dann gibt sie Perlen heraus. Sammle sie!"),
}

# Levels that make_levels.py does not write get their dialogue patched into the file.
HAND_WRITTEN = [n for n in TUTORIALS if 19 <= n <= 26 or 45 <= n <= 76]
LANGUAGES = {"English": 0, "German": 1}
MARK = "<!-- level tutorials -->"


def patch_level(number):
    path = os.path.join(ROOT, "Levels", f"level_{number:02d}.xml")
    with open(path) as f:
        text = f.read()
    body = "\n".join(dialogue_lines(TUTORIALS[number]["actions"]))
    text = re.sub(r"  <extensions>.*?  </extensions>",
                  lambda m: "  <extensions>\n" + body + "\n  </extensions>", text, count=1,
                  flags=re.S)
    with open(path, "w") as f:
        f.write(text)


def escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def patch_language(name, index):
    path = os.path.join(ROOT, "Languages", f"{name}.xml")
    with open(path) as f:
        text = f.read()
    block = "  " + MARK + "\n" + "".join(
        f'  <phrase key="dialogue/{k}" text="{escape(v[index])}"/>\n' for k, v in PHRASES.items())
    if MARK in text:
        text = re.sub(r"  " + re.escape(MARK) + r"\n(  <phrase key=\"dialogue/[^\n]*\n)*", block, text)
    else:
        text = text.replace("</language>", block + "</language>")
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    for n in HAND_WRITTEN:
        patch_level(n)
    for name, index in LANGUAGES.items():
        patch_language(name, index)
    print(f"wrote {len(HAND_WRITTEN)} levels and {len(PHRASES)} lines in {len(LANGUAGES)} languages")
