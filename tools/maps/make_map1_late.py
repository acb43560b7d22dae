#!/usr/bin/env python3
"""Lays out the second half of map 1 "STORM DESERT": stages 1.5 to 1.8.

    1.5  dusk over the dunes: the first bombers come over
    1.6  the oasis river: a boat run between canyon banks, then on foot
    1.7  the sandstorm canyon: tanks, a helicopter pass and an ambush wave
    1.8  the night convoy: the map's last, longest fight, ending in the boss arena

Writes assets/Resources/Map/1.5.tmj .. 1.8.tmj and their enemy layouts in
assets/Resources/JSON/Map Enemy Data/. Like the practice generator it is a
starting point: once a map has been saved from Tiled the .tmj is the source,
and this refuses to overwrite it unless given --force.

Everything is in world units (1 unit = 32 Tiled pixels, y up, the map's
bottom edge is y = 0). The ground line of play is y = 2; steps are at most
1.2 high, gaps at most 2.5 wide with a floor 1.2 down, so a missed jump costs
a climb and not a life.

    python3 tools/maps/make_map1_late.py [--force] [--out ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_practice_maps import (TiledWriter, color, enemy, prop, trigger, wall, write_stages,  # noqa: E402
                                zone_props)

RIFLE, GENERAL, GRENADE, KNIFE, SNIPER, BAZOOKA = 0, 1, 2, 3, 4, 11
HELICOPTER, TANK = 100, 102

# The stage level each stage plays at on Normal (campaign_stage_level_data);
# written into the layout's `level` for the reader, the game takes the table's.
STAGE_LEVEL = {"1.5": 3, "1.6": 3, "1.7": 4, "1.8": 4}

HEIGHT = 20
GROUND = 2.0
STAND = GROUND + 0.5  # where a soldier is placed on the line of play
GAP_FLOOR = 0.8       # 1.2 below the line of play

# Drops: a health kit on a careful kill, coins on the carriers. An enemy
# drops at most one of its list, and a sure drop hides every entry before
# it, so each carrier lists one thing.
HEALTH = [{"type": 0, "value": 50, "dropRate": 100}]
COINS = [{"type": 2, "value": 20, "dropRate": 100}]
# A special gun left by an officer ahead of the armour.
SPREAD = [{"type": 3, "value": 0, "dropRate": 100}]
ROCKETS = [{"type": 4, "value": 0, "dropRate": 100}]


def tower(x0, x1, y=GROUND):
    """A lookout two steps high on the line of play: a sniper stands on top,
    and the player climbs it to reach him."""
    return [(x0, y), (x0, y + 1), (x0 + 1.5, y + 1), (x0 + 1.5, y + 2), (x1 - 1.5, y + 2), (x1 - 1.5, y + 1),
            (x1, y + 1), (x1, y)]


class Stage:
    """One stage under construction: the map writer plus its enemy layout."""

    def __init__(self, stage_id, width, background, header, palette):
        self.id = stage_id
        self.t = TiledWriter(width, HEIGHT, background, sorted(
            header + [prop("stageNameId", "string", stage_id)], key=lambda p: p["name"]))
        self.p = palette
        self.ground = []
        self.props = []
        self.zones = []
        self.locks = []  # (start wall, lock trigger) of each zone past the first
        self.triggers = []
        self.enemies = []
        self.bombers = []
        self.helicopters = []

    # -- ground --
    def land(self, name, surface, col=None):
        """Ground under a surface line [(x, y), ...] from left to right, down to y = 0.

        Two corners at the same x make a step; the loader cuts the outline
        into convex pieces."""
        x0, x1 = surface[0][0], surface[-1][0]
        corners = [(x0, 0), (x1, 0)] + list(reversed(surface))
        self.ground.append(self.t.polygon(corners, name=name, props=[color(col or self.p["sand"])]))

    def gap_floor(self, x0, x1):
        self.ground.append(self.t.rect(x0, 0, x1, GAP_FLOOR, name="gap floor", props=[color(self.p["rock"])]))

    def ledge(self, x0, x1, y, name="ledge"):
        """A perch above the line of play: enemies stand on it, shots pass through."""
        self.ground.append(self.t.rect(x0, y - 0.5, x1, y, name=name, type_="Ledge",
                                       props=[color(self.p["rock"])]))

    def edges(self):
        w = self.t.w
        self.ground.insert(0, self.t.rect(w - 0.5, 0, w, HEIGHT, name="right edge", type_="Wall"))
        self.ground.insert(0, self.t.rect(0, 0, 0.5, HEIGHT, name="left edge", type_="Wall"))

    # -- props --
    def crate(self, x, y=GROUND, row=1):
        # Side by side, never stacked: crates are fixed in place, and one
        # left over a broken one would hang in the air.
        for i in range(row):
            self.props.append(self.t.rect(x + i, y, x + i + 1, y + 1, type_="Crate"))

    def barrel(self, x, y=GROUND):
        self.props.append(self.t.rect(x, y, x + 0.8, y + 1.2, type_="Barrel"))

    def deco(self, name, x0, y0, x1, y1, col):
        self.props.append(self.t.rect(x0, y0, x1, y1, name=name, type_="Decoration", props=[color(col)]))

    def palm(self, x, y=GROUND):
        self.deco("palm trunk", x, y, x + 0.35, y + 3.2, "#ff6e5434")
        self.props.append(self.t.polygon([(x - 1.2, y + 3.0), (x + 1.6, y + 3.0), (x + 0.2, y + 3.8)],
                                         name="palm leaves", type_="Decoration", props=[color("#ff4f7a3a")]))

    def sandbags(self, x, y=GROUND, width=2.0):
        self.deco("sandbags", x, y, x + width, y + 0.7, "#ffa08a5c")

    def sign(self, x, y=GROUND):
        self.deco("sign post", x, y, x + 0.2, y + 1.8, "#ff6a4a2a")
        self.deco("sign board", x - 0.5, y + 1.3, x + 0.7, y + 1.9, "#ffb08050")

    def wreck(self, x, y=GROUND, width=3.5):
        self.props.append(self.t.polygon([(x, y), (x + width, y), (x + width - 0.6, y + 1.2), (x + 0.8, y + 1.4)],
                                         name="burnt wreck", type_="Decoration", props=[color("#ff4a403a")]))

    # -- zones --
    def zone(self, n, x0, x1, final=False, extra_packs=(), clear_crate=None):
        """Zone n between walls at x0 and x1. Past zone 1 it loads its pack
        just inside the opened wall, announces itself, then locks a few units
        on; `extra_packs` are (x, pack) triggers deeper in a long zone."""
        t = self.t

        def objects():
            objs = [wall(t, x0, "wallStart"), wall(t, x1, "wallEnd")]
            if n > 1:
                objs += [trigger(t, x0 + 1, "LoadNextEnemyPack", str(n)),
                         trigger(t, x0 + 2, "EnterZone"), trigger(t, x0 + 6, "LockZone")]
            for x, pack in extra_packs:
                objs.append(trigger(t, x, "LoadNextEnemyPack", str(pack)))
            if clear_crate is not None:
                objs.append(t.rect(clear_crate, GROUND, clear_crate + 1, GROUND + 1.5, name="supply crate",
                                   type_="Crate", props=[prop("appearWhenClear", "bool", True)]))
            return t.object_layer(f"zone {n} objects", objs)

        self.zones.append(t.group(f"zone {n}", zone_props(n, final), [objects]))
        if n > 1:
            self.locks.append((x0, x0 + 6))

    # -- triggers --
    def side_spawn(self, x, on):
        # Spawns switched on before a zone locks come in behind its start
        # wall and are shut out when it rises: a grenadier left outside
        # lobs grenades over the wall at a soldier who cannot reach him.
        for start, lock in self.locks:
            assert not (on and start <= x < lock + 1), (x, "side spawns on before the lock")
        self.triggers.append(self.t.rect(x, 0, x + 1, 10, "side spawn on" if on else "side spawn off",
                                         "TriggerPointActiveAutoSpawn", [prop("isActiveAutoSpawn", "bool", on)]))

    # -- enemies --
    def add(self, kind, x, y, zone, pack, **kw):
        e = enemy(len(self.enemies), kind, x, y, zone, pack, **kw)
        e["level"] = STAGE_LEVEL[self.id]
        self.enemies.append(e)

    def bomber(self, x, from_left=False):
        self.bombers.append({"position": {"x": x, "y": 4}, "isFromLeft": from_left,
                             "levelInNormal": STAGE_LEVEL[self.id]})

    def helicopter(self, x):
        self.helicopters.append({"position": {"x": x, "y": 4}, "levelInNormal": STAGE_LEVEL[self.id],
                                 "isFinalBoss": False})

    # -- output --
    def points(self, spawn, end, extra=()):
        t = self.t
        pts = [t.point(*spawn, "playerSpawnPoint"), *[t.point(x, y, name) for name, (x, y) in extra],
               t.point(end, STAND, "mapEndPoint"), t.point(0, 10, "marginLeft"), t.point(t.w, 10, "marginRight"),
               t.point(t.w / 2, HEIGHT, "marginTop"), t.point(t.w / 2, 0, "marginBottom")]
        return t.object_layer("points", pts)

    def build(self, backdrops, points_layer):
        t = self.t
        self.edges()
        t.layers.extend(backdrops)
        t.layers.append(t.object_layer("ground", self.ground))
        t.layers.append(t.object_layer("props", self.props))
        t.layers.extend(self.zones)
        t.layers.append(points_layer)
        if self.triggers:
            t.layers.append(t.object_layer("triggers", self.triggers))
        layout = {"enemyData": self.enemies}
        if self.bombers:
            layout["bomberData"] = self.bombers
        if self.helicopters:
            layout["helicopterData"] = self.helicopters
        return t.to_json(), layout


def sky_and_dunes(s, sky, far, near, far_dunes, near_dunes, sky_bands=()):
    """The three scenery layers behind the play: a sky band that barely
    moves, far dunes and near dunes. Dune shapes are (x0, x1, peak)."""
    t = s.t
    w = t.w
    bands = [t.rect(-20, 6, w * 0.05 + 40, HEIGHT, props=[color(sky)])]
    for y0, y1, col in sky_bands:
        bands.append(t.rect(-20, y0, w * 0.05 + 40, y1, props=[color(col)]))
    far_shapes = [t.polygon([(x0, 1), (x1, 1), ((x0 + x1) / 2 + 2, peak), ((x0 + x1) / 2 - 3, peak - 1.2)],
                            props=[color(far)]) for x0, x1, peak in far_dunes]
    near_shapes = [t.polygon([(x0, 1), (x1, 1), ((x0 + x1) / 2, peak)], props=[color(near)])
                   for x0, x1, peak in near_dunes]
    return [t.object_layer("backdrop sky", bands, parallax=(0.05, 1.0)),
            t.object_layer("backdrop far dunes", far_shapes, parallax=(0.2, 1.0)),
            t.object_layer("backdrop near dunes", near_shapes, parallax=(0.5, 1.0))]


def dunes_along(width, factor, step, low, high):
    """Backdrop dunes spread over what a layer scrolling at `factor` shows."""
    span = width * factor + 30
    out, x, i = [], -10.0, 0
    while x < span:
        out.append((x, x + step * 1.6, low + (high - low) * ((i * 7) % 5) / 4))
        x += step
        i += 1
    return out


def dusk_dunes():
    """1.5: dunes at dusk, 200 long, five zones; bombers come over the open sand."""
    s = Stage("1.5", 200, "#ffd9906a", [
        prop("controllerType", "string", "Zivad"),
        prop("enemyAutoSpawnPrefabs", "string", "0,3"),
        prop("enemyPerSpawn", "int", 1),
        prop("enemyPrefabs", "string", "0,1,2,3,4,11"),
        prop("isAutoSpawnEnemy", "bool", True),
        prop("maxLevelAutoSpawn", "int", 3),
        prop("minLevelAutoSpawn", "int", 2),
        prop("timeAutoSpawn", "float", 7.0),
    ], {"sand": "#ffc08a58", "rock": "#ff7a5844", "bunker": "#ff8c8272"})
    G = GROUND
    # Zone 1, 0.5..40: a dune, a first gap, a bunker.
    s.land("landing dunes", [(0, G), (16, G), (20, G + 0.6), (24, G + 1.2), (27, G + 0.6), (30, G), (34, G)])
    s.gap_floor(34, 36.2)
    # Zones 2 and 3, 40..104: the bunker, steps up and down, then the long dune.
    s.land("bunker flats and long dune", [
        (36.2, G), (49, G), (49, G + 1), (53, G + 1), (53, G), (62, G), (62, G + 1), (65, G + 1),
        (65, G + 2), (70, G + 2), (70, G + 1), (72, G + 1), (72, G), (82, G), (90, G + 1.3), (96, G + 1.3),
        (100, G), (104, G)])
    s.gap_floor(104, 106.4)
    s.land("mesa flats", [(106.4, G), (114, G), (114, G + 1.1), (120, G + 1.1), (120, G), (140, G),
                          (145, G + 0.8), (148, G + 1.0), (152, G), (156, G)])
    s.gap_floor(156, 158.2)
    s.land("camp", [(158.2, G), (176, G), (176, G + 1), (180, G + 1), (180, G), (186, G), *tower(186, 192),
                    (200, G)])

    for x in (12, 41, 58, 92.5, 110, 131, 162, 183):
        s.crate(x)
    s.crate(42, row=2)
    s.crate(167, row=2)
    for x in (29, 75, 101, 136, 171, 195.5):
        s.barrel(x)
    s.palm(4)
    s.palm(128)
    s.sandbags(46.5)
    s.sandbags(121)
    s.sandbags(181)
    s.sign(32)
    s.wreck(77)
    s.wreck(141.5, G + 0.4, 3)
    s.deco("bunker face", 49, G, 53, G + 1, s.p["bunker"])

    s.zone(1, 0.5, 40)
    s.zone(2, 40, 82, clear_crate=80)
    s.zone(3, 82, 124, extra_packs=[(106.5, 6)])
    s.zone(4, 124, 164, clear_crate=162)
    s.zone(5, 164, 199, final=True)
    s.side_spawn(47, True)
    s.side_spawn(84, False)

    a = s.add
    # Zone 1: riflemen and a grenadier behind the crates, a knife rush.
    a(RIFLE, 20, G + 1.2, 1, 0)
    a(KNIFE, 26, G + 1.7, 1, 0, jump=True, run=True)
    a(GRENADE, 37.5, STAND, 1, 0, move=False)
    a(RIFLE, 38.5, STAND, 1, 0, drops=COINS)
    a(KNIFE, 33, STAND, 1, 0, main=False, run=True)
    # Zone 2 (pack 2): the bunker, the sniper perch, the steps.
    a(BAZOOKA, 52, G + 1.5, 2, 2, move=False)
    a(RIFLE, 50, G + 1.5, 2, 2)
    a(SNIPER, 69, G + 2.5, 2, 2, move=False, drops=HEALTH)
    a(GRENADE, 59, STAND, 2, 2, move=False)
    a(RIFLE, 67, G + 2.5, 2, 2)
    a(KNIFE, 73, STAND, 2, 2, jump=True, run=True)
    a(GENERAL, 78, STAND, 2, 2, move=False, drops=HEALTH)
    a(RIFLE, 64, G + 1.5, 2, 2, main=False, jump=True)
    # Zone 3 (pack 3 at the wall, pack 6 past the gap): the long dune.
    a(RIFLE, 91, G + 1.8, 3, 3)
    a(GRENADE, 94, G + 1.8, 3, 3, move=False)
    a(KNIFE, 98, G + 1.0, 3, 3, jump=True, run=True, drops=HEALTH)
    a(BAZOOKA, 102.5, STAND, 3, 3, move=False, drops=COINS)
    a(RIFLE, 115, G + 1.6, 3, 6)
    a(SNIPER, 119, G + 1.6, 3, 6, move=False)
    a(GENERAL, 122, STAND, 3, 6, move=False, drops=SPREAD)
    a(KNIFE, 117, G + 1.6, 3, 6, main=False, run=True)
    # Zone 4 (pack 4): a bazooka behind the crate on the flats, then the ridge.
    a(RIFLE, 133, STAND, 4, 4, drops=HEALTH)
    a(BAZOOKA, 133, STAND, 4, 4, move=False, drops=COINS)
    a(GRENADE, 146.5, G + 1.5, 4, 4, move=False)
    a(RIFLE, 153, STAND, 4, 4, move=False)
    a(RIFLE, 160, STAND, 4, 4, drops=HEALTH)
    a(KNIFE, 150, STAND, 4, 4, main=False, jump=True, run=True)
    # Zone 5 (pack 5): the camp and its watchtower.
    a(RIFLE, 174, STAND, 5, 5, drops=HEALTH)
    a(GRENADE, 178, G + 1.5, 5, 5, move=False)
    a(SNIPER, 189, G + 2.5, 5, 5, move=False)
    a(BAZOOKA, 185, STAND, 5, 5, move=False, drops=COINS)
    a(KNIFE, 194, STAND, 5, 5, jump=True, run=True)
    a(GENERAL, 196, STAND, 5, 5, move=False, drops=HEALTH)
    # Bombers over the open sand, one from behind.
    s.bomber(88)
    s.bomber(60, from_left=True)
    s.bomber(170)

    backdrops = sky_and_dunes(
        s, "#ff9a6a80", "#ffb0785a", "#ffc48a5c",
        dunes_along(200, 0.2, 12, 5, 8), dunes_along(200, 0.5, 14, 3.5, 5.5),
        sky_bands=[(11, 14, "#ffc07a6c"), (14, HEIGHT, "#ff6e4a78")])
    return s.build(backdrops, s.points((5, STAND), 197))


def oasis_river():
    """1.6: a boat run up the oasis river between canyon banks, then the shore on foot."""
    s = Stage("1.6", 190, "#ffe8b07a", [
        prop("controllerType", "string", "Boat"),
        # Side spawns only once the boat is left: over the river they would land in the water.
        prop("enemyAutoSpawnPrefabs", "string", "0,3"),
        prop("enemyPerSpawn", "int", 1),
        prop("enemyPrefabs", "string", "0,1,2,3,11"),
        prop("isAutoSpawnEnemy", "bool", True),
        prop("isBoatAutoMoveFirst", "bool", True),
        prop("maxLevelAutoSpawn", "int", 3),
        prop("minLevelAutoSpawn", "int", 2),
        prop("timeAutoSpawn", "float", 6.0),
    ], {"sand": "#ffc89a5e", "rock": "#ff9a5a3c", "bank": "#ffa0623e"})
    t = s.t
    river_end = 146
    bed = 1.6
    s.ground.append(t.rect(0, 0, river_end, bed, name="river bed", props=[color("#ff5a4a36")]))
    # The shore: the boat parks against it and the soldier walks on.
    s.ground.append(t.polygon([(river_end, 0), (190, 0), (190, 2.5), (176, 2.5), (176, 3.5), (172, 3.5),
                               (172, 2.5), (147, 2.5), (river_end, bed)], name="shore", props=[color(s.p["sand"])]))
    banks = [(12, 19, 5.6), (27, 33, 6.2), (46, 53, 5.6), (56, 62, 6.6), (82, 89, 5.8), (93, 99, 6.4),
             (118, 124, 5.8), (128, 135, 6.4)]
    for x0, x1, y in banks:
        s.ledge(x0, x1, y, "canyon bank")
    for x in (10, 24, 40, 53, 69, 77, 90, 106, 113, 126, 139):
        s.crate(x, bed)
    for x in (17, 35, 47, 64, 84, 101, 119, 132):
        s.barrel(x, bed)
    s.props.insert(0, t.rect(0, 0, river_end, 2, name="river", type_="Water", props=[color("#b0489cb0")]))
    s.props.append(t.rect(143, bed, 145, 4, name="jetty", type_="GetOutVehicle"))
    for x in (150, 160, 181):
        s.palm(x, 2.5)
    s.palm(58, 6.6)
    s.palm(95, 6.4)
    s.sandbags(166, 2.5)
    s.sign(155, 2.5)
    s.wreck(184, 2.5, 3)

    s.zone(1, 0.5, 38)
    s.zone(2, 38, 74)
    s.zone(3, 74, 110)
    # Zone 4 ends in the water: the boat waits there until the banks are
    # cleared, rather than parking with a bazooka left behind it.
    s.zone(4, 110, 140)
    s.zone(5, 140, 189, final=True)
    s.side_spawn(153, True)

    a = s.add
    # The banks: riflemen and bazookas that stand their ground.
    a(RIFLE, 15, 6.1, 1, 0, move=False)
    a(BAZOOKA, 30, 6.7, 1, 0, move=False, drops=COINS)
    a(RIFLE, 32, 6.7, 1, 0, move=False)
    a(RIFLE, 48, 6.1, 2, 2, move=False)
    a(BAZOOKA, 51.5, 6.1, 2, 2, move=False, drops=HEALTH)
    a(RIFLE, 58, 7.1, 2, 2, move=False)
    a(BAZOOKA, 61, 7.1, 2, 2, move=False)
    a(RIFLE, 84, 6.3, 3, 3, move=False, drops=COINS)
    a(BAZOOKA, 88, 6.3, 3, 3, move=False)
    a(RIFLE, 95, 6.9, 3, 3, move=False)
    a(BAZOOKA, 98, 6.9, 3, 3, move=False, drops=HEALTH)
    a(RIFLE, 120, 6.3, 4, 4, move=False)
    a(BAZOOKA, 123, 6.3, 4, 4, move=False)
    a(RIFLE, 130, 6.9, 4, 4, move=False, drops=COINS)
    a(BAZOOKA, 134, 6.9, 4, 4, move=False)
    # The shore on foot.
    a(RIFLE, 160, 3, 5, 5)
    a(KNIFE, 164, 3, 5, 5, jump=True, run=True)
    a(GRENADE, 170, 3, 5, 5, move=False)
    a(RIFLE, 174, 4, 5, 5, drops=HEALTH)
    a(BAZOOKA, 179, 3, 5, 5, move=False)
    a(KNIFE, 182, 3, 5, 5, main=False, run=True)
    a(GENERAL, 186, 3, 5, 5, move=False, drops=HEALTH)
    s.helicopter(88)

    backdrops = sky_and_dunes(
        s, "#fff0c490", "#ffb06a48", "#ffc27e50",
        dunes_along(190, 0.2, 10, 7, 11), dunes_along(190, 0.5, 12, 5, 8),
        sky_bands=[(15, HEIGHT, "#ffd8b488")])
    # Far palms of the oasis along the near canyon wall: a thin trunk under a crown.
    for x in (20, 55, 90, 120):
        backdrops[2]["objects"] += [
            t.rect(x, 1, x + 0.3, 5.2, props=[color("#ff7a5a3a")]),
            t.polygon([(x - 1.3, 5.0), (x + 1.6, 5.0), (x + 0.15, 5.9)], props=[color("#ff5a7a42")])]
    return s.build(backdrops, s.points((4, 2.2), 187, extra=[("playerStopPoint", (147.5, 2.6))]))


def storm_canyon():
    """1.7: a canyon in a sandstorm, 228 long, six zones: tanks, a helicopter, an ambush."""
    s = Stage("1.7", 228, "#ffc9a070", [
        prop("controllerType", "string", "Zivad"),
        prop("enemyAutoSpawnPrefabs", "string", "0,3"),
        prop("enemyPerSpawn", "int", 1),
        prop("enemyPrefabs", "string", "0,1,2,3,4,11,102"),
        prop("isAutoSpawnEnemy", "bool", True),
        prop("maxLevelAutoSpawn", "int", 4),
        prop("minLevelAutoSpawn", "int", 2),
        prop("timeAutoSpawn", "float", 8.0),
    ], {"sand": "#ffb58a5a", "rock": "#ff7a5040", "bunker": "#ff8a7c6a"})
    G = GROUND
    t = s.t
    s.land("canyon mouth", [(0, G), (14, G), (18, G + 1), (22, G + 1), (26, G), (32, G)])
    s.gap_floor(32, 34.4)
    s.land("tank road", [(34.4, G), *tower(44, 50), (60, G), (60, G + 1.1), (64, G + 1.1), (64, G), (70, G), (76, G + 1.2),
                         (80, G + 1.2), (86, G)])
    s.gap_floor(86, 88.3)
    s.land("narrows", [(88.3, G), (96, G), (96, G + 1), (99, G + 1), (99, G + 2), (104, G + 2), (104, G + 1),
                       (107, G + 1), (107, G), *tower(130, 135), (150, G)])
    s.gap_floor(150, 152.4)
    s.land("dry lake", [(152.4, G), *tower(164, 169), (172, G), (176, G + 0.8), (180, G + 0.8), (184, G), (196, G)])
    s.gap_floor(196, 198.2)
    s.land("fort", [(198.2, G), (210, G), (210, G + 1.1), (216, G + 1.1), (216, G), *tower(218, 223.5),
                    (228, G)])

    for x in (9, 38, 57, 91, 112, 146, 158, 188, 205):
        s.crate(x)
    s.crate(56, row=2)
    s.crate(140, row=2)
    # The two at the block's foot are fuel for the tank on the road: in the
    # line of fire, they go up beside it and do the grenades' work.
    for x in (24, 51, 64.1, 64.9, 82.5, 109, 139.5, 160, 187.3, 216.8):
        s.barrel(x)
    s.wreck(40.5)
    s.wreck(120)
    s.wreck(176.5, G + 0.8, 3)
    s.sandbags(64.5)
    s.sandbags(101)
    s.sandbags(207)
    s.sign(28)
    s.sign(153)
    s.deco("fort face", 210, G, 216, G + 1.1, s.p["bunker"])

    s.zone(1, 0.5, 36)
    s.zone(2, 36, 84, extra_packs=[(58, 7)], clear_crate=82)
    s.zone(3, 84, 116)
    s.zone(4, 116, 156, clear_crate=154)
    s.zone(5, 156, 196, extra_packs=[(175, 8)])
    s.zone(6, 196, 227, final=True)
    # Side spawns only on the tank road and in the narrows: the dry lake has
    # the helicopter, a bomber and the second tank to itself.
    s.side_spawn(43, True)
    s.side_spawn(118, False)
    # The ambush waits at the fort: the tank on the long flat is fight enough there.
    wave_center = t.point(215, 4.2, "ambush center")
    s.triggers.append(t.rect(204, 0, 205, 10, "ambush", "TriggerPointSpawnWaveEnemy", [
        prop("enemyIds", "string", "0,3"), prop("maxLevel", "int", 4), prop("minLevel", "int", 3),
        prop("spawnPointCenter", "object", wave_center["id"]), prop("totalEnemies", "int", 3)]))
    s.triggers.append(wave_center)

    a = s.add
    # Zone 1: the mouth of the canyon.
    a(RIFLE, 17, G + 1.5, 1, 0)
    a(GRENADE, 21, G + 1.5, 1, 0, move=False)
    a(KNIFE, 25, STAND, 1, 0, jump=True, run=True)
    a(BAZOOKA, 30, STAND, 1, 0, move=False, drops=ROCKETS)
    a(RIFLE, 31, STAND, 1, 0, main=False)
    # Zone 2 (pack 2, pack 7 halfway): the tank road, its tank dug in past the crates.
    a(RIFLE, 44.7, G + 1.5, 2, 2)
    a(SNIPER, 47, G + 2.5, 2, 2, move=False, drops=ROCKETS)
    a(RIFLE, 52.5, STAND, 2, 2, drops=HEALTH)
    a(KNIFE, 55, STAND, 2, 2, main=False, jump=True, run=True)
    # The first tank of the stage has no grenadier beside it and no bomber over it.
    a(TANK, 67, G + 1, 2, 7, move=False)
    a(RIFLE, 73, G + 1.2, 2, 7, move=False, drops=HEALTH)
    a(GENERAL, 81, G + 1.5, 2, 7, move=False, drops=HEALTH)
    # Zone 3 (pack 3): the narrows, steps up to a sandbag line.
    a(RIFLE, 95, STAND, 3, 3, drops=HEALTH)
    a(GRENADE, 102, G + 2.5, 3, 3, move=False)
    a(KNIFE, 106, G + 1.5, 3, 3, jump=True, run=True)
    a(BAZOOKA, 110.5, STAND, 3, 3, move=False, drops=COINS)
    a(RIFLE, 113, STAND, 3, 3, drops=ROCKETS)
    # Zone 4 (pack 4): a tank at the end of the long flat, a sniper on the lookout.
    a(SNIPER, 132.5, G + 2.5, 4, 4, move=False)
    a(RIFLE, 128, STAND, 4, 4, move=False)
    a(RIFLE, 138, STAND, 4, 4)
    a(TANK, 143, G + 1, 4, 4, move=False, drops=HEALTH)
    # Its escort stands before it: behind it, the tank would shield him.
    a(GENERAL, 136, STAND, 4, 4, move=False, drops=COINS)
    a(KNIFE, 137, STAND, 4, 4, main=False, jump=True, run=True)
    # Zone 5 (pack 5, pack 8 on the rise): the dry lake under the helicopter.
    a(RIFLE, 171, STAND, 5, 5, drops=HEALTH)
    a(SNIPER, 166.5, G + 2.5, 5, 5, move=False)
    a(BAZOOKA, 170, STAND, 5, 5, move=False)
    a(GRENADE, 178, G + 1.3, 5, 5, move=False, drops=ROCKETS)
    a(KNIFE, 185, STAND, 5, 8, jump=True, run=True)
    a(TANK, 190, G + 1, 5, 8, move=False, drops=COINS)
    a(RIFLE, 186.5, STAND, 5, 8)
    # Zone 6 (pack 6): the fort, and the ambush.
    a(RIFLE, 206, STAND, 6, 6)
    a(GRENADE, 208, STAND, 6, 6, move=False)
    a(BAZOOKA, 213, G + 1.6, 6, 6, move=False)
    a(SNIPER, 220.7, G + 2.5, 6, 6, move=False, drops=HEALTH)
    a(KNIFE, 218.7, G + 1.5, 6, 6, jump=True, run=True)
    a(GENERAL, 225, STAND, 6, 6, move=False, drops=HEALTH)
    s.helicopter(166)
    s.bomber(100)
    s.bomber(182, from_left=True)

    backdrops = sky_and_dunes(
        s, "#ffb89468", "#ffa27a52", "#ffb08658",
        dunes_along(228, 0.2, 9, 7, 11), dunes_along(228, 0.5, 11, 5, 8),
        sky_bands=[(9, 13, "#a0d8b078"), (13, HEIGHT, "#ff9a7a5a")])
    # The storm: pale dust sheets drawn over the far canyon walls.
    backdrops[1]["objects"] += [t.rect(x, 3, x + 18, 7, props=[color("#60e0c090")]) for x in (0, 30, 60)]
    return s.build(backdrops, s.points((5, STAND), 225))


def night_convoy():
    """1.8: the convoy at night, 252 long, six zones; the boss waits in the last."""
    s = Stage("1.8", 252, "#ff141a30", [
        prop("controllerType", "string", "Zivad"),
        prop("enemyAutoSpawnPrefabs", "string", "0,3"),
        prop("enemyPerSpawn", "int", 1),
        prop("enemyPrefabs", "string", "0,1,2,3,4,11,102"),
        prop("isAutoSpawnEnemy", "bool", True),
        prop("maxLevelAutoSpawn", "int", 4),
        prop("minLevelAutoSpawn", "int", 3),
        prop("timeAutoSpawn", "float", 7.0),
    ], {"sand": "#ff7a6448", "rock": "#ff4a3c34", "bunker": "#ff5a5660"})
    G = GROUND
    t = s.t
    s.land("night dunes", [(0, G), (12, G), (17, G + 1.2), (21, G + 1.2), (26, G), *tower(28, 33), (36, G), (36, G + 1),
                           (40, G + 1), (40, G), (46, G)])
    s.gap_floor(46, 48.3)
    s.land("convoy road", [(48.3, G), (64, G), (68, G + 0.8), (74, G + 0.8), (78, G), *tower(82, 87), (96, G)])
    s.gap_floor(96, 98.4)
    s.land("checkpoint", [(98.4, G), (108, G), (108, G + 1.1), (111, G + 1.1), (111, G + 2.2), (117, G + 2.2),
                          (117, G + 1.1), (120, G + 1.1), (120, G), (140, G)])
    s.gap_floor(140, 142.4)
    s.land("depot", [(142.4, G), (160, G), (165, G + 1.2), (170, G + 1.2), (175, G), (186, G), (186, G + 1),
                     (188, G + 1), (188, G + 2), (192, G + 2), (192, G + 1), (194, G + 1), (194, G), (198, G)])
    s.gap_floor(198, 200.3)
    s.land("arena", [(200.3, G), (252, G)])

    for x in (9, 26.5, 53, 60, 104, 124, 134, 150, 181, 195.5, 205, 240):
        s.crate(x)
    for x in (43, 93, 114, 127, 137, 158, 203, 233):
        s.barrel(x)
    # Fuel drums on the slope beside the road's tank.
    s.barrel(76.6, G + 0.2)
    s.barrel(77.4, G + 0.05)
    s.crate(70, G + 0.8, row=2)
    s.crate(146, row=2)
    s.wreck(56)
    s.wreck(88.5)
    s.wreck(152)
    s.wreck(226, width=4.5)
    s.sandbags(37)
    s.sandbags(121)
    s.sandbags(187)
    s.sign(100)
    s.sign(201)
    s.palm(4)
    s.deco("checkpoint face", 111, G + 1.1, 117, G + 2.2, s.p["bunker"])
    s.deco("lamp", 66, G + 0.8, 66.2, G + 4.5, "#ffe0c060")

    s.zone(1, 0.5, 44)
    s.zone(2, 44, 92, extra_packs=[(70, 8)], clear_crate=90)
    s.zone(3, 92, 138)
    s.zone(4, 138, 176, clear_crate=174)
    s.zone(5, 176, 206)
    s.zone(6, 206, 251, final=True)
    # Side spawns on the convoy road and at the checkpoint only: the depot has
    # its alarm wave, its tank and the helicopter.
    s.side_spawn(51, True)
    s.side_spawn(120, False)
    wave_center = t.point(166, 3, "depot center")
    lock_left = t.rect(207, 0, 208, HEIGHT, "boss lock left")
    lock_right = t.rect(250, 0, 251, HEIGHT, "boss lock right")
    stand = t.point(216, STAND, "boss player stand")
    spawn = t.point(244, 7, "boss spawn")
    base = t.point(232, 6.5, "boss base")
    top = t.point(229, 11, "boss lock top")
    s.triggers += [
        t.rect(150, 0, 151, 10, "depot alarm", "TriggerPointSpawnWaveEnemy", [
            prop("enemyIds", "string", "0,3"), prop("maxLevel", "int", 4), prop("minLevel", "int", 4),
            prop("spawnPointCenter", "object", wave_center["id"]), prop("totalEnemies", "int", 3)]),
        # The boss slot: a helicopter stands in until the map's boss takes it.
        t.rect(213, 0, 214, 10, "boss", "TriggerPointBoss", [
            prop("basePosition", "object", base["id"]), prop("bossId", "int", HELICOPTER),
            prop("isAutoSpawnEnemy", "bool", False), prop("levelInNormal", "int", 4),
            prop("lockPointTop", "object", top["id"]), prop("lockWallLeft", "object", lock_left["id"]),
            prop("lockWallRight", "object", lock_right["id"]),
            prop("playerStandPosition", "object", stand["id"]), prop("spawnPosition", "object", spawn["id"])]),
        wave_center, lock_left, lock_right, stand, spawn, base, top,
    ]

    a = s.add
    # Zone 1: the dunes at night.
    a(RIFLE, 18, G + 1.7, 1, 0)
    a(KNIFE, 24, STAND, 1, 0, jump=True, run=True)
    a(SNIPER, 30.5, G + 2.5, 1, 0, move=False)
    a(GRENADE, 38, G + 1.5, 1, 0, move=False, drops=COINS)
    a(RIFLE, 42, STAND, 1, 0, drops=ROCKETS)
    a(KNIFE, 34, STAND, 1, 0, main=False, run=True)
    # Zone 2 (pack 2, pack 8 at the rise): the convoy road, a tank at its end under the tower.
    a(RIFLE, 55, STAND, 2, 2, drops=HEALTH)
    a(BAZOOKA, 54.2, STAND, 2, 2, move=False, drops=ROCKETS)
    a(GRENADE, 61.2, STAND, 2, 2, move=False)
    a(KNIFE, 62, STAND, 2, 2, main=False, jump=True, run=True)
    a(TANK, 79.8, G + 1, 2, 8, move=False)
    a(GENERAL, 89, STAND, 2, 8, move=False, drops=HEALTH)
    # Zone 3 (pack 3): the checkpoint on its steps.
    a(RIFLE, 102, STAND, 3, 3, drops=HEALTH)
    a(GRENADE, 109.5, G + 1.6, 3, 3, move=False)
    a(BAZOOKA, 116, G + 2.7, 3, 3, move=False)
    a(GENERAL, 118.5, G + 1.6, 3, 3, move=False, drops=ROCKETS)
    a(TANK, 130, G + 1, 3, 3, move=False)
    a(SNIPER, 113, G + 2.7, 3, 3, move=False, drops=COINS)
    a(RIFLE, 135, STAND, 3, 3)
    a(KNIFE, 123, STAND, 3, 3, main=False, jump=True, run=True)
    # Zone 4 (pack 4): the depot and its alarm.
    a(RIFLE, 148, STAND, 4, 4, drops=ROCKETS)
    a(RIFLE, 155, STAND, 4, 4, move=False)
    a(TANK, 168, G + 2.2, 4, 4, move=False, drops=HEALTH)
    a(BAZOOKA, 172, G + 1.5, 4, 4, move=False)
    a(KNIFE, 162, G + 1, 4, 4, jump=True, run=True)
    a(RIFLE, 157, STAND, 4, 4, main=False)
    a(RIFLE, 170, G + 1.7, 4, 4, drops=HEALTH)
    # Zone 5 (pack 5): the gantries before the arena.
    a(SNIPER, 190, G + 2.5, 5, 5, move=False)
    a(RIFLE, 187, G + 1.5, 5, 5)
    a(GRENADE, 193, G + 1.5, 5, 5, move=False, drops=COINS)
    a(BAZOOKA, 196, STAND, 5, 5, move=False)
    a(GENERAL, 203, STAND, 5, 5, move=False, drops=HEALTH)
    a(KNIFE, 201.5, STAND, 5, 5, main=False, jump=True, run=True)
    # Zone 6 (pack 6): the arena's guards stand back, past the boss's base.
    a(RIFLE, 238, STAND, 6, 6, move=False)
    a(GRENADE, 243, STAND, 6, 6, move=False)
    a(BAZOOKA, 247, STAND, 6, 6, move=False, drops=HEALTH)
    a(GENERAL, 249, STAND, 6, 6, move=False, drops=COINS)
    s.helicopter(150)
    s.bomber(108)
    s.bomber(186, from_left=True)

    backdrops = sky_and_dunes(
        s, "#ff1e2644", "#ff2e2c44", "#ff3e3850",
        dunes_along(252, 0.2, 10, 6, 10), dunes_along(252, 0.5, 12, 4, 6.5),
        sky_bands=[(14, HEIGHT, "#ff0e1224"), (8, 9, "#ff3a3a5a")])
    # A moon and a few stars on the sky band.
    backdrops[0]["objects"] += [t.rect(22, 15, 24, 17, props=[color("#ffe8e4c8")])] + [
        t.rect(x, y, x + 0.15, y + 0.15, props=[color("#ffd0d4e8")])
        for x, y in ((4, 16), (10, 18), (15, 14.5), (30, 17.5), (36, 15), (44, 18.5))]
    return s.build(backdrops, s.points((5, STAND), 249))


STAGES = (("1.5", dusk_dunes), ("1.6", oasis_river), ("1.7", storm_canyon), ("1.8", night_convoy))


def main():
    write_stages(__doc__.splitlines()[0], STAGES)


if __name__ == "__main__":
    main()
