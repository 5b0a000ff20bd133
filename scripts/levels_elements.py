"""The element levels, played after the bomb levels, laid out by hand:
plate ropes and a screw rope under a covering plate; an overlay plate, then
a lock door beside a hole switch; a time sticky bomb, then a move one.

Each level is two steps; a step is (model, moves) with each move
((x, y) of the screw, (x, y) of the hole, frames to wait after it),
(None, None, frames) for a pause, or (CLICK, path, frames) for a click.
"""

from levels_elements3 import TUTORIAL_CLOSE, TUTORIAL_GAP, TUTORIAL_WAIT

CLICK = "click"             # a move that clicks the UI element at the path it names
ELEMENTS_FIRST_INDEX = 18   # asset indexes 18 and on
TOP = [(-2.2, 3.6), (-0.8, 3.6), (0.8, 3.6), (2.2, 3.6)]   # free holes along the top
QUICK, FALL = 24, 90                                        # frames after a move; after one that drops a plate


def hole(i, p, screw, **flags):
    return {"id": i, "transModel": {"position": {"x": p[0], "y": p[1], "z": 0}}, "hasZidud": screw, **flags}


def plate(i, layer, pos, w, h, sprite="wood"):
    return {"id": i, "layer": layer, "layerPhysic": 9 + layer, "orderLayer": 2 * layer + 3, "spriteName": sprite,
            "transModel": {"position": {"x": pos[0], "y": pos[1], "z": 0}},
            "polygonColliderPoints": [{"x": x, "y": y} for x, y in
                                      ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]}


def step(template_id, screws, free, plates, **elements):
    holes = [hole(i + 1, p, True) for i, p in enumerate(screws)]
    holes += [hole(len(screws) + i + 1, p, False, **flags) for i, (p, flags) in enumerate(free)]
    model = {"templateId": template_id, "holeModels": holes, "ironModes": plates, "time": 120, "boardIncreaseSize": 0}
    for key in ("itemBoomModels", "keyModels", "ironOverlayModels", "itemRopeModels", "zidudRopeModel",
                "stickyBombModels", "holeLockMoveModels", "zidudChocolateItems"):
        model[key] = elements.get(key, [])
    return model


def plate_ropes(template_id):
    """Two bars tied by a rope: the lower one let go hangs on the upper, then both fall."""
    a1, a2, b1, b2 = (-2.0, 1.5), (-0.4, 1.5), (0.4, -0.5), (2.0, -0.5)
    rope = {"FirstSegment": {"position": {"x": -0.8, "y": 1.3, "z": 0}, "ironHingeId": 1},
            "LastSegment": {"position": {"x": 0.8, "y": -0.3, "z": 0}, "ironHingeId": 2}}
    model = step(template_id, [a1, a2, b1, b2], [(p, {}) for p in TOP],
                 [plate(1, 1, (-1.2, 1.5), 2.4, 0.8, "wood_light"), plate(2, 2, (1.2, -0.5), 2.4, 0.8)],
                 itemRopeModels=[rope])
    return model, [(b1, TOP[0], QUICK), (b2, TOP[1], FALL), (a1, TOP[2], FALL), (a2, TOP[3], FALL)]


def screw_rope(template_id):
    """A rope ties a plate's two screws under a crossing plate: the crossing plate goes first."""
    s1, s2, c1, c2 = (-1.1, -1.0), (1.1, -1.0), (0.0, -0.2), (0.0, -1.9)
    model = step(template_id, [s1, s2, c1, c2], [(p, {}) for p in TOP],
                 [plate(1, 1, (0, -1.0), 3.0, 1.0), plate(2, 2, (0, -1.0), 0.8, 2.4, "wood_dark")],
                 zidudRopeModel=[{"s1": 0, "s2": 1, "l": 1}])
    return model, [(c1, TOP[0], QUICK), (c2, TOP[1], FALL), (s1, TOP[2], QUICK), (s2, TOP[3], FALL)]


def overlay(template_id):
    """An overlay plate lies over one screw of the plate under it: it has to fall first."""
    h1, h2, o1, o2 = (-1.1, -1.0), (1.1, -1.0), (-1.4, -0.15), (-0.8, -0.15)
    model = step(template_id, [h1, h2, o1, o2], [(p, {}) for p in TOP],
                 [plate(1, 1, (0, -1.0), 3.0, 0.8, "wood_light"), plate(2, 2, (-1.1, -0.6), 1.2, 1.6)],
                 ironOverlayModels=[{"ironId": 2, "holeId": [1]}])
    return model, [(o1, TOP[0], QUICK), (o2, TOP[1], FALL), (h1, TOP[2], QUICK), (h2, TOP[3], FALL)]


def door_and_switch(template_id):
    """A lock door on one of three screws, and a closed hole switch that the first move opens."""
    a, b, c = (-1.2, -1.0), (0.0, -1.0), (1.2, -1.0)
    free = [(TOP[0], {}), (TOP[1], {"hasLockHoleOnOff": True, "lockHoleOn": False}), (TOP[2], {}), (TOP[3], {})]
    model = step(template_id, [a, b, c], free, [plate(1, 1, (0, -1.0), 3.2, 1.0)])
    model["holeModels"][0].update({"hasLockDoor": True, "lockDoorOn": True})
    return model, [(b, TOP[0], QUICK), (c, TOP[1], QUICK), (a, TOP[2], FALL)]


def sticky_bomb(template_id, kind, count):
    """A bomb stuck on the upper bar: drop that bar before the bomb goes off, then the lower one."""
    a1, a2, b1, b2 = (-1.4, 1.0), (1.4, 1.0), (-1.4, -1.5), (1.4, -1.5)
    bomb = {"i": 0, "t": kind, "v": count, "position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0}}
    model = step(template_id, [a1, a2, b1, b2], [(p, {}) for p in TOP],
                 [plate(1, 2, (0, 1.0), 3.4, 0.9), plate(2, 1, (0, -1.5), 3.4, 0.9, "wood_light")],
                 stickyBombModels=[bomb])
    # Each kind's tutorial shows when its step places the bomb: the player waits for its close button and
    # taps it; the bomb has jumped in by then.
    tutorial = [(None, None, TUTORIAL_WAIT), (CLICK, TUTORIAL_CLOSE, TUTORIAL_GAP)]
    return model, tutorial + [(a1, TOP[0], QUICK), (a2, TOP[1], FALL), (b1, TOP[2], QUICK), (b2, TOP[3], FALL)]


def sticky_time(template_id):
    return sticky_bomb(template_id, 0, 45)


def sticky_move(template_id):
    return sticky_bomb(template_id, 1, 4)


ELEMENT_LEVELS = [(plate_ropes, screw_rope), (overlay, door_and_switch), (sticky_time, sticky_move)]
