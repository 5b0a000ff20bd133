"""The levels of the locking screws: key screws and key locks, plate-count
locks, ice screws, moving locks and chocolate. Each is laid out by hand on a
grid of small bars (free holes along the top, where no plate swings or falls)
with its solution as hole-to-hole moves; the solutions test plays them on the
real board.
"""
import json

FIRST_INDEX = 30        # asset indexes 30 and on
BAR_W, BAR_H = 1.6, 0.7
PIN = 0.4               # a bar's pins sit this far either side of its centre
TOP = [(-2.4, 4.0), (-1.2, 4.0), (0.0, 4.0), (1.2, 4.0), (2.4, 4.0)]

# A step that shows its element's tutorial first: the player waits for the close button (shown 4 s after
# the tutorial opens) and taps it, then plays.
TUTORIAL_CLOSE = "TutorialItemCanvas/Popup_tutorial_Item/Close"
TUTORIAL_WAIT = 260     # frames from the step's first-tap frame to the close tap
TUTORIAL_GAP = 30       # frames from the close tap to the first move
# The rating popup opens at the start of this level of the main path (QAManager's rate level); the player
# closes it at once.
RATE_OPEN_LEVEL = 15
RATING_CLOSE = "LevelScreenPopups/PopupRating/Panel/Close"

# Screw kinds by name (stored pool kinds).
KEY_YELLOW, KEY_BLUE = 29, 30
LOCK_YELLOW, LOCK2_YELLOW = 23, 26


def bar(x, y, vertical=False):
    """A bar centred at (x, y) and its two pin points."""
    w, h = (BAR_H, BAR_W) if vertical else (BAR_W, BAR_H)
    outline = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    pins = [(x, y - PIN), (x, y + PIN)] if vertical else [(x - PIN, y), (x + PIN, y)]
    return {"pos": (x, y), "outline": outline, "pins": pins}


class Step:
    """One step: bars, their screws (with element flags by pin) and the top row of free holes."""

    def __init__(self, template_id):
        self.template_id = template_id
        self.holes = []   # [x, y, screw, flags]
        self.bars = []
        self.locks = []
        self.chocolate = []

    def hole(self, p, screw=True, **flags):
        for h in self.holes:
            if abs(h[0] - p[0]) < 1e-6 and abs(h[1] - p[1]) < 1e-6:
                h[3].update(flags)
                return self.holes.index(h)
        self.holes.append([p[0], p[1], screw, dict(flags)])
        return len(self.holes) - 1

    def add_bar(self, b, flags=({}, {})):
        self.bars.append(b)
        return [self.hole(p, True, **f) for p, f in zip(b["pins"], flags)]

    def model(self):
        for p in TOP:
            self.hole(p, False)
        holes = [{"id": j + 1, "transModel": {"position": {"x": x, "y": y, "z": 0}}, "hasZidud": screw, **flags}
                 for j, (x, y, screw, flags) in enumerate(self.holes)]
        irons = []
        for depth, b in enumerate(self.bars, start=1):
            irons.append({"id": depth, "layer": depth, "layerPhysic": 9 + depth, "orderLayer": 2 * depth + 3,
                          "spriteName": "wood_light",
                          "transModel": {"position": {"x": b["pos"][0], "y": b["pos"][1], "z": 0},
                                         "rotation": {"x": 0, "y": 0, "z": 0}},
                          "polygonColliderPoints": [{"x": x, "y": y} for x, y in b["outline"]]})
        empty = {k: [] for k in ("itemBoomModels", "keyModels", "ironOverlayModels", "itemRopeModels",
                                 "zidudRopeModel", "stickyBombModels")}
        return {"templateId": self.template_id, "holeModels": holes, "ironModes": irons, **empty,
                "holeLockMoveModels": [{"i": i} for i in self.locks],
                "zidudChocolateItems": [{"i": "#".join(str(i) for i in chain)} for chain in self.chocolate],
                "time": 120, "boardIncreaseSize": 0}


def key(kind):
    return {"hasKey": True, "zidudPoolType": kind}


def lock(kind):
    return {"hasLockKey": True, "zidudPoolType": kind}


def keys_step(template_id, unmatched):
    """Two keys open the lock; with `unmatched` the second key is blue and finds no lock."""
    s = Step(template_id)
    a = s.add_bar(bar(-1.4, 2.5), (key(KEY_YELLOW), {}))
    b = s.add_bar(bar(1.4, 2.5), ({}, key(KEY_BLUE if unmatched else KEY_YELLOW)))
    c = s.add_bar(bar(0, -1.0), (lock(LOCK_YELLOW if unmatched else LOCK2_YELLOW), {}))
    t = [s.hole(p, False) for p in TOP]
    return s, [(a[0], t[0]), (a[1], t[1]), (b[1], t[2]), (b[0], t[3]), (c[1], t[4]), (c[0], a[0])]


def count_lock_step(template_id, count):
    """A count lock on the last bar opens once `count` other bars have fallen."""
    s = Step(template_id)
    others = [s.add_bar(bar(x, y)) for x, y in [(-1.4, 2.5), (1.4, 2.5), (-1.4, 0.5)][:count]]
    last = s.add_bar(bar(1.4, -1.5), ({"hasLockNumbZidud": True, "numbLockIron": count}, {}))
    t = [s.hole(p, False) for p in TOP]
    free = t + [h for pins in others for h in pins]
    moves, k = [], 0
    for pins in others + [[last[1], last[0]]]:
        for h in pins:
            moves.append((h, free[k]))
            k += 1
    return s, moves


def ice_step(template_id, side):
    """An ice screw on one bar, and one shared by two crossing bars (it needs both loosened)."""
    s = Step(template_id)
    one = s.add_bar(bar(-1.4 * side, 2.5), ({"hasIce": True}, {}))
    shared = s.add_bar(bar(1.4 * side, 2.5))
    inner, outer = (shared[0], shared[1]) if side > 0 else (shared[1], shared[0])
    s.holes[inner][3]["hasIce"] = True
    low, _ = s.add_bar(bar(1.0 * side, 2.1, vertical=True))
    t = [s.hole(p, False) for p in TOP]
    return s, [(one[1], t[0]), (one[0], t[1]), (outer, t[2]), (low, t[3]), (inner, t[4])]


def moving_lock_step(template_id, side):
    """The lock jumps between the two screws of its bar until one is taken away; then it breaks."""
    s = Step(template_id)
    held = s.add_bar(bar(-1.4 * side, 2.5))
    other = s.add_bar(bar(1.4 * side, 0.5))
    s.locks.append(held[0])
    t = [s.hole(p, False) for p in TOP]
    # Two moves bring the lock back onto its first screw: the second one is free then.
    return s, [(other[0], t[0]), (other[1], t[1]), (held[1], t[2]), (held[0], t[3])]


def chocolate_step(template_id, side):
    """Moving the screw beside the chocolate breaks it before it can spread."""
    s = Step(template_id)
    covered = s.add_bar(bar(-1.4 * side, 2.5))
    other = s.add_bar(bar(1.4 * side, 0.5))
    s.chocolate.append([covered[0]])
    t = [s.hole(p, False) for p in TOP]
    return s, [(covered[1], t[0]), (covered[0], t[1]), (other[0], t[2]), (other[1], t[3])]


# (step maker, step 1 arguments, step 2 arguments, frames after each move, step 1 opens its element's tutorial)
LEVELS = [
    (keys_step, (False,), (True,), 24, False),
    # The third bar must reach the fall zone before the count lock is lifted.
    (count_lock_step, (3,), (2,), 80, False),
    (ice_step, (1,), (-1,), 24, False),
    # Their tutorials show whenever a step places them (the other kinds' wait for later levels).
    (moving_lock_step, (1,), (-1,), 24, True),
    (chocolate_step, (1,), (-1,), 24, True),
]


def write_levels(root, frame_start, tap_gap, step_gap, r3, path_start):
    """Writes both copies and the solution of each level; returns their asset indexes in play order, which
    follows `path_start` levels on the main path."""
    indexes = []
    for n, (make, args1, args2, move_gap, tutorial) in enumerate(LEVELS):
        index = FIRST_INDEX + n
        level = {"level": index + 1}
        taps, frame = [], frame_start
        for step, args in ((1, args1), (2, args2)):
            s, moves = make(100 * (index + 1) + step, *args)
            level[f"step{step}"] = s.model()
            if step == 1 and path_start + n + 1 == RATE_OPEN_LEVEL:
                taps.append({"frame": frame, "click": RATING_CLOSE})
                frame += TUTORIAL_GAP
            if tutorial and step == 1:
                frame += TUTORIAL_WAIT
                taps.append({"frame": frame, "click": TUTORIAL_CLOSE})
                frame += TUTORIAL_GAP
            for a, b in moves:
                for h, gap in ((a, tap_gap), (b, move_gap)):
                    taps.append({"frame": frame, "tap": {"world": [r3(s.holes[h][0]), r3(s.holes[h][1])]}})
                    frame += gap
            frame += step_gap
        level.update({"timestampLevel": 1767225600, "levelVersion": 1})
        text = json.dumps(level, separators=(",", ":"))
        (root / "assets" / "levels" / f"LevelData_{index}.json").write_text(text + "\n")
        (root / "assets" / "levels" / f"LevelData_Ofline_{index}.json").write_text(text + "\n")
        (root / "tests" / "fixtures" / "solutions" / f"level_{index}.jsonl").write_text(
            "".join(json.dumps(t) + "\n" for t in taps))
        indexes.append(index)
    return indexes
