#!/usr/bin/env python3
"""Writes tests/fixtures/sessions/first_ten_levels.jsonl: a fresh install
plays the recorded solutions of the first ten levels, answering the popups
each level brings, then opens every button Home shows and closes it again.
The popups are those of the session's date (clock.start=2026-12-29T10:00:00Z).

Run from the source tree: python3 scripts/make_first_ten_levels_session.py
"""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOLUTIONS = ROOT / "tests/fixtures/solutions"
OUT = ROOT / "tests/fixtures/sessions/first_ten_levels.jsonl"
LEVELS = 10
CONTINUE = "LevelEndPopups/PopupWin/Frame/Panel/Content/Default/Continue"
AD_CLOSE = "AdPlaceholder/Cover/Close"


def booster(name):
    return {"step2": [f"LevelPopups/PopupTutorial/Panel/{name}/Claim"]}


def opened_and_closed(*pairs):
    return [path for pair in pairs for path in pair]


# By level number: "step2" before its second step, "won" before the win
# popup's Continue, "home" on Home after it. A text is a click 90 frames on;
# {"click"/"screen", "after"} waits as long first.
POPUPS = {
    2: booster("Undo"),
    4: booster("Extra hole"),
    5: {"home": ["Canvas/PopupLevelChest_2/Panel/Content/Claim", "Canvas/PopupRemoveAdsPack/Panel/Close"]},
    6: {**booster("Unscrew"), "won": [AD_CLOSE]},
    # The pass walk-through points at screen spots: the pass, its first reward, two OKs, the close.
    8: {**booster("Hammer"),
        "home": [{"screen": [324, 160], "after": 300}, {"screen": [85, 277], "after": 600},
                 {"screen": [180, 360], "after": 300}, {"screen": [180, 521], "after": 300},
                 {"screen": [324, 42], "after": 90}]},
    10: {"won": [AD_CLOSE],
         "home": ["Canvas/PopupEventPack/Panel/Close"] + opened_and_closed(
             ("Canvas/Home/LeftColumn/Spin", "Canvas/PopupSpin/Panel/Close"),
             ("Canvas/Home/LeftColumn/Quest", "Canvas/PopupLoginQuest/Panel/Close"),
             ("Canvas/Home/LeftColumn/Challenge", "Canvas/PopupDailyChallenge/Panel/Close"),
             ("Canvas/Home/RightColumn/Pass", "Canvas/PopupMasterPass/Panel/Close"),
             ("Canvas/Home/RightColumn/DailyRewards", "Canvas/PopupLoginQuest/Panel/Close"),
             ("Canvas/Home/RightColumn/RemoveAdsPack", "Canvas/PopupRemoveAdsPack/Panel/Close"),
             ("Canvas/Home/RightColumn/EventPack", "Canvas/PopupEventPack/Panel/Close"),
             ("Canvas/Home/Settings", "Canvas/PopupSetting/Panel/Close"),
             ("Canvas/Home/MenuBar/Shop", "Canvas/PopupShop2/Panel/Close"),
             ("Canvas/Home/Gold/OpenShop", "Canvas/PopupShop2/Panel/Close"),
             ("Canvas/Home/Lives/Open", "Canvas/Popup_Life/Panel/Close"),
             ("Canvas/Home/Profile", "Canvas/PopupProfile/Regist/Panel/Close"),
             ("Canvas/Home/Profile/Zidud", "Canvas/PopupZidudSkinUI/Panel/Close"))
         # The album's first visit: its guide, then a gift pack to open, then back to Home's tab.
         + ["Canvas/Home/MenuBar/Cards", "Canvas/PopupTutorialPass/Panel/Close",
            "Canvas/PopupOpenCard/Stage/Pack/Open",
            {"click": "Canvas/PopupOpenCard/Stage/Close", "after": 240},
            {"click": "Canvas/Home/MenuBar/Home", "after": 240}]
         + opened_and_closed(("Canvas/Home/LeftColumn/ZidudTreasure", "Canvas/PopupZidudTreasure/Panel/Close"))
         # Still locked: the button shows its notice, which goes by itself.
         + ["Canvas/Home/LeftColumn/HomeButtonBalloonRise"]},
}

lines = []


def add(frame, **what):
    lines.append({"frame": frame, **what})


def click(frame, path, wait):
    add(frame, click=path, waitUpTo=wait)


def play(level, start):
    """The level's recorded taps, its frame 330 put at `start`; returns the last tap's frame."""
    taps = [json.loads(line) for line in (SOLUTIONS / f"level_{level - 1}.jsonl").read_text().splitlines() if line.strip()]
    shift, previous = 0, None
    for tap in taps:
        if previous is not None and tap["frame"] - previous > 200:  # the second step begins
            for path in POPUPS.get(level, {}).get("step2", []):
                click(start + shift + tap["frame"] - 330 - 60, path, 600)
                shift += 90
        previous = tap["frame"]
        add(start + shift + tap["frame"] - 330, tap=tap["tap"])
    return lines[-1]["frame"]


frame = play(1, 330)
for level in range(1, LEVELS + 1):
    popups = POPUPS.get(level, {})
    for path in popups.get("won", []):
        frame += 120
        click(frame, path, 900)
    frame += 120
    click(frame, CONTINUE, 900)
    for step in popups.get("home", []):
        if isinstance(step, str):
            frame += 90
            click(frame, step, 600)
        elif "click" in step:
            frame += step["after"]
            click(frame, step["click"], 600)
        else:
            frame += step["after"]
            add(frame, tap={"screen": step["screen"]})
    if level == LEVELS:
        break
    frame += 300
    click(frame, "Canvas/Home/Play", 900)
    frame += 30
    click(frame, "Canvas/PopupWinStreak/Panel/Content/Start", 300)
    frame = play(level + 1, frame + 180)

OUT.write_text("".join(json.dumps(line) + "\n" for line in lines))
print(f"{OUT.relative_to(ROOT)}: {len(lines)} lines, the last at frame {frame}")
