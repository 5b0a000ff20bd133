#!/usr/bin/env python3
"""Authors the shipped levels: wooden plates pinned by screws, two steps
each, easy first to demanding last, then the free-bomb levels of
levels_bombs.py and the hand-laid element levels of levels_elements.py. Each step is checked by a search over
screw moves and written with its shortest solution as taps in world units.

Run from the source tree: python3 scripts/make_levels.py
"""
import json
import math
import random
from collections import deque
from pathlib import Path

from levels_bombs import BOMB_KINDS, BOMB_LEVELS
from levels_elements import CLICK, ELEMENT_LEVELS, ELEMENTS_FIRST_INDEX
import levels_elements3

ROOT = Path(__file__).resolve().parent.parent
BOARD_X, BOARD_Y = 2.7, 4.2   # holes stay inside this half-extent
BOMB_CLEARANCE = 0.75         # a bomb lies this far from every plate and hole
VIEW_X = 2.75                 # the narrowest half-width the camera shows (docs/level-format.md)
HOLE_GAP = 0.62               # no two holes closer than this
FIRST_TAP_FRAME = 330         # after the 3-s loading bar, the board is ready well before this
TAP_GAP = 24                  # frames between the taps of a move and between moves
STEP_GAP = 300                # frames between the two steps' taps (the camera swoop and the build between)


def rect(w, h):
    return [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]


def l_shape(w, h, t):
    return [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, -h / 2 + t), (-w / 2 + t, -h / 2 + t),
            (-w / 2 + t, h / 2), (-w / 2, h / 2)]


def disc(r, n=16):
    return [(r * math.cos(2 * math.pi * k / n), r * math.sin(2 * math.pi * k / n)) for k in range(n)]


def place(outline, pos, angle):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return [(pos[0] + x * c - y * s, pos[1] + x * s + y * c) for x, y in outline]


def inside(poly, p):
    x, y = p
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def margin_inside(poly, p, m=0.22):
    return all(inside(poly, (p[0] + dx, p[1] + dy)) for dx, dy in ((m, 0), (-m, 0), (0, m), (0, -m), (0, 0)))


# Shapes with the plate-local points where its screws go.
def shape(kind, rng):
    if kind == "bar":
        w = rng.uniform(2.6, 3.8)
        return "wood_light", rect(w, 0.8), [(-w / 2 + 0.4, 0), (w / 2 - 0.4, 0)]
    if kind == "rect":
        w, h = rng.uniform(1.8, 2.6), rng.uniform(1.4, 2.0)
        pins = [(-w / 2 + 0.4, h / 2 - 0.4), (w / 2 - 0.4, -h / 2 + 0.4)]
        if rng.random() < 0.5:
            pins.append((w / 2 - 0.4, h / 2 - 0.4))
        return "wood", rect(w, h), pins
    if kind == "l":
        w, h, t = rng.uniform(1.8, 2.4), rng.uniform(1.8, 2.4), 0.8
        return "wood_dark", l_shape(w, h, t), [(-w / 2 + 0.4, h / 2 - 0.4), (w / 2 - 0.4, -h / 2 + 0.4)]
    r = rng.uniform(0.85, 1.1)
    return "wood", disc(r), [(-r / 2, 0), (r / 2, 0)]


def solve(plates, holes, filled, limit=200000):
    """Shortest list of (from, to) hole moves that frees every plate, or None."""
    cover = [[inside(p["world"], h) for h in holes] for p in plates]
    has_hole = [[cover[i][j] and j in filled for j in range(len(holes))] for i in range(len(plates))]
    n = len(plates)

    # A plate that has fallen stays fallen, whatever later fills its old holes.
    def settle(screws, down):
        return tuple(down[i] or not any(j in screws for j in range(len(holes)) if has_hole[i][j]) for i in range(n))

    start = (frozenset(filled), settle(filled, (False,) * n))
    seen = {start: None}
    queue = deque([start])
    while queue and len(seen) < limit:
        state = queue.popleft()
        screws, down = state
        if all(down):
            path = []
            while seen[state] is not None:
                state, move = seen[state]
                path.append(move)
            return path[::-1]
        for a in screws:
            for b in range(len(holes)):
                if b in screws:
                    continue
                if any(cover[i][b] and not down[i] and not has_hole[i][b] for i in range(n)):
                    continue
                moved = (screws - {a}) | {b}
                nxt = (moved, settle(moved, down))
                if nxt not in seen:
                    seen[nxt] = (state, (a, b))
                    queue.append(nxt)
    return None


def make_step(rng, plates_n, free_n, template_id, min_moves):
    kinds = ["bar", "rect", "l", "disc"]
    for _ in range(4000):
        plates, holes, filled = [], [], set()
        ok = True
        for k in range(plates_n):
            sprite, outline, pins = shape(kinds[(k + rng.randrange(4)) % 4], rng)
            pos = (rng.uniform(-1.6, 1.6), rng.uniform(-3.2, 3.4))
            angle = rng.choice([0, 0, 90, 30, -30, 45, -60])
            world = place(outline, pos, angle)
            pin_world = place(pins, pos, angle)
            if any(abs(x) > BOARD_X or abs(y) > BOARD_Y for x, y in pin_world) or any(abs(x) > 3.05 or abs(y) > 4.6 for x, y in world):
                ok = False
                break
            for p in pin_world:
                near = [j for j, h in enumerate(holes) if math.dist(h, p) < HOLE_GAP]
                if near:
                    if math.dist(holes[near[0]], p) > 0.05:
                        ok = False
                    continue
                holes.append(p)
                filled.add(len(holes) - 1)
            plates.append({"outline": outline, "world": world, "pos": pos, "angle": angle, "sprite": sprite})
        if not ok:
            continue
        # Every screw hole must sit well inside each plate that contains it.
        if any(inside(p["world"], h) and not margin_inside(p["world"], h) for p in plates for h in holes):
            continue
        free = 0
        for _ in range(400):
            if free == free_n:
                break
            p = (rng.uniform(-BOARD_X, BOARD_X), rng.uniform(-BOARD_Y, BOARD_Y))
            if any(math.dist(h, p) < HOLE_GAP for h in holes):
                continue
            if any(inside(pl["world"], (p[0] + dx, p[1] + dy)) for pl in plates for dx in (-0.3, 0, 0.3) for dy in (-0.3, 0, 0.3)):
                continue
            holes.append(p)
            free += 1
        if free < free_n:
            continue
        path = solve(plates, holes, filled)
        if path is None or len(path) < min_moves:
            continue
        return to_model(plates, holes, filled, template_id), [(holes[a], holes[b]) for a, b in path]
    raise SystemExit(f"no step found for template {template_id}")


def r3(v):
    return round(v, 3)


def to_model(plates, holes, filled, template_id):
    hole_models = [{"id": j + 1, "transModel": {"position": {"x": r3(x), "y": r3(y), "z": 0}},
                    "hasZidud": j in filled} for j, (x, y) in enumerate(holes)]
    # Larger plates lie deeper; each plate has its own depth layer.
    order = sorted(range(len(plates)), key=lambda i: -abs(area(plates[i]["outline"])))
    iron_modes = []
    for depth, i in enumerate(order, start=1):
        p = plates[i]
        iron_modes.append({
            "id": depth, "layer": depth, "layerPhysic": 9 + depth, "orderLayer": 2 * depth + 3,
            "spriteName": p["sprite"],
            "transModel": {"position": {"x": r3(p["pos"][0]), "y": r3(p["pos"][1]), "z": 0},
                           "rotation": {"x": 0, "y": 0, "z": p["angle"]}},
            "polygonColliderPoints": [{"x": r3(x), "y": r3(y)} for x, y in p["outline"]],
        })
    empty = {k: [] for k in ("itemBoomModels", "keyModels", "ironOverlayModels", "itemRopeModels", "zidudRopeModel",
                             "stickyBombModels", "holeLockMoveModels", "zidudChocolateItems")}
    return {"templateId": template_id, "holeModels": hole_models, "ironModes": iron_modes, **empty, "time": 120,
            "boardIncreaseSize": enlargement(plates)}


def place_bomb(rng, model, kind, alive):
    """Lays a free bomb on the board where no plate covers it and no hole is near."""
    plates = [place([(q["x"], q["y"]) for q in m["polygonColliderPoints"]],
                    (m["transModel"]["position"]["x"], m["transModel"]["position"]["y"]),
                    m["transModel"]["rotation"]["z"]) for m in model["ironModes"]]
    holes = [(h["transModel"]["position"]["x"], h["transModel"]["position"]["y"]) for h in model["holeModels"]]
    c = BOMB_CLEARANCE
    for _ in range(4000):
        p = (rng.uniform(-BOARD_X + 0.3, BOARD_X - 0.3), rng.uniform(-BOARD_Y + 0.3, BOARD_Y - 0.3))
        if any(math.dist(h, p) < c for h in holes):
            continue
        if any(inside(w, (p[0] + dx, p[1] + dy)) for w in plates for dx in (-c, 0, c) for dy in (-c, 0, c)):
            continue
        model["itemBoomModels"] = [{"id": 1, "transModel": {"position": {"x": r3(p[0]), "y": r3(p[1]), "z": 0}},
                                    "boomType": BOMB_KINDS[kind], "valueAlive": alive}]
        return
    raise SystemExit("no free place for a bomb")


def enlargement(plates):
    """The least board enlargement, in steps of 0.05, whose view holds every plate."""
    reach = max(abs(x) for p in plates for x, _ in p["world"])
    steps = max(0, math.ceil(round((reach / VIEW_X - 1) / 0.05, 6)))
    return steps * 5 / 100 if steps else 0


def area(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly))) / 2


# (plates, free holes, fewest moves) per step, easy first.
PLAN = [((1, 2, 1), (2, 2, 2)), ((2, 2, 2), (2, 2, 2)), ((2, 2, 2), (3, 2, 3)), ((3, 2, 3), (3, 2, 3)),
        ((3, 2, 4), (3, 2, 4)), ((4, 2, 4), (4, 2, 5)), ((4, 2, 5), (4, 2, 5)), ((4, 2, 6), (5, 2, 6)),
        ((5, 2, 6), (5, 2, 7)), ((5, 2, 7), (6, 2, 7)), ((6, 2, 7), (6, 2, 8)), ((6, 2, 8), (7, 2, 9))]


# The static solver lets a plate drop the moment its last screw goes; on the
# real board a plate hanging on one screw swings and can cover a later target.
# These levels take the first seed whose solution also plays on the real board.
SEEDS = {8: 1608, 9: 1109}
# (frames after a move, extra frames before step 2) where swinging plates
# need longer to clear the next target hole.
PACING = {2: (100, 260), 7: (36, 324)}


def main():
    assets = ROOT / "assets" / "levels"
    assets.mkdir(parents=True, exist_ok=True)
    solutions = ROOT / "tests" / "fixtures" / "solutions"
    solutions.mkdir(parents=True, exist_ok=True)
    levels = [(steps, SEEDS.get(i, 1000 + i)) for i, steps in enumerate(PLAN)] + BOMB_LEVELS
    indexes = list(range(len(levels)))
    levels += [(steps, None) for steps in ELEMENT_LEVELS]
    indexes += [ELEMENTS_FIRST_INDEX + k for k in range(len(ELEMENT_LEVELS))]
    for index, (steps, seed) in zip(indexes, levels):
        rng = random.Random(seed)
        level = {"level": index + 1, "timestampLevel": 1767225600, "levelVersion": 1}
        taps = []
        frame = FIRST_TAP_FRAME
        for s, spec in enumerate(steps, start=1):
            template_id = 100 * (index + 1) + s
            move_gap, step_gap = PACING.get(index, (TAP_GAP, STEP_GAP))
            if callable(spec):
                model, moves = spec(template_id)
            else:
                plates_n, free_n, min_moves, *bomb = spec
                model, found = make_step(rng, plates_n, free_n, template_id, min_moves)
                if bomb:
                    place_bomb(rng, model, *bomb)
                moves = [(a, b, move_gap) for a, b in found]
            level[f"step{s}"] = model
            for a, b, move_gap in moves:
                if a is None:  # a pause before the next move
                    frame += move_gap
                    continue
                if a == CLICK:
                    taps.append({"frame": frame, "click": b})
                    frame += move_gap
                    continue
                taps.append({"frame": frame, "tap": {"world": [r3(a[0]), r3(a[1])]}})
                frame += TAP_GAP
                taps.append({"frame": frame, "tap": {"world": [r3(b[0]), r3(b[1])]}})
                frame += move_gap
            frame += step_gap
        text = json.dumps({k: level[k] for k in ("level", "step1", "step2", "timestampLevel", "levelVersion")},
                          separators=(",", ":"))
        (assets / f"LevelData_{index}.json").write_text(text + "\n")
        (assets / f"LevelData_Ofline_{index}.json").write_text(text + "\n")
        (solutions / f"level_{index}.jsonl").write_text("".join(json.dumps(t) + "\n" for t in taps))
        print(f"level {index}: moves {len(taps) // 2}")
    # On the main path, in play order: the plain levels, the lock and screw elements, the bombs,
    # then the rope, overlay, door and sticky-bomb elements.
    played = indexes[:len(PLAN)]
    played += levels_elements3.write_levels(ROOT, FIRST_TAP_FRAME, TAP_GAP, STEP_GAP, r3, len(played))
    played += indexes[len(PLAN):]
    pool = {"levelActive": 1,
            "levelIdModels": [{"index": i, "levelStep1Id": a + 1, "levelStep2Id": a + 1} for i, a in enumerate(played)]}
    (ROOT / "assets" / "RemotePoolLevelIdData.json").write_text(json.dumps(pool, separators=(",", ":")) + "\n")
    (ROOT / "assets" / "Resources" / "RemotePoolLevelIdDefault.json").write_text(json.dumps(pool, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
