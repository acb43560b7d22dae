#!/usr/bin/env python3
"""Lays out the first four stages of map 1 "STORM DESERT": 1.1 to 1.4.

Writes assets/Resources/Map/1.1.tmj .. 1.4.tmj and their enemy layouts in
assets/Resources/JSON/Map Enemy Data/. As with the practice stages, this is a
starting point: once a designer has saved a map in Tiled, the .tmj is the
source, so the script refuses to overwrite unless given --force.

    1.1  noon on the sand road: riflemen and knife soldiers; jump, shoot, crouch, crates
    1.2  a sandstorm: grenadiers join, behind crates
    1.3  night over the dunes, dropped by the transport jet: generals and snipers
    1.4  dusk in a red canyon with an oasis: bazookas and the first tank

World units throughout (1 unit = 32 Tiled pixels, y up from the bottom edge).

    python3 tools/maps/make_map1_early.py [--force] [--out ASSETS_DIR] [STAGE ...]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_practice_maps import (TiledWriter, color, enemy, prop, trigger, wall, write_stages,  # noqa: E402
                                zone_props)

RIFLE, GENERAL, GRENADE, KNIFE, SNIPER, BAZOOKA, TANK = 0, 1, 2, 3, 4, 11, 102

# Geometry the soldier can always manage (he jumps about 1.4 high and runs
# about 4 units a second): a step he walks or hops up, the widest gap, the
# depth of a gap's floor (a missed jump costs a climb, not a life), and the
# room he needs under anything overhead.
MAX_STEP = 1.2
MAX_GAP = 2.5
GAP_DEPTH = 1.2
HEADROOM = 2.0

MAP_HEIGHT = 18

# A layer scrolling at factor f shows, around the camera at x, its own
# x - f * x: at the left end of the stage that lies up to half a view left
# of 0, so the scenery starts this far left.
LEFT_OVERHANG = 8

# Enemy levels of the stage table; the game takes the stage's own level, the
# file keeps the same number so the two never read differently.
STAGE_LEVEL = {"1.1": 1, "1.2": 1, "1.3": 2, "1.4": 2}


def health(rate=25):
    return [{"type": 0, "value": 0, "dropRate": rate}]


def coins(amount=10, rate=60):
    return [{"type": 2, "value": amount, "dropRate": rate}]


def rocket_chaser(rate=100):
    # The special gun that homes on vehicles: handed out before the first tank.
    return [{"type": 4, "value": 0, "dropRate": rate}]


class Terrain:
    """The stage's floor as runs of ground cut by gaps, drawn left to right."""

    def __init__(self, x0, height):
        self.x = x0
        self.h = height
        self.runs = [[(x0, height)]]
        self.pits = []  # (x0, x1, floor height)

    def flat(self, length):
        self.x += length
        self.runs[-1].append((self.x, self.h))
        return self

    def slope(self, length, rise):
        # Dunes stay walkable: no steeper than 1 in 2.5.
        assert abs(rise) <= length * 0.4 + 1e-9, (self.x, length, rise)
        self.x += length
        self.h += rise
        self.runs[-1].append((self.x, self.h))
        return self

    def step(self, rise):
        assert abs(rise) <= MAX_STEP + 1e-9, (self.x, rise)
        self.h += rise
        self.runs[-1].append((self.x, self.h))
        return self

    def gap(self, width):
        assert width <= MAX_GAP + 1e-9, (self.x, width)
        self.pits.append((self.x, self.x + width, self.h - GAP_DEPTH))
        self.x += width
        self.runs.append([(self.x, self.h)])
        return self

    def height_at(self, x):
        for run in self.runs:
            for (ax, ay), (bx, by) in zip(run, run[1:]):
                if ax <= x <= bx and bx > ax:
                    return ay + (by - ay) * (x - ax) / (bx - ax)
        for x0, x1, floor in self.pits:
            if x0 <= x <= x1:
                return floor
        raise ValueError(f"no ground at x = {x}")

    def polygons(self):
        """One outline per run: along the bottom, then back over the surface."""
        shapes = []
        for run in self.runs:
            x0, x1 = run[0][0], run[-1][0]
            corners = [(x0, 0), (x1, 0)]
            for x, y in reversed(run):
                if corners[-1] != (x, y):
                    corners.append((x, y))
            shapes.append(corners)
        return shapes


class Stage:
    """One stage: terrain, solids, props, zones, triggers, backdrops and enemies."""

    def __init__(self, stage_id, length, sky, header, look):
        self.id = stage_id
        self.length = length
        self.look = look
        self.t = TiledWriter(length, MAP_HEIGHT, sky, sorted(
            header + [prop("stageNameId", "string", stage_id)], key=lambda p: p["name"]))
        self.terrain = Terrain(0, 2)
        self.blocks = []      # (x0, x1, top, name, colour): bunkers and mesas on the floor
        self.platforms = []   # (x0, x1, y, name): thin floating ground the soldier may climb to
        self.props = []       # objects of the props layer
        self.zones = []       # dicts: x0, x1, final, packs [(x, number)], clear_props
        self.auto_spawn = []  # (x, on)
        self.waves = []       # (x, centre x, total, kinds)
        self.enemies = []
        self.next_pack = 2

    # -- geometry --
    def surface(self, x):
        top = self.terrain.height_at(x)
        for x0, x1, block_top, *_ in self.blocks:
            if x0 <= x <= x1:
                top = max(top, block_top)
        return top

    def block(self, x0, x1, rise, name, colour=None):
        """A bunker or rock standing on the floor, climbed like a step."""
        assert rise <= MAX_STEP + 1e-9, (name, rise)
        base = min(self.terrain.height_at(x0), self.terrain.height_at(x1))
        high = max(self.terrain.height_at(x0), self.terrain.height_at(x1))
        assert high - base < 0.05, f"{name}: stand blocks on level ground"
        self.blocks.append((x0, x1, base + rise, name, colour or self.look["concrete"]))
        return base + rise

    def platform(self, x0, x1, above, name):
        """Floating ground with room to walk under it."""
        floor = max(self.surface(x) for x in (x0, (x0 + x1) / 2, x1))
        assert above >= HEADROOM, name
        self.platforms.append((x0, x1, floor + above, name))
        return floor + above + 0.4

    # -- props --
    def clear_of_gaps(self, x0, x1):
        # A jump over a crate must not come down in a gap.
        for g0, g1, _ in self.terrain.pits:
            assert not (g0 - 4.0 < x1 and x0 < g1 + 1.0), f"stage {self.id}: prop at {x0} too near the gap at {g0}"

    def crate(self, x, stack=1, on=None):
        self.clear_of_gaps(x, x + 1)
        base = self.surface(x + 0.5) if on is None else on
        for i in range(stack):
            self.props.append(self.t.rect(x, base + i, x + 1, base + i + 1, type_="Crate"))

    def barrel(self, x, on=None):
        self.clear_of_gaps(x, x + 0.8)
        base = self.surface(x + 0.4) if on is None else on
        self.props.append(self.t.rect(x, base, x + 0.8, base + 1.2, type_="Barrel"))

    def deco(self, x, width, height, name, colour, sink=0.0):
        base = self.surface(x + width / 2) - sink
        self.props.append(self.t.rect(x, base, x + width, base + height, name=name, type_="Decoration",
                                      props=[color(colour)]))

    def palm(self, x):
        base = self.surface(x + 0.2)
        self.props.append(self.t.rect(x, base, x + 0.4, base + 3.2, name="palm trunk", type_="Decoration",
                                      props=[color("#ff7a5a36")]))
        self.props.append(self.t.polygon([(x - 1.3, base + 3.0), (x + 0.2, base + 3.6), (x + 1.7, base + 3.0),
                                          (x + 0.2, base + 3.3)], name="palm leaves", type_="Decoration",
                                         props=[color(self.look["leaf"])]))

    def wreck(self, x, name="burnt-out jeep"):
        base = self.surface(x + 1.5)
        self.props.append(self.t.polygon([(x, base), (x + 3, base), (x + 2.6, base + 1.1), (x + 1.8, base + 1.1),
                                          (x + 1.4, base + 1.6), (x + 0.4, base + 1.5)], name=name,
                                         type_="Decoration", props=[color("#ff4a3e36")]))

    def sandbags(self, x, width=1.6):
        base = self.surface(x + width / 2)
        self.props.append(self.t.polygon([(x, base), (x + width, base), (x + width - 0.2, base + 0.6),
                                          (x + 0.2, base + 0.6)], name="sandbags", type_="Decoration",
                                         props=[color("#ffb09060")]))

    def sign(self, x, name="road sign"):
        self.deco(x, 0.2, 1.8, name + " post", "#ff6a4a2a")
        base = self.surface(x + 0.1)
        self.props.append(self.t.rect(x - 0.5, base + 1.3, x + 0.7, base + 1.9, name=name, type_="Decoration",
                                      props=[color("#ffc04a2a")]))

    # -- zones, triggers, enemies --
    def zone(self, x0, x1, final=False, extra_packs=(), clear_props=()):
        number = len(self.zones) + 1
        packs = []
        if number > 1:
            packs.append((x0 + 1, self.next_pack))
            self.next_pack += 1
        for x in extra_packs:
            packs.append((x, self.next_pack))
            self.next_pack += 1
        self.zones.append({"id": number, "x0": x0, "x1": x1, "final": final, "packs": packs,
                           "clear_props": clear_props})
        return [p for _, p in packs]

    def add(self, kind, x, zone, pack=None, y=None, main=True, move=True, jump=False, run=False, drops=None):
        if y is None:
            y = self.surface(x) + 0.5
        z = self.zones[zone - 1]
        assert z["x0"] < x < z["x1"], (self.id, kind, x, zone)
        if pack is None:
            pack = 0 if zone == 1 else z["packs"][0][1]
        entry = enemy(len(self.enemies), kind, round(x, 2), round(y, 2), zone, pack, main=main, move=move,
                      jump=jump, run=run, drops=drops)
        entry["level"] = STAGE_LEVEL[self.id]
        self.enemies.append(entry)

    def side_spawns(self, x, on):
        # Spawns switched on before a zone locks come in behind its start
        # wall and are shut out when it rises: a grenadier left outside
        # lobs grenades over the wall at a soldier who cannot reach him.
        for z in self.zones[1:]:
            assert not (on and z["x0"] <= x < z["x0"] + 7), (self.id, "side spawns on before the lock", x)
        self.auto_spawn.append((x, on))

    def wave(self, x, centre, total, kinds):
        self.waves.append((x, centre, total, kinds))

    # -- output --
    def build(self, backdrops, jet=None):
        t, look, L = self.t, self.look, self.t.layers
        for name, parallax, shapes in backdrops:
            objects = [t.polygon(c, props=[color(col)]) if len(c) > 2 else t.rect(*c[0], *c[1], props=[color(col)])
                       for c, col in shapes]
            L.append(t.object_layer(name, objects, parallax=(parallax, 1.0)))

        ground = [t.rect(0, 0, 0.5, MAP_HEIGHT, name="left edge", type_="Wall"),
                  t.rect(self.length - 0.5, 0, self.length, MAP_HEIGHT, name="right edge", type_="Wall")]
        for i, corners in enumerate(self.terrain.polygons()):
            ground.append(t.polygon(corners, name=f"{look['ground name']} {i + 1}", props=[color(look["sand"])]))
        for x0, x1, floor in self.terrain.pits:
            ground.append(t.rect(x0, 0, x1, floor, name="gap floor", props=[color(look["rock"])]))
        for x0, x1, top, name, colour in self.blocks:
            base = self.terrain.height_at(x0)
            ground.append(t.rect(x0, base - 0.3, x1, top, name=name, props=[color(colour)]))
        for x0, x1, y, name in self.platforms:
            ground.append(t.rect(x0, y, x1, y + 0.4, name=name, props=[color(look["rock"])]))
        L.append(t.object_layer("ground", ground))

        L.append(t.object_layer("props", self.props))

        for z in self.zones:
            def objects(z=z):
                o = [wall(t, z["x0"] if z["id"] > 1 else 0.5, "wallStart"), wall(t, z["x1"], "wallEnd")]
                if z["id"] > 1:
                    first_x, first_pack = z["packs"][0]
                    o.append(trigger(t, first_x, "LoadNextEnemyPack", str(first_pack)))
                    o.append(trigger(t, z["x0"] + 2, "EnterZone"))
                    o.append(trigger(t, z["x0"] + 6, "LockZone"))
                    for x, number in z["packs"][1:]:
                        o.append(trigger(t, x, "LoadNextEnemyPack", str(number)))
                for x, what in z["clear_props"]:
                    base = self.surface(x + 0.5)
                    o.append(t.rect(x, base, x + 1, base + 1, name=what, type_="Crate",
                                    props=[prop("appearWhenClear", "bool", True)]))
                return t.object_layer(f"zone {z['id']} objects", o)
            L.append(t.group(f"zone {z['id']}", zone_props(z["id"], z["final"]), [objects]))

        # Dropped by the jet, he lands under its destination.
        spawn_x = jet[1][0] if jet else 4.0
        points = [
            t.point(spawn_x, self.surface(spawn_x) + 0.5, "playerSpawnPoint"),
            t.point(self.length - 3, self.surface(self.length - 3) + 0.5, "mapEndPoint"),
            t.point(0, 9, "marginLeft"),
            t.point(self.length, 9, "marginRight"),
            t.point(self.length / 2, MAP_HEIGHT, "marginTop"),
            t.point(self.length / 2, 0, "marginBottom"),
            t.point(7.5, 4, "cameraInitialPoint"),
        ]
        if jet:
            start, dest = jet
            points += [t.point(*start, "jetStartPoint"), t.point(*dest, "jetDestination")]
        L.append(t.object_layer("points", points))

        triggers = []
        for x, on in self.auto_spawn:
            triggers.append(t.rect(x, 0, x + 1, 10, "side spawns " + ("on" if on else "off"),
                                   "TriggerPointActiveAutoSpawn", [prop("isActiveAutoSpawn", "bool", on)]))
        helpers = []
        for x, centre, total, kinds in self.waves:
            c = t.point(centre, self.surface(centre) + 1, "ambush centre")
            helpers.append(c)
            level = STAGE_LEVEL[self.id]
            triggers.append(t.rect(x, 0, x + 1, 10, "ambush", "TriggerPointSpawnWaveEnemy", [
                prop("enemyIds", "string", ",".join(map(str, kinds))), prop("maxLevel", "int", level),
                prop("minLevel", "int", level), prop("spawnPointCenter", "object", c["id"]),
                prop("totalEnemies", "int", total)]))
        if triggers:
            L.append(t.object_layer("triggers", triggers + helpers))

        return t.to_json(), {"enemyData": self.enemies}


def header(kinds, side_kinds, every, side_max, jet=False):
    return [
        prop("controllerType", "string", "Zivad"),
        prop("enemyAutoSpawnPrefabs", "string", ",".join(map(str, side_kinds))),
        prop("enemyPerSpawn", "int", 1),
        prop("enemyPrefabs", "string", ",".join(map(str, kinds))),
        prop("isAutoSpawnEnemy", "bool", True),
        prop("isZivadStartOnJet", "bool", jet),
        prop("maxLevelAutoSpawn", "int", side_max),
        prop("minLevelAutoSpawn", "int", 1),
        prop("timeAutoSpawn", "float", every),
    ]


def sky_bands(width, colours, top=MAP_HEIGHT):
    """Horizontal bands from the horizon (y = 2) up, nearest the horizon first."""
    bands, y = [], 2.0
    step = (top - 2.0) / len(colours)
    for c in colours:
        bands.append(([(-LEFT_OVERHANG, y), (width, y + step)], c))
        y += step
    bands.insert(0, ([(-LEFT_OVERHANG, 0), (width, 2.0)], colours[0]))
    return bands


def dune_line(x0, x1, base, peaks, colour):
    """Rolling dunes as one polygon: `peaks` are (x, height) crests over `base`.

    The polygon reaches down to y = 0 so that no sky shows through a gap.
    """
    corners = [(x0, 0), (x1, 0)]
    for x, h in reversed(peaks):
        corners.append((x, base + h))
    return corners, colour


def dune_row(x0, x1, base, spacing, heights, colour, phase=0.0):
    peaks, x, i = [], x1 - spacing / 2 + phase, 0
    while x > x0 + spacing / 4:
        peaks.append((round(x, 2), heights[i % len(heights)]))
        peaks.append((round(x - spacing / 2, 2), heights[i % len(heights)] * 0.35))
        x -= spacing
        i += 1
    peaks.sort()
    return dune_line(x0, x1, base, peaks, colour)


def backdrop_set(length, sky, far, near, extras_far=(), extras_near=()):
    """Sky band, far dunes and near dunes, each wide enough for its scroll."""
    view = 16
    sky_w = length * 0.05 + view
    far_w = length * 0.2 + view
    near_w = length * 0.5 + view
    far_dunes = dune_row(-LEFT_OVERHANG, far_w, 1.5, 9, (4.5, 3.2, 5.5, 3.8), far)
    near_dunes = dune_row(-LEFT_OVERHANG, near_w, 1.0, 7, (2.6, 1.8, 3.2), near, 2.0)
    return [
        ("backdrop sky", 0.05, sky_bands(sky_w, sky)),
        ("backdrop far dunes", 0.2, [far_dunes] + list(extras_far)),
        ("backdrop near dunes", 0.5, [near_dunes] + list(extras_near)),
    ]


# --------------------------------------------------------------- 1.1

def stage_1_1():
    """A first stage, bright noon: one thing at a time, riflemen and knives."""
    look = {"sand": "#ffd9b36f", "rock": "#ff9a7650", "concrete": "#ffa89c86", "leaf": "#ff5c8a3a",
            "ground name": "sand road"}
    s = Stage("1.1", 164, "#ff8ec9ee", header([RIFLE, KNIFE], [KNIFE, RIFLE], 14.0, 1), look)
    T = s.terrain
    # Zone 1 (0-36): walk and shoot; one low dune and a crate to hop.
    T.flat(14).slope(5, 0.8).flat(3).slope(5, -0.8).flat(9)
    # Zone 2 (36-74): the first gap on the way in, steps up a rock, crates as cover.
    T.flat(0.8).gap(1.8).flat(13.2).step(0.8).flat(3).step(0.8).flat(6).step(-0.8).flat(4).step(-0.8).flat(9.2)
    # Zone 3 (74-118): a wider gap, a dune, a bunker.
    T.flat(0.8).gap(2.0).flat(1.2).slope(6, 0.8).flat(3).slope(6, -0.8).flat(11)
    T.slope(4, 0.6).flat(6).slope(4, -0.6)
    # Zone 4 (118-164): a last gap before the outpost, final.
    T.flat(0.8).gap(2.0).flat(43.2)
    assert abs(T.x - 164) < 1e-6, T.x
    s.block(95, 99, 1.0, "bunker")
    s.block(136, 142, 1.2, "outpost roof")

    s.zone(0, 36)
    s.zone(36, 74, clear_props=[(71, "supply crate")])
    s.zone(74, 118, extra_packs=[99])
    s.zone(118, 163, final=True)
    s.side_spawns(46, True)
    s.side_spawns(116, False)

    # Props: a crate to hop at the start, cover in zone 2, barrels by the bunker.
    s.crate(11)
    s.crate(45.5)
    s.crate(57, 2)
    s.crate(58)
    s.barrel(66)
    s.crate(93.5)
    s.barrel(100.5)
    s.crate(124)
    s.crate(125)
    s.barrel(132)
    s.crate(149, 2)
    s.sign(2.5, "road sign")
    s.palm(30)
    s.palm(33.5)
    s.wreck(62)
    s.sandbags(100.2)
    s.sandbags(134.5)
    s.palm(158)
    s.deco(143, 0.2, 3.5, "flag pole", "#ff5a5a5a")

    # Zone 1: two riflemen in the open, a knife soldier who rushes.
    s.add(RIFLE, 20, 1, drops=coins())
    s.add(RIFLE, 28, 1)
    s.add(KNIFE, 33, 1, run=True, drops=health(30))
    # Zone 2 (pack 2): behind the crates and on the steps; shots at head height teach crouching.
    s.add(RIFLE, 47, 2, move=False)
    s.add(RIFLE, 59.6, 2, move=False, drops=coins())
    s.add(KNIFE, 55, 2, jump=True, run=True)
    s.add(RIFLE, 63, 2, move=False)
    s.add(KNIFE, 68, 2, jump=True, run=True)
    s.add(RIFLE, 71, 2, drops=health())
    # Zone 3 (packs 3, then 4 at x 99): the dune, the bunker, the far rise.
    s.add(RIFLE, 85.5, 3, move=False)
    s.add(KNIFE, 90, 3, run=True)
    s.add(RIFLE, 97, 3, move=False, drops=coins())
    s.add(RIFLE, 107, 3, pack=4)
    s.add(KNIFE, 110, 3, pack=4, jump=True, run=True, drops=health())
    s.add(RIFLE, 113.5, 3, pack=4, move=False)
    # Zone 4 (pack 5): the outpost.
    s.add(RIFLE, 127, 4)
    s.add(KNIFE, 131, 4, run=True)
    s.add(RIFLE, 138, 4, move=False, drops=coins(15))
    s.add(KNIFE, 146, 4, run=True)
    s.add(RIFLE, 152, 4, drops=health())
    s.add(RIFLE, 158, 4, move=False)

    back = backdrop_set(164, ["#ffb8def4", "#ffa2d2f0", "#ff8ec9ee"], "#ffe6cc96", "#ffdcb87c")
    return s.build(back)


# --------------------------------------------------------------- 1.2

def stage_1_2():
    """A sandstorm: a dusty ochre sky, crates everywhere, grenadiers behind them."""
    look = {"sand": "#ffcf9e5a", "rock": "#ff8e6a44", "concrete": "#ff9c8c72", "leaf": "#ff6a7a3a",
            "ground name": "storm flats"}
    s = Stage("1.2", 192, "#ffd2a064", header([RIFLE, GRENADE, KNIFE], [RIFLE, KNIFE], 12.0, 1), look)
    T = s.terrain
    # Zone 1 (0-38).
    T.flat(12).slope(6, 1.0).flat(4).slope(6, -1.0).flat(10)
    # Zone 2 (38-82): the crate yard.
    T.flat(0.8).gap(2.0).flat(17.2).slope(5, 1.0).flat(5).slope(5, -1.0).flat(9)
    # Zone 3 (82-128): the high dune with steps down and a gap.
    T.flat(0.8).gap(2.0).flat(1.2).slope(8, 1.6).flat(1).step(1.0).flat(6).step(-1.0).flat(1).slope(6, -1.6)
    T.flat(20)
    # Zone 4 (128-158): the wrecked convoy.
    T.flat(0.8).gap(2.0).flat(13.2).slope(4, 0.8).flat(4).slope(4, -0.8).flat(2)
    # Zone 5 (158-192): the depot, final.
    T.flat(34)
    assert abs(T.x - 192) < 1e-6, T.x
    s.block(64, 67, 1.1, "concrete slab")
    s.block(170, 177, 1.2, "depot roof")
    s.platform(102, 106.5, 2.0, "lookout deck")  # a hop up from the dune's top step

    s.zone(0, 38)
    s.zone(38, 82, extra_packs=[62])
    s.zone(82, 128, extra_packs=[106])
    s.zone(128, 158)
    s.zone(158, 191, final=True)
    s.side_spawns(45, True)
    s.side_spawns(100, False)
    s.side_spawns(135, True)
    s.side_spawns(157, False)

    s.crate(9)
    s.crate(23)
    s.crate(28)
    s.crate(29)
    s.crate(51)
    s.crate(52)
    s.crate(51.5, 1, on=s.surface(52) + 1)
    s.barrel(55)
    s.crate(70)
    s.crate(74, 2)
    s.barrel(77)
    s.crate(94)
    s.barrel(118)
    s.crate(138)
    s.crate(139)
    s.barrel(143)
    s.crate(166)
    s.crate(167)
    s.barrel(180)
    s.crate(184, 2)
    s.sign(3, "storm warning sign")
    s.wreck(136, "sunk truck")
    s.wreck(150, "burnt-out jeep")
    s.sandbags(70)
    s.sandbags(163)
    s.deco(186, 0.2, 3.8, "wind sock pole", "#ff5a5a5a")
    s.deco(186.2, 1.2, 0.4, "wind sock", "#ffe0602a", sink=-3.2)

    # Zone 1.
    s.add(RIFLE, 18, 1)
    s.add(KNIFE, 26, 1, run=True)
    s.add(GRENADE, 30.5, 1, move=False, drops=coins())
    s.add(RIFLE, 35, 1, drops=health(30))
    # Zone 2 (pack 2, then 3 at x 62): the crate yard, grenadiers behind cover.
    s.add(RIFLE, 48, 2)
    s.add(GRENADE, 53.5, 2, y=s.surface(54) + 0.5, move=False)
    s.add(KNIFE, 57, 2, run=True, jump=True)
    s.add(RIFLE, 65.5, 2, move=False, drops=coins())
    s.add(GRENADE, 72, 2, pack=3, move=False, drops=health())
    s.add(RIFLE, 76, 2, pack=3)
    s.add(KNIFE, 79, 2, pack=3, run=True, jump=True)
    # Zone 3 (pack 4, then 5 at x 106): up the dune; a rifleman on the lookout deck.
    s.add(RIFLE, 92, 3)
    s.add(GRENADE, 96, 3, move=False)
    s.add(KNIFE, 100, 3, run=True)
    s.add(RIFLE, 98, 3, move=False, drops=coins())
    s.add(GRENADE, 116, 3, pack=5, move=False)
    s.add(RIFLE, 121, 3, pack=5, drops=health())
    s.add(KNIFE, 125, 3, pack=5, run=True, jump=True)
    # Zone 4 (pack 6): the convoy.
    s.add(RIFLE, 137, 4, move=False)
    s.add(GRENADE, 140.5, 4, move=False)
    s.add(KNIFE, 144, 4, run=True, jump=True)
    s.add(RIFLE, 152, 4, drops=coins())
    s.add(GRENADE, 155, 4, move=False, drops=health())
    # Zone 5 (pack 7): the depot.
    s.add(RIFLE, 166.5, 5)
    s.add(GRENADE, 168.5, 5, move=False)
    s.add(RIFLE, 173, 5, move=False, drops=coins(15))
    s.add(KNIFE, 178, 5, run=True)
    s.add(GRENADE, 183, 5, move=False)
    s.add(RIFLE, 187, 5, drops=health())

    haze = ([(-2, 2), (48, 6.5)], "#40e8b070")  # dust hanging over the far dunes
    back = backdrop_set(192, ["#ffe0b478", "#ffd8a86a", "#ffc89458"], "#ffc49458", "#ffbd8a4c",
                        extras_far=[haze])
    return s.build(back)


# --------------------------------------------------------------- 1.3

def stage_1_3():
    """Night over the dunes: dropped by the jet, snipers on the watchtowers."""
    look = {"sand": "#ff6e6a80", "rock": "#ff4a4656", "concrete": "#ff5e6070", "leaf": "#ff304a3a",
            "ground name": "moonlit dune"}
    kinds = [RIFLE, GENERAL, GRENADE, KNIFE, SNIPER]
    s = Stage("1.3", 218, "#ff141a36", header(kinds, [RIFLE, KNIFE, GRENADE], 11.0, 2, jet=True), look)
    T = s.terrain
    # Zone 1 (0-40): the drop zone.
    T.flat(16).slope(6, 1.2).flat(4).slope(6, -1.2).flat(8)
    # Zone 2 (40-84): steps up to the sniper's rock and down again.
    T.flat(0.8).gap(2.0).flat(15.2).step(1.0).flat(4).step(1.0).flat(4).step(1.0).flat(5)
    T.step(-1.0).flat(3).step(-1.0).flat(3).step(-1.0).flat(7)
    # Zone 3 (84-130): rolling dunes and two gaps.
    T.flat(0.8).gap(2.0).flat(1.2).slope(6, 1.0).flat(4).slope(6, -1.0).flat(18).slope(4, 0.8).slope(4, -0.8)
    # Zone 4 (130-174): the bunker line, then the sniper's nest on a rise.
    T.flat(32).step(1.0).flat(3).step(1.0).flat(5).step(-1.0).flat(2).step(-1.0).flat(2)
    # Zone 5 (174-218): the general's camp with its mound, final.
    T.flat(8).step(0.8).flat(12).step(-0.8).flat(8).step(1.0).flat(3).step(1.0).flat(4).step(-1.0).flat(2)
    T.step(-1.0).flat(7)
    assert abs(T.x - 218) < 1e-6, T.x
    s.block(140, 144, 1.2, "bunker west")
    s.block(156, 160, 1.2, "bunker east")
    s.platform(145.5, 150.5, 2.2, "catwalk")  # climbed from the west bunker

    s.zone(0, 40)
    s.zone(40, 84, extra_packs=[60])
    s.zone(84, 130, extra_packs=[108])
    s.zone(130, 174, extra_packs=[152])
    s.zone(174, 217, final=True)
    s.side_spawns(47, True)
    s.side_spawns(84, False)
    s.side_spawns(110, True)
    s.side_spawns(172, False)

    s.crate(24)
    s.barrel(34)
    s.crate(50)
    s.crate(51)
    s.crate(58.5)
    s.barrel(75.8)
    s.crate(94.2)
    s.crate(115)
    s.barrel(119)
    s.crate(136)
    s.crate(137, 2)
    s.barrel(153)
    s.crate(162)
    s.barrel(160.5)
    s.crate(182)
    s.crate(185, 1, on=s.surface(185.5))
    s.barrel(198)
    s.crate(201, 2)
    s.barrel(213)
    s.sandbags(44)
    s.sandbags(133)
    s.sandbags(191)
    s.wreck(122, "crashed jeep")
    s.sign(6, "minefield sign")
    s.deco(216, 0.2, 3.6, "camp flag pole", "#ff6a6a7a")
    s.deco(216.2, 1.4, 0.9, "camp flag", "#ffa0302a", sink=-2.6)

    # Zone 1.
    s.add(RIFLE, 22, 1)
    s.add(KNIFE, 27, 1, run=True)
    s.add(GRENADE, 32, 1, move=False, drops=coins())
    s.add(RIFLE, 37, 1, drops=health(30))
    # Zone 2 (pack 2, then 3 at x 60): steps and the sniper on his rock.
    s.add(RIFLE, 52, 2, move=False)
    s.add(GRENADE, 57.5, 2, move=False)
    s.add(KNIFE, 60, 2, run=True, jump=True)
    s.add(SNIPER, 69.5, 2, pack=3, move=False, drops=health(40))
    s.add(GENERAL, 73.5, 2, pack=3, move=False, drops=coins(15))
    s.add(RIFLE, 78, 2, pack=3)
    s.add(KNIFE, 81, 2, pack=3, run=True, jump=True)
    # Zone 3 (pack 4, then 5 at x 108): over the dunes.
    s.add(RIFLE, 95.6, 3, move=False)
    s.add(GRENADE, 97.3, 3, move=False)
    s.add(KNIFE, 101, 3, run=True, jump=True)
    s.add(RIFLE, 104, 3, drops=coins())
    s.add(GENERAL, 117, 3, pack=5, move=False, drops=health(45))
    s.add(RIFLE, 121, 3, pack=5)
    s.add(GRENADE, 126, 3, pack=5, move=False)
    # Zone 4 (pack 6, then 7 at x 152): the bunker line, a sniper in the nest.
    s.add(RIFLE, 139, 4, move=False)
    s.add(GRENADE, 145, 4, move=False)
    s.add(RIFLE, 147, 4, move=False, drops=coins())
    s.add(KNIFE, 150, 4, run=True, drops=health(40))
    s.add(GENERAL, 159.5, 4, pack=7, move=False)
    s.add(SNIPER, 168.5, 4, pack=7, move=False, drops=health(50))
    s.add(RIFLE, 171, 4, pack=7)
    # Zone 5 (pack 8): the camp.
    s.add(RIFLE, 183, 5, drops=health(35))
    s.add(GRENADE, 186.5, 5, move=False)
    s.add(KNIFE, 190, 5, run=True)
    s.add(GENERAL, 195, 5, move=False, drops=coins(20))
    s.add(RIFLE, 200, 5, main=False, move=False)
    s.add(SNIPER, 207.5, 5, move=False)
    s.add(RIFLE, 212, 5, drops=health(50))
    s.add(KNIFE, 215, 5, run=True)

    # The sky layer barely scrolls: what sits near x = 4 and below the top of
    # the view (y 8 on the ground) stays in sight the whole stage.
    moon = ([(4.0, 6.0), (4.6, 6.1), (5.0, 6.5), (5.15, 7.0), (5.0, 7.5), (4.6, 7.9), (4.0, 8.0), (4.4, 7.6),
             (4.6, 7.0), (4.4, 6.4)], "#ffe8e4c8")
    stars = [([(x, y), (x + 0.12, y + 0.12)], "#ffd8d8f0")
             for x, y in ((-6, 7.4), (-3.5, 6.1), (-1, 7.7), (1.5, 6.6), (7, 7.5), (9.5, 6.2), (12, 7.8),
                          (14.5, 6.8), (17, 7.3))]
    back = backdrop_set(218, ["#ff2a2c4a", "#ff1e2240", "#ff141a36"], "#ff3a3a56", "#ff4c4a64")
    back[0] = (back[0][0], back[0][1], back[0][2] + stars + [moon])
    return s.build(back, jet=((-6, 12), (12, 8.5)))


# --------------------------------------------------------------- 1.4

def stage_1_4():
    """Dusk in a red canyon: an oasis, bazookas behind cover, the first tank."""
    look = {"sand": "#ffc27a4e", "rock": "#ff8a4a34", "concrete": "#ff8e7a68", "leaf": "#ff3f7a3a",
            "ground name": "canyon floor"}
    kinds = [RIFLE, GENERAL, GRENADE, KNIFE, SNIPER, BAZOOKA, TANK]
    s = Stage("1.4", 244, "#ffe08a5c", header(kinds, [RIFLE, KNIFE, GRENADE], 10.0, 2), look)
    T = s.terrain
    # Zone 1 (0-40): the canyon mouth.
    T.flat(12).step(0.8).flat(6).step(0.8).flat(5).step(-0.8).flat(5).step(-0.8).flat(12)
    # Zone 2 (40-84): the oasis.
    T.flat(0.8).gap(2.0).flat(8).slope(5, -0.8).flat(8).slope(5, 0.8).flat(15.2)
    # Zone 3 (84-128): the narrows, a sniper on each of two rock shelves.
    T.flat(4).slope(6, 1.2).flat(2).step(1.0).flat(2.5).step(1.0).flat(3).step(-1.0).flat(1).step(-1.0).flat(2.5)
    T.slope(6, -1.2).flat(8).step(1.0).flat(3).step(1.0).flat(2).step(-1.0).flat(1.5)
    T.step(-1.0).flat(2.5)
    # Zone 4 (128-170): the ambush gully.
    T.flat(0.8).gap(2.0).flat(13.2).slope(5, 1.0).flat(4).slope(5, -1.0).flat(12)
    # Zone 5 (170-206): the tank's flat.
    T.flat(0.8).gap(2.0).flat(33.2)
    # Zone 6 (206-244): the pass, final.
    T.step(0.8).flat(10).step(0.8).flat(8).step(-0.8).flat(6).step(-0.8).flat(3).step(1.0).flat(2).step(1.0)
    T.flat(4).step(-1.0).flat(1.5).step(-1.0).flat(3.5)
    assert abs(T.x - 244) < 1e-6, T.x
    s.block(30, 32.5, 1.0, "rock")
    s.block(160, 163, 1.2, "bunker")
    s.block(226, 229, 1.1, "gatehouse")

    s.zone(0, 40)
    s.zone(40, 84, extra_packs=[62], clear_props=[(80, "supply crate")])
    s.zone(84, 128, extra_packs=[106])
    s.zone(128, 170, extra_packs=[150])
    s.zone(170, 206)
    s.zone(206, 243, final=True)
    s.side_spawns(47, True)
    s.side_spawns(84, False)
    s.side_spawns(135, True)
    s.side_spawns(169, False)
    s.side_spawns(213, True)
    s.wave(140, 147, 3, [RIFLE, KNIFE])

    s.crate(8)
    s.barrel(26)
    s.crate(34.5)
    s.crate(35.5)
    s.crate(47)
    s.barrel(49)
    s.crate(76.2)
    s.crate(77.2, 2)
    s.crate(92)
    s.barrel(121.2)
    s.crate(133)
    s.crate(150)
    s.barrel(165.5)
    s.crate(176)
    s.barrel(180)
    s.crate(200)
    s.crate(201)
    s.barrel(204)
    s.crate(215, 1, on=s.surface(215.5))
    s.barrel(222)
    s.crate(231)
    for x in (52, 55.5, 59, 64.5):
        s.palm(x)
    s.deco(55, 9, 0.3, "oasis pool", "#c04a8ac0", sink=0.25)
    s.wreck(186, "burnt tank hull")
    s.sandbags(158)
    s.sandbags(198)
    s.sign(4, "canyon road sign")
    s.sign(203, "danger sign")

    # Zone 1.
    s.add(RIFLE, 20, 1, y=s.surface(20) + 0.5, move=False)
    s.add(KNIFE, 24, 1, run=True)
    s.add(GRENADE, 33.5, 1, move=False, drops=coins())
    s.add(BAZOOKA, 37.5, 1, move=False, drops=health(30))
    # Zone 2 (pack 2, then 3 at x 62): the oasis.
    s.add(RIFLE, 50, 2)
    s.add(GENERAL, 57, 2, move=False, drops=coins(15))
    s.add(KNIFE, 60, 2, run=True, jump=True)
    s.add(RIFLE, 71, 2, pack=3, drops=health(40))
    s.add(BAZOOKA, 78.8, 2, pack=3, move=False)
    s.add(GRENADE, 81, 2, pack=3, move=False)
    s.add(KNIFE, 83, 2, pack=3, run=True, jump=True)
    # Zone 3 (pack 4, then 5 at x 106): snipers on the rock shelves.
    s.add(RIFLE, 93, 3, drops=health(35))
    s.add(GRENADE, 96.5, 3, move=False)
    s.add(SNIPER, 100.5, 3, move=False, drops=coins())
    s.add(KNIFE, 104, 3, run=True)
    s.add(SNIPER, 123, 3, pack=5, move=False)
    s.add(BAZOOKA, 127.2, 3, pack=5, move=False, drops=health(45))
    s.add(RIFLE, 120.5, 3, pack=5, move=False)
    # Zone 4 (pack 6, then 7 at x 150): the gully; an ambush drops in at x 140.
    s.add(RIFLE, 139, 4, drops=health(35))
    s.add(GENERAL, 146, 4, move=False)
    s.add(GRENADE, 149, 4, move=False, drops=coins())
    s.add(BAZOOKA, 164, 4, pack=7, move=False, drops=health(50))
    s.add(RIFLE, 161.5, 4, pack=7, y=s.surface(161.5) + 0.5, move=False)
    s.add(KNIFE, 167, 4, pack=7, run=True, jump=True)
    # Zone 5 (pack 8): the first tank on the flat, with little beside it: a
    # player meets its shells here, not a crossfire on top of them.
    s.add(TANK, 192, 5, drops=coins(30, 100))
    s.add(RIFLE, 180, 5, drops=rocket_chaser())
    s.add(RIFLE, 202, 5, move=False, drops=health(50))
    # Zone 6 (pack 9): up the pass.
    s.add(RIFLE, 215, 6, drops=health(35))
    s.add(GENERAL, 219, 6, move=False, drops=coins(20))
    s.add(KNIFE, 223, 6, run=True, jump=True)
    s.add(RIFLE, 227.5, 6, move=False)
    s.add(SNIPER, 237, 6, move=False, drops=health(50))
    s.add(GRENADE, 234, 6, move=False)
    s.add(RIFLE, 240, 6)

    sun = ([(5, 4.6), (8, 4.6), (7.6, 5.9), (6.5, 6.4), (5.4, 5.9)], "#ffffb060")  # low, setting behind the dunes
    # Canyon walls: one by the mouth, one beside the tank's flat.
    cliffs_far = [([(-8, 0), (6, 0), (4.5, 3.5), (3.2, 4.2), (2.5, 7.5), (0.5, 8.4), (-2, 9.6), (-8, 9.2)],
                   "#ffa45a3e"),
                  ([(40, 0), (62, 0), (60, 4), (58.5, 5), (57, 8.8), (53, 9.6), (48, 8.6), (44, 9.4), (42.5, 5),
                    (41, 3.5)], "#ffa45a3e")]
    back = backdrop_set(244, ["#fff0a870", "#ffe08a5c", "#ffa05a60"], "#ffb8683e", "#ff9c5030",
                        extras_far=cliffs_far)
    back[0] = (back[0][0], back[0][1], back[0][2] + [sun])
    return s.build(back)


STAGES = (("1.1", stage_1_1), ("1.2", stage_1_2), ("1.3", stage_1_3), ("1.4", stage_1_4))


def main():
    write_stages(__doc__.splitlines()[0], STAGES)


if __name__ == "__main__":
    main()
