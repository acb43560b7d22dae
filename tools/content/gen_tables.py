#!/usr/bin/env python3
"""Writes the game's static tables, starting records and developer records.

The numbers live here as curves so that the economy stays consistent: stage
pay rises with the stage and the difficulty, upgrade prices climb by a fixed
factor, rank thresholds follow one power curve. Run it after changing a curve:

    python3 tools/content/gen_tables.py            # writes under assets/Resources
    python3 tools/content/gen_tables.py --check    # lists stale files, exit 1 if any

Tables are written indented with a final newline. Player records (starting
and developer ones) are written exactly as the game writes a record: compact,
members in declaration order, no final newline, because first start stores
the file text verbatim in the profile.
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")

# ---------------------------------------------------------------- enumerations
# Numbers as the game's enumerations have them (values are written as numbers).
RT = {
    "Coin": 0, "Gem": 1, "Exp": 2, "Stamina": 3, "Medal": 4, "TournamentTicket": 5,
    "BoosterHp": 50, "BoosterDamage": 51, "BoosterCoinMagnet": 52, "BoosterSpeed": 53,
    "BoosterCritical": 54,
    "GunM4": 100, "GunSpread": 101, "GunScarH": 102, "GunBullpup": 103, "GunKamePower": 104,
    "GunSniperRifle": 105, "GunTeslaMini": 106, "GunLaser": 107, "GunFlame": 108,
    "GrenadeF1": 200, "GrenadeTet": 201, "MeleeWeaponPan": 250, "MeleeWeaponGuitar": 251,
}
WAY = {"Coin": 0, "Gem": 1, "Medal": 2, "BigSalePacks": 3, "DailyQuest": 4, "StarterPack": 5}
DIFFICULTIES = ["Normal", "Hard", "Crazy"]
MAPS = {1: "Map_1_Desert", 2: "Map_2_Lab", 3: "Map_3_Jungle"}
STAGES_PER_MAP = 8
BOOSTERS = ["Hp", "Grenade", "Damage", "CoinMagnet", "Speed", "Critical"]


def reward(kind, value):
    return {"type": RT[kind], "value": int(value)}


def nice(x, step):
    """Rounds to a multiple of step (halves up), never below one step."""
    return max(step, int(math.floor(x / step + 0.5)) * step)


def price_curve(first, growth, count, step):
    """Entry 0 is never charged; entries 1.. rise geometrically and strictly."""
    prices = [0]
    for n in range(1, count):
        value = nice(first * growth ** (n - 1), step)
        if value <= prices[-1]:
            value = prices[-1] + step
        prices.append(value)
    return prices


# ------------------------------------------------------------------------ guns
GUN_CAP = 10
# id, index, special, name, stat path, coin, gem, medal, ammo price,
# first upgrade price, other ways to obtain.
GUNS = [
    (0, 0, False, "Uzi", "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}", 0, 0, 0, 0, 300, []),
    (1, 1, False, "M4", "Scriptable Object/Gun/M4CQB/gun_M4_lv{0}", 8000, 0, 0, 0, 800, ["StarterPack"]),
    (2, 2, False, "Scar-H", "Scriptable Object/Gun/ScarH/gun_scar_H_lv{0}", 20000, 0, 0, 0, 1300,
     ["BigSalePacks"]),
    (3, 3, False, "AWP", "Scriptable Object/Gun/AWP/gun_awp_lv{0}", 30000, 0, 0, 0, 1700, []),
    (4, 4, False, "Shotgun", "Scriptable Object/Gun/Shotgun/shotgun_lv{0}", 40000, 0, 0, 0, 2100, []),
    (5, 5, False, "P100", "Scriptable Object/Gun/P100/gun_p100_lv{0}", 55000, 0, 0, 0, 2600, []),
    (6, 6, False, "Bullpup", "Scriptable Object/Gun/Bullpup/gun_bullpup_lv{0}", 70000, 0, 0, 0, 3200,
     ["BigSalePacks"]),
    (7, 7, False, "Sniper Rifle", "Scriptable Object/Gun/Sniper Rifle/gun_sniper_rifle_lv{0}", 90000, 0, 0,
     0, 3900, ["BigSalePacks"]),
    (8, 8, False, "Tesla Mini", "Scriptable Object/Gun/Tesla Mini/gun_tesla_mini_lv{0}", 120000, 0, 0, 0,
     4800, []),
    (100, 0, True, "Spread", "Scriptable Object/Gun/Spread/gun_spread_lv{0}", 0, 300, 0, 8, 2000, []),
    (101, 1, True, "Rocket Chaser", "Scriptable Object/Gun/Rocket Chaser/gun_rocket_chaser_lv{0}", 0, 0,
     200, 25, 2400, []),
    (102, 2, True, "Famas", "Scriptable Object/Gun/Famas/gun_famas_lv{0}", 0, 500, 0, 6, 2600,
     ["DailyQuest"]),
    (103, 3, True, "Laser", "Scriptable Object/Gun/Laser/gun_laser_lv{0}", 0, 800, 0, 6, 3000,
     ["BigSalePacks"]),
    (104, 4, True, "Split", "Scriptable Object/Gun/Split/gun_split_lv{0}", 0, 0, 350, 12, 3300, []),
    (105, 5, True, "Fire Ball", "Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv{0}", 0, 1000, 0, 20,
     3700, []),
    (106, 6, True, "Tesla", "Scriptable Object/Gun/Tesla/gun_tesla_lv{0}", 0, 1200, 500, 7, 4200, []),
    (107, 7, True, "Kame Power", "Scriptable Object/Gun/Kame Power/gun_kame_power_lv{0}", 0, 1500, 0, 35,
     4800, []),
    (108, 8, True, "Flame", "Scriptable Object/Gun/Flame/gun_flame_lv{0}", 0, 1800, 0, 6, 5400,
     ["BigSalePacks"]),
]
UPGRADE_GROWTH = 1.45



def gun_table():
    table = {}
    for gid, index, special, name, path, coin, gem, medal, ammo, first, ways in GUNS:
        table[str(gid)] = {
            "id": gid, "index": index, "isSpecialGun": special, "gunName": name, "statsPath": path,
            "coinUnlock": coin, "gemUnlock": gem, "medalUnlock": medal, "ammoPrice": ammo,
            "upgradeInfo": price_curve(first, UPGRADE_GROWTH, GUN_CAP, 50),
            "otherWayObtain": [WAY[w] for w in ways],
        }
    return table


def max_ammo(path):
    """A full magazine at the level cap, as the gun's stat asset has it."""
    asset = os.path.join(RESOURCES, path.replace("{0}", str(GUN_CAP)) + ".json")
    if not os.path.isfile(asset):
        sys.exit(f"missing stat asset {asset}: generate the stat assets first")
    with open(asset, encoding="utf-8") as f:
        return int(json.load(f)["_ammo"])


GRENADE_CAP = 10
MELEE_CAP = 5


def grenade_table():
    return {
        "500": {"id": 500, "grenadeName": "F1", "statsPath": "Scriptable Object/Grenade/Grenade Base/"
                "grenade_base_lv{0}", "coinUnlock": 0, "gemUnlock": 0, "medalUnlock": 0, "pricePerUnit": 300,
                "upgradeInfo": price_curve(600, UPGRADE_GROWTH, GRENADE_CAP, 50), "otherWayObtain": []},
        "501": {"id": 501, "grenadeName": "Tet", "statsPath": "Scriptable Object/Grenade/Grenade Tet/"
                "grenade_Tet_lv{0}", "coinUnlock": 45000, "gemUnlock": 400, "medalUnlock": 0,
                "pricePerUnit": 500, "upgradeInfo": price_curve(1500, UPGRADE_GROWTH, GRENADE_CAP, 50),
                "otherWayObtain": []},
    }


def melee_table():
    return {
        "600": {"id": 600, "weaponName": "Knife", "statsPath": "Scriptable Object/Melee Weapon/Knife/knife_lv{0}",
                "coinUnlock": 0, "gemUnlock": 0, "medalUnlock": 0,
                "upgradeInfo": price_curve(1500, 1.8, MELEE_CAP, 100), "otherWayObtain": []},
        "601": {"id": 601, "weaponName": "Pan", "statsPath": "Scriptable Object/Melee Weapon/Pan/pan_lv{0}",
                "coinUnlock": 25000, "gemUnlock": 0, "medalUnlock": 0,
                "upgradeInfo": price_curve(4000, 1.8, MELEE_CAP, 100), "otherWayObtain": []},
        "602": {"id": 602, "weaponName": "Guitar",
                "statsPath": "Scriptable Object/Melee Weapon/Guitar/guitar_lv{0}",
                "coinUnlock": 0, "gemUnlock": 450, "medalUnlock": 0,
                "upgradeInfo": price_curve(7000, 1.8, MELEE_CAP, 100), "otherWayObtain": []},
    }


# ---------------------------------------------------------------------- stages
# Harder difficulties pay clearly more.
PAY_FACTOR = [1.0, 1.6, 2.4]
EXP_FACTOR = [1.0, 1.5, 2.2]
STAGE_COUNT = 3 * STAGES_PER_MAP

# Gun rewards at the end of each map, by (stage id, difficulty).
GUN_MILESTONES = {
    ("1.8", 0): "GunSpread", ("1.8", 1): "GunBullpup", ("1.8", 2): "GunSniperRifle",
    ("2.8", 0): "GunScarH", ("2.8", 1): "GunTeslaMini", ("2.8", 2): "GunLaser",
    ("3.8", 0): "GunKamePower", ("3.8", 1): "GunBullpup", ("3.8", 2): "GunFlame",
}
# Boosters on the third and sixth stage of each map.
STAGE_BOOSTERS = {3: "BoosterHp", 6: "BoosterDamage"}


def stage_ids():
    return [f"{m}.{s}" for m in (1, 2, 3) for s in range(1, STAGES_PER_MAP + 1)]


def coin_drop(i, d):
    return nice((600 + 60 * i) * PAY_FACTOR[d], 10)


def coin_complete(i, d):
    return nice((400 + 40 * i) * PAY_FACTOR[d], 10)


def first_clear_coin(i, d):
    return nice((500 + 50 * i) * PAY_FACTOR[d], 10)


def first_clear_exp(i, d):
    return nice((50 + 10 * i) * EXP_FACTOR[d], 5)


def first_time_rewards(stage, i, d):
    number = int(stage.split(".")[1])
    rewards = [reward("Coin", first_clear_coin(i, d)), reward("Exp", first_clear_exp(i, d))]
    if number == 4:
        rewards.append(reward("Gem", [10, 15, 25][d]))
    if number == 8:
        rewards.append(reward("Gem", [20, 30, 50][d]))
        if d > 0:
            rewards.append(reward("Medal", [0, 10, 25][d]))
    if number in STAGE_BOOSTERS:
        rewards.append(reward(STAGE_BOOSTERS[number], [1, 2, 3][d]))
    if (stage, d) in GUN_MILESTONES:
        rewards.append(reward(GUN_MILESTONES[(stage, d)], 1))
    return rewards


def stage_table():
    stages = []
    for i, stage in enumerate(stage_ids()):
        m = int(stage.split(".")[0])
        stages.append({
            "stageNameId": stage,
            "map": m,
            "stamina": [4 + m, 6 + m, 8 + m],
            "coinCompleteStage": [coin_complete(i, d) for d in range(3)],
            "firstTimeRewards": {DIFFICULTIES[d]: first_time_rewards(stage, i, d) for d in range(3)},
            "rewards": {DIFFICULTIES[d]: [reward("Coin", coin_drop(i, d))] for d in range(3)},
        })
    return stages


def box_table():
    boxes = []
    for m in (1, 2, 3):
        k = m  # later maps pay more
        boxes.append({
            "map": m,
            "rewards": {
                "0": [reward("Coin", 5000 * k), reward("Gem", 20 * k)]
                + ([reward("GunM4", 1)] if m == 1 else [reward("BoosterCritical", 2)]),
                "1": [reward("Coin", 10000 * k), reward("Gem", 40 * k), reward("Medal", 20 * k)],
                "2": [reward("Coin", 20000 * k), reward("Gem", 80 * k), reward("Medal", 50 * k)]
                + [[reward("GrenadeTet", 5)], [reward("MeleeWeaponPan", 1)], [reward("MeleeWeaponGuitar", 1)]][m - 1],
            },
        })
    return boxes


def stage_base_level(i):
    # 1 at the first stage, 12 at the last, so Crazy (+7) stays within 20.
    return 1 + int(math.floor(11 * i / (STAGE_COUNT - 1) + 0.5))


# Normal guns from cheapest to dearest; what a player on the curve is expected to carry.
GUN_LADDER = [0, 1, 2, 3, 4, 5, 6, 7, 8]


def recommend_table():
    table = {}
    for d in range(3):
        per_stage = {}
        for i, stage in enumerate(stage_ids()):
            # Each gun carries four stages at rising levels; harder runs are two guns ahead.
            power = i + 8 * d
            gun = GUN_LADDER[min(len(GUN_LADDER) - 1, power // 4)]
            level = min(GUN_CAP, 2 + power % 4 + d)
            per_stage[stage] = {"id": gun, "level": level}
        table[DIFFICULTIES[d]] = per_stage
    return table


# --------------------------------------------------------------------- soldier
ZIVAD_CAP = 20


def zivad_table():
    return {"0": {"id": 0, "zivadName": "Ruve", "country": "Desert Corps",
                  "description": "A commando of the desert corps who goes in alone and comes back with everyone.",
                  "upgradeInfo": price_curve(1000, 1.28, ZIVAD_CAP, 100)}}


# id, type (0 passive, 1 active), category (0 offense, 1 defense, 2 utility),
# name, main description ("{0}" = value), sub prefix, values per level.
SKILLS = [
    (0, 0, 0, "Blade Master", "Melee weapon damage +{0}%.", [10, 15, 20, 25, 30]),
    (1, 0, 0, "Rifleman", "Normal gun damage +{0}%.", [5, 8, 11, 14, 17]),
    (2, 0, 0, "Heavy Gunner", "Special gun damage +{0}%.", [5, 8, 11, 14, 17]),
    (3, 0, 0, "Shell Shock", "Grenade hits stun enemies for {0} seconds.", [1, 1.5, 2, 2.5, 3]),
    (4, 0, 0, "Giant Slayer", "Gun hits on enemies with half or more of their HP deal {0}% more damage.",
     [10, 15, 20, 25, 30]),
    (5, 1, 0, "Carpet Bomb", "Active: call down a rain of bombs, one for every 0.3 of its power {0}.",
     [1.4, 2.0, 2.6, 3.2, 3.8]),
    (6, 0, 1, "Phoenix Down", "After a revive you stay immortal for {0} seconds.", [4, 5, 6, 7, 8]),
    (7, 0, 1, "Iron Body", "Max HP +{0}%.", [10, 15, 20, 25, 30]),
    (8, 0, 1, "Sidestep", "{0}% chance to evade a hit.", [5, 7, 9, 11, 13]),
    (9, 0, 1, "Armor Plates", "Damage taken -{0}%.", [5, 8, 11, 14, 17]),
    (10, 0, 1, "Second Wind", "At 20% HP or less, heal {0}% of max HP five times, one second apart.",
     [2, 3, 4, 5, 6]),
    (11, 1, 1, "Mirror Shield", "Active: become immortal and reflect hits for {0} seconds.", [3, 4, 5, 6, 7]),
    (12, 0, 2, "Treasure Hunter", "Coins collected in a won stage +{0}%.", [10, 15, 20, 25, 30]),
    (13, 0, 2, "Fast Learner", "Experience from a won stage +{0}%.", [10, 15, 20, 25, 30]),
    (14, 0, 2, "Sprinter", "Move speed +{0}%.", [5, 8, 11, 14, 17]),
    (15, 0, 2, "Field Medic", "Health pick-ups heal {0}% more.", [20, 30, 40, 50, 60]),
    (16, 0, 2, "Quick Hands", "Grenade cooldown -{0}%.", [10, 15, 20, 25, 30]),
    (17, 1, 2, "Berserk", "Active: damage, attack speed and critical rate +{0}% for up to 15 seconds.",
     [20, 25, 30, 35, 40]),
]
SKILL_MAX_LEVEL = 5
PASSIVE_SKILL_PRICE = [0, 20, 40, 70, 110]
ACTIVE_SKILL_PRICE = [0, 30, 60, 100, 150]


def skill_prerequisite(skill_id):
    """Each column opens at its first slot and branches: 1 and 2 need 0, 3 needs 1,
    4 needs 2, the active skill (5) needs 4."""
    base, slot = skill_id - skill_id % 6, skill_id % 6
    parent = {0: None, 1: 0, 2: 0, 3: 1, 4: 2, 5: 4}[slot]
    return None if parent is None else base + parent


def number(v):
    return int(v) if float(v).is_integer() else v


def skill_table():
    skills = []
    for sid, stype, category, name, main, values in SKILLS:
        req = skill_prerequisite(sid)
        skills.append({
            "id": sid, "type": stype, "catergory": category, "zivadId": 0, "skillName": name,
            "descriptionMain": main, "descriptionSub": "Value per level: ", "maxLevel": SKILL_MAX_LEVEL,
            "isRequirePreviousSkill": req is not None, "requireSkillId": -1 if req is None else req,
            "upgradePrice": ACTIVE_SKILL_PRICE if stype == 1 else PASSIVE_SKILL_PRICE,
            "values": [number(v) for v in values],
        })
    return skills


# -------------------------------------------------------------------- boosters
def booster_table():
    rows = [
        ("Hp", "Medkit", "One use of the HP button restores 40% of max HP.", 600, 40),
        ("Grenade", "Grenade", "One more F1 grenade.", 300, 1),
        ("Damage", "Damage Boost", "Damage +10% and grenades hit 15% harder for one stage.", 800, 10),
        ("CoinMagnet", "Coin Magnet", "Coins fly to you by themselves for one stage.", 500, 1),
        ("Speed", "Speed Boost", "Move 10% faster for one stage.", 500, 10),
        ("Critical", "Critical Boost", "Critical rate +10% for one stage.", 800, 10),
    ]
    return {key: {"type": BOOSTERS.index(key), "boosterName": name, "description": desc, "price": price,
                  "value": value} for key, name, desc, price, value in rows}


# ---------------------------------------------------------------- daily quests
# type number, name, target, title, description, skip price, rewards.
DAILY_QUESTS = [
    (-1, "Tournament Fighter", 1, "Play {0} tournament run.", 10, [("Coin", 3000), ("Exp", 40)]),
    (0, "All Done", 1, "Complete every other quest of the day.", 0, [("Gem", 20), ("Exp", 100)]),
    (1, "Enemy Down", 50, "Kill {0} enemies.", 10, [("Coin", 2500), ("Exp", 40)]),
    (2, "Rifle Hunter", 20, "Kill {0} riflemen.", 10, [("Coin", 2000), ("Exp", 30)]),
    (3, "Knife Fight", 15, "Kill {0} knife soldiers.", 10, [("Coin", 2000), ("Exp", 30)]),
    (4, "Bomb Squad", 10, "Kill {0} grenadiers.", 10, [("Coin", 2000), ("Exp", 30)]),
    (5, "Officer Down", 5, "Kill {0} generals.", 10, [("Coin", 2500), ("Exp", 35)]),
    (6, "Up Close", 10, "Kill {0} enemies with a melee weapon.", 15, [("Coin", 3000), ("Exp", 40)]),
    (7, "Fire in the Hole", 10, "Kill {0} enemies with grenades.", 15, [("Coin", 3000), ("Exp", 40)]),
    (8, "Spread the Word", 1, "Share the game {0} time.", 5, [("Gem", 5)]),
    (9, "Free Gifts", 2, "Open {0} free gifts.", 10, [("Coin", 2000), ("Exp", 30)]),
    (10, "Double Up", 1, "Double a stage reward {0} time.", 10, [("Gem", 10)]),
    (11, "On Duty", 3, "Complete {0} stages.", 15, [("Coin", 4000), ("Exp", 60)]),
    (12, "Perfectionist", 1, "Complete {0} stage with 3 stars.", 20, [("Gem", 10), ("Exp", 60)]),
    (13, "Tank Buster", 3, "Destroy {0} tanks.", 15, [("Coin", 3000), ("Exp", 40)]),
    (14, "Boss Slayer", 1, "Defeat {0} final boss.", 20, [("Coin", 5000), ("Exp", 80)]),
    (15, "Sharp Shooter", 30, "Land {0} critical hits.", 10, [("Coin", 2500), ("Exp", 35)]),
    (16, "Power Up", 1, "Use a damage booster {0} time.", 10, [("BoosterDamage", 1), ("Exp", 30)]),
    (17, "Need for Speed", 1, "Use a speed booster {0} time.", 10, [("BoosterSpeed", 1), ("Exp", 30)]),
    (18, "Patch Up", 1, "Use a medkit booster {0} time.", 10, [("BoosterHp", 1), ("Exp", 30)]),
    (19, "Lucky Shot", 1, "Use a critical booster {0} time.", 10, [("BoosterCritical", 1), ("Exp", 30)]),
    (20, "Gold Rush", 1, "Use a coin magnet {0} time.", 10, [("BoosterCoinMagnet", 1), ("Exp", 30)]),
    (21, "Shopper: Damage", 1, "Buy {0} damage booster.", 5, [("Coin", 1000)]),
    (22, "Shopper: Speed", 1, "Buy {0} speed booster.", 5, [("Coin", 800)]),
    (23, "Shopper: Medkit", 1, "Buy {0} medkit booster.", 5, [("Coin", 900)]),
    (24, "Shopper: Critical", 1, "Buy {0} critical booster.", 5, [("Coin", 1000)]),
    (25, "Shopper: Magnet", 1, "Buy {0} coin magnet.", 5, [("Coin", 800)]),
    (26, "Locked and Loaded", 1, "Refill a special gun {0} time.", 5, [("Coin", 1500)]),
    (27, "Stock Up", 1, "Buy {0} grenade.", 5, [("Coin", 500)]),
    (28, "Survivor", 1, "Pass wave 5 in survival {0} time.", 15, [("Coin", 4000), ("Exp", 60)]),
    (29, "Boosted", 2, "Start {0} stages with a booster.", 10, [("Coin", 2000), ("Exp", 30)]),
]
# What a new day gives, in that order; the starting record holds the same.
DAY_QUESTS = [0, 1, 9, 11, 10]


def daily_quest_table():
    return [{"type": t, "value": target, "title": title, "description": desc, "skipPrice": skip,
             "rewards": [reward(k, v) for k, v in rewards]}
            for t, title, target, desc, skip, rewards in DAILY_QUESTS]


# ---------------------------------------------------------------- achievements
# type number, title, description ("{0}" = requirement), milestones, reward scale.
KILL_LADDER = [100, 500, 2000, 5000, 10000]
SMALL_LADDER = [20, 100, 300, 800]
GUN_KILLS = [50, 250, 1000, 3000]
STAGE_LADDER = [10, 50, 150, 400]
MAP_LADDER = [2, 5, STAGES_PER_MAP]


def ach(t, title, desc, milestones, gem, coin, medal=0):
    return (t, title, desc, milestones, gem, coin, medal)


ACHIEVEMENTS = [
    ach(0, "Exterminator", "Kill {0} enemies.", KILL_LADDER, 10, 3000),
    ach(1, "Hard Case", "Kill {0} enemies on Hard.", [50, 300, 1000, 3000], 15, 4000),
    ach(2, "Madman", "Kill {0} enemies on Crazy.", [50, 300, 1000, 3000], 20, 5000, 5),
    ach(3, "Anti-Air", "Shoot down {0} aircraft.", [5, 25, 100, 300], 15, 3000),
    ach(4, "Tank Hunter", "Destroy {0} tanks.", [5, 25, 100, 300], 15, 3000),
    ach(5, "M4 Veteran", "Kill {0} enemies with the M4.", GUN_KILLS, 10, 3000),
    ach(6, "Scar-H Veteran", "Kill {0} enemies with the Scar-H.", GUN_KILLS, 10, 3500),
    ach(7, "AWP Veteran", "Kill {0} enemies with the AWP.", GUN_KILLS, 10, 4000),
    ach(8, "Famas Veteran", "Kill {0} enemies with the Famas.", GUN_KILLS, 15, 3000, 5),
    ach(9, "Spread Veteran", "Kill {0} enemies with the Spread.", GUN_KILLS, 15, 3000, 5),
    ach(10, "Laser Veteran", "Kill {0} enemies with the Laser.", GUN_KILLS, 15, 3500, 5),
    ach(11, "Rocket Veteran", "Kill {0} enemies with the Rocket Chaser.", GUN_KILLS, 15, 3500, 5),
    ach(12, "Grenadier", "Kill {0} enemies with grenades.", [20, 100, 400, 1000], 10, 3000),
    ach(13, "Close Quarters", "Kill {0} enemies with melee weapons.", [20, 100, 400, 1000], 10, 3000),
    ach(14, "Rifle Breaker", "Kill {0} riflemen.", [50, 250, 1000, 3000], 10, 2500),
    ach(15, "General Hunt", "Kill {0} generals.", SMALL_LADDER, 10, 3000),
    ach(16, "Knife Breaker", "Kill {0} knife soldiers.", SMALL_LADDER, 10, 2500),
    ach(17, "Fire Fighter", "Kill {0} flamethrower soldiers.", SMALL_LADDER, 10, 2500),
    ach(18, "Bomb Disposal", "Kill {0} grenadiers.", SMALL_LADDER, 10, 2500),
    ach(19, "Counter Sniper", "Kill {0} snipers.", SMALL_LADDER, 10, 3000),
    ach(20, "Triple Blast", "Kill 3 or more enemies with one grenade {0} times.", [1, 10, 50], 20, 4000),
    ach(21, "Boots on the Ground", "Play {0} stages.", [10, 50, 200, 500], 10, 3000),
    ach(22, "Mission Accomplished", "Win {0} stages.", STAGE_LADDER, 10, 4000),
    ach(23, "Untouchable", "Win {0} stages without reviving.", [5, 25, 100, 250], 15, 4000),
    ach(24, "Hardened", "Win {0} stages on Hard.", [5, 25, 75, 200], 20, 5000, 5),
    ach(25, "Crazy Brave", "Win {0} stages on Crazy.", [5, 25, 75, 200], 25, 6000, 10),
    ach(26, "Dutiful", "Complete all daily quests {0} times.", [1, 7, 30, 100], 20, 5000, 5),
    ach(27, "Desert Storm", "Complete {0} stages of Storm Desert on Normal.", MAP_LADDER, 30, 10000),
    ach(28, "Desert Fury", "Complete {0} stages of Storm Desert on Hard.", MAP_LADDER, 40, 15000, 10),
    ach(29, "Desert Madness", "Complete {0} stages of Storm Desert on Crazy.", MAP_LADDER, 60, 20000, 20),
    ach(30, "Desert Perfection", "Win {0} Storm Desert stages flawlessly on Normal.", MAP_LADDER, 30, 10000),
    ach(31, "Desert Mastery", "Win {0} Storm Desert stages flawlessly on Hard.", MAP_LADDER, 40, 15000, 10),
    ach(32, "Desert Legend", "Win {0} Storm Desert stages flawlessly on Crazy.", MAP_LADDER, 60, 20000, 20),
    ach(33, "Lab Rat", "Complete {0} stages of Mutant Lab on Normal.", MAP_LADDER, 30, 12000),
    ach(34, "Lab Breaker", "Complete {0} stages of Mutant Lab on Hard.", MAP_LADDER, 40, 18000, 10),
    ach(35, "Lab Madness", "Complete {0} stages of Mutant Lab on Crazy.", MAP_LADDER, 60, 24000, 20),
    ach(36, "Lab Perfection", "Win {0} Mutant Lab stages flawlessly on Normal.", MAP_LADDER, 30, 12000),
    ach(37, "Lab Mastery", "Win {0} Mutant Lab stages flawlessly on Hard.", MAP_LADDER, 40, 18000, 10),
    ach(38, "Lab Legend", "Win {0} Mutant Lab stages flawlessly on Crazy.", MAP_LADDER, 60, 24000, 20),
    ach(39, "Boss Killer", "Defeat {0} final bosses.", [1, 10, 50, 150], 20, 5000),
    ach(40, "Hard Boss Killer", "Defeat {0} final bosses on Hard.", [1, 10, 50], 25, 6000, 10),
    ach(41, "Crazy Boss Killer", "Defeat {0} final bosses on Crazy.", [1, 10, 50], 30, 8000, 15),
    ach(42, "Gun Collector", "Own {0} normal guns.", [2, 4, 6, 9], 20, 5000),
    ach(43, "Special Arsenal", "Own {0} special guns.", [1, 3, 6, 9], 25, 5000, 10),
    ach(44, "Climbing the Ranks", "Reach rank level {0}.", [5, 10, 20, 30], 30, 8000, 10),
    ach(45, "Power Hungry", "Use {0} damage boosters.", [5, 25, 100], 10, 2000),
    ach(46, "Speed Freak", "Use {0} speed boosters.", [5, 25, 100], 10, 2000),
    ach(47, "Crit Seeker", "Use {0} critical boosters.", [5, 25, 100], 10, 2000),
    ach(48, "First Aid", "Use {0} medkit boosters.", [5, 25, 100], 10, 2000),
    ach(49, "Magnetic", "Use {0} coin magnets.", [5, 25, 100], 10, 2000),
    ach(50, "Double or Nothing", "Double a stage reward {0} times.", [5, 25, 100, 300], 10, 3000),
    ach(51, "Gift Lover", "Open {0} free gifts.", [10, 50, 200, 500], 10, 3000),
]


def achievement_table():
    table = []
    for t, title, desc, milestones, gem, coin, medal in ACHIEVEMENTS:
        rows = []
        for step, requirement in enumerate(milestones):
            # Each milestone pays more than the one before.
            scale = 1 + step
            rewards = [reward("Coin", coin * scale), reward("Gem", gem * scale)]
            if medal:
                rewards.append(reward("Medal", medal * scale))
            rows.append({"requirement": requirement, "rewards": rewards})
        table.append({"type": t, "title": title, "description": desc, "milestones": rows})
    return table


# ----------------------------------------------------------------------- ranks
RANK_COUNT = 30
RANK_NAMES = [
    "Recruit", "Private", "Private First Class", "Lance Corporal", "Corporal", "Sergeant",
    "Staff Sergeant", "Sergeant First Class", "Master Sergeant", "First Sergeant", "Sergeant Major",
    "Warrant Officer", "Chief Warrant Officer", "Second Lieutenant", "First Lieutenant", "Captain",
    "Senior Captain", "Major", "Senior Major", "Lieutenant Colonel", "Colonel", "Senior Colonel",
    "Brigadier", "Brigadier General", "Major General", "Lieutenant General", "General",
    "Senior General", "Field Marshal", "Warlord",
]


def rank_exp(level):
    # One power curve: rank 2 after a few stages, rank 30 a long-term goal.
    return 0 if level == 1 else nice(140 * (level - 1) ** 1.8, 10)


def rank_table():
    ranks = []
    for level in range(1, RANK_COUNT + 1):
        rewards = [] if level == 1 else [reward("Coin", 1000 * level), reward("Gem", 10 + 2 * level)]
        if level % 5 == 0:
            rewards.append(reward("Medal", 4 * level))
        benefits = [
            {"type": 0, "value": 1 + (level - 1) // 10},  # HP packs in a stage
            {"type": 1, "value": level - 1},  # bonus coin %
            {"type": 2, "value": (level - 1) // 2},  # bonus exp %
        ]
        ranks.append({"level": level, "exp": rank_exp(level), "rewards": rewards, "benefits": benefits})
    return ranks


def free_gift_table():
    return [
        [reward("Coin", 500)],
        [reward("Coin", 800)],
        [reward("Gem", 5)],
        [reward("Coin", 1200), reward("BoosterHp", 1)],
        [reward("Gem", 10)],
        [reward("Coin", 2000), reward("BoosterDamage", 1)],
        [reward("Gem", 15), reward("BoosterCoinMagnet", 1)],
        [reward("Coin", 3000), reward("Gem", 20)],
    ]


# ------------------------------------------------------------------ tournament
TOURNAMENT_RANKS = [
    (0, "Ducky", 0, [("Coin", 1000)]),
    (1, "Bronze", 3000, [("Coin", 5000), ("Medal", 10)]),
    (2, "Silver", 10000, [("Coin", 10000), ("Medal", 25), ("Gem", 20)]),
    (3, "Gold", 25000, [("Coin", 20000), ("Medal", 50), ("Gem", 40)]),
    (4, "Platinum", 50000, [("Coin", 35000), ("Medal", 80), ("Gem", 60)]),
    (5, "Diamond", 90000, [("Coin", 50000), ("Medal", 120), ("Gem", 100)]),
    (6, "Legend", 150000, [("Coin", 80000), ("Medal", 200), ("Gem", 150), ("TournamentTicket", 5)]),
]


def tournament_rank_table():
    return [{"rankIndex": i, "rankName": name, "score": score, "rewards": [reward(k, v) for k, v in rewards]}
            for i, name, score, rewards in TOURNAMENT_RANKS]


def tournament_top_table():
    return {
        "0": [reward("Gem", 500), reward("Medal", 300), reward("Coin", 100000)],
        "1": [reward("Gem", 300), reward("Medal", 200), reward("Coin", 60000)],
        "2": [reward("Gem", 200), reward("Medal", 120), reward("Coin", 40000)],
    }


# Survival score of a kill is level x 0.5 x base: tougher units score more.
UNIT_SCORES = [
    (0, 10), (1, 14), (2, 12), (3, 10), (4, 16), (5, 16), (7, 12), (8, 14), (9, 12), (10, 14), (11, 18),
    (100, 60), (101, 80), (102, 100), (103, 50),
    (1000, 400), (1001, 500), (1002, 450), (1003, 500), (1004, 600), (1005, 550), (1006, 20),
]


# -------------------------------------------------------------------------- mix
QUEST_TEXTS = {
    "finish_stage": "Complete the stage",
    "finish_stage_in_time": "Complete the stage within {0} seconds",
    "finish_stage_without_revive": "Complete the stage without reviving",
    "combo_kill": "Reach a {0}-kill combo",
    "combo_kill_by_special_gun": "Reach a {0}-kill combo with a special gun",
    "kill_enemy_by_grenade": "Kill {0} enemies with grenades",
    "kill_enemy_by_knife": "Kill {0} enemies with a melee weapon",
    "kill_enemy_by_special_gun": "Kill {0} enemies with a special gun",
    "kill_final_boss": "Defeat the final boss",
    "kill_final_boss_in_time": "Defeat the final boss within {0} seconds",
    "kill_tank_by_grenade": "Destroy {0} tanks with grenades",
    "remaining_hp": "Finish with at least {0}% HP left",
    "boat_not_hit_obstacle": "Steer the boat past every obstacle",
    "use_booster_damage": "Use a damage booster",
    "use_grenades": "Throw {0} grenades",
    "kill_boss_monkey_by_grenade": "Finish the monkey boss with a grenade",
}

GUN_GEM_VALUE = {1: 50, 100: 120, 2: 100, 6: 200, 107: 600, 7: 250, 8: 300, 103: 320, 108: 700}


# ------------------------------------------------------------ player records
def new_player_records():
    skills = {str(sid): 0 for sid, *_ in SKILLS}
    return {
        "new_player_profile": {"level": 1, "exp": 0},
        "new_player_resources_data": {"coin": 1000, "gem": 50, "stamina": 30, "medal": 0, "tournamentTicket": 2},
        "new_player_zivad_data": {"0": {"id": 0, "level": 1}},
        "new_player_zivad_skill_data": {"0": skills},
        "new_player_gun_data": {"0": {"id": 0, "level": 1, "ammo": 0, "isNew": False}},
        "new_player_grenades_data": {"500": {"id": 500, "level": 1, "quantity": 5, "isNew": False}},
        "new_player_melee_weapon_data": {"600": {"id": 600, "level": 1, "isNew": False}},
        "new_player_campaign_stage_progress_data": {},
        "new_player_campaign_reward_progress_data": {},
        "new_player_booster_data": {"Hp": 1, "Damage": 1},
        "new_player_selecting_booster": [],
        "new_player_daily_quest_data": [{"type": t, "progress": 0, "isClaimed": False} for t in DAY_QUESTS],
        "new_player_achievement_data": {},
        "new_player_tutorial_data": {name: False for name in [
            "WorldMap", "Booster", "ActionInGame", "Weapon", "Character", "MenuFeatures",
            "RecommendUpgradeCharacter", "RecommendUpgradeWeapon", "FreeGift", "Mission", "DropGun"]},
    }


def max_records():
    guns = {}
    for gid, _index, special, _name, path, *_rest in GUNS:
        guns[str(gid)] = {"id": gid, "level": GUN_CAP, "ammo": max_ammo(path) if special else 0,
                          "isNew": False}
    return {
        "max_campaign_progress": {stage: [True, True, True] for stage in stage_ids()},
        "max_campaign_reward_progress": {MAPS[m]: [True, True, True] for m in (1, 2, 3)},
        "max_grenade_data": {str(g): {"id": g, "level": GRENADE_CAP, "quantity": 99, "isNew": False}
                             for g in (500, 501)},
        "max_gun_data": guns,
        "max_melee_weapon_data": {str(w): {"id": w, "level": MELEE_CAP, "isNew": False} for w in (600, 601, 602)},
        "max_resources_data": {"coin": 9999999, "gem": 99999, "stamina": 999, "medal": 9999,
                               "tournamentTicket": 99},
        "max_zivad_data": {"0": {"id": 0, "level": ZIVAD_CAP}},
        "max_booster_data": {b: 99 for b in BOOSTERS if b != "Grenade"},
    }


# --------------------------------------------------------------------- output
def table_text(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def record_text(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def all_files():
    files = {}

    def table(path, value):
        files[path] = table_text(value)

    sd = "JSON/Static Data/"
    table(sd + "static_gun_data", gun_table())
    table(sd + "static_grenade_data", grenade_table())
    table(sd + "static_melee_weapon_data", melee_table())
    table(sd + "static_campaign_stage_data", stage_table())
    table(sd + "static_campaign_box_reward_data", box_table())
    table(sd + "static_recommend_gun_data", recommend_table())
    table(sd + "static_zivad_data", zivad_table())
    table(sd + "static_zivad_skill_data", skill_table())
    table(sd + "static_booster_data", booster_table())
    table(sd + "static_daily_quest_data", daily_quest_table())
    table(sd + "static_achievement_data", achievement_table())
    table(sd + "static_rank_data", rank_table())
    table(sd + "static_free_gift_data", free_gift_table())

    td = "JSON/Tournament Data/"
    table(td + "tournament_rank_data", tournament_rank_table())
    table(td + "tournament_top_rank_reward_data", tournament_top_table())
    table(td + "tournament_survival_unit_score_data", {str(uid): score for uid, score in UNIT_SCORES})

    mix = "JSON/Mix/"
    table(mix + "stage_quest_description", QUEST_TEXTS)
    table(mix + "rank_name", {str(i + 1): name for i, name in enumerate(RANK_NAMES)})
    table(mix + "weapon_exchange_to_gem", {str(g): v for g, v in GUN_GEM_VALUE.items()})
    table(mix + "campaign_stage_level_data", {s: stage_base_level(i) for i, s in enumerate(stage_ids())})

    for name, value in new_player_records().items():
        files["JSON/New Player Data/" + name] = record_text(value)
    for name, value in max_records().items():
        files["JSON/TMP/" + name] = record_text(value)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare without writing; exit 1 when stale")
    parser.add_argument("--out", default=RESOURCES, help="the Resources folder to write into")
    args = parser.parse_args()

    assert len(RANK_NAMES) == RANK_COUNT
    stale = []
    for path, text in all_files().items():
        file = os.path.join(args.out, path + ".json")
        current = None
        if os.path.isfile(file):
            with open(file, encoding="utf-8", newline="") as f:
                current = f.read()
        if current == text:
            continue
        stale.append(path)
        if not args.check:
            os.makedirs(os.path.dirname(file), exist_ok=True)
            with open(file, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    for path in stale:
        print(("stale: " if args.check else "wrote: ") + path)
    return 1 if args.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
