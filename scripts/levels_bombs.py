"""The free-bomb levels, played after the plain ones: a time bomb that gives
the player a minute per step, then move bombs that allow a few moves more
than the shortest solution needs.

Each level is (steps, seed): a step is (plates, free holes, fewest moves,
bomb kind, bomb count) with the kind "time" (seconds) or "move" (moves of the
step).
"""

BOMB_LEVELS = [
    (((3, 2, 3, "time", 60), (3, 2, 4, "time", 60)), 1212),
    (((3, 2, 3, "move", 8), (4, 2, 4, "move", 9)), 1314),
]

BOMB_KINDS = {"time": 0, "move": 1}
