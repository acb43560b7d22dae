#!/usr/bin/env python3
"""Lays out the two practice stages, "0.1" JET DROP and "0.2" RIVER RUN.

Writes assets/Resources/Map/0.1.tmj, 0.2.tmj and their enemy layouts in
assets/Resources/JSON/Map Enemy Data/. It is a starting point only: once a
designer has opened a map in Tiled and saved it, the .tmj file is the source,
and running this again would overwrite those edits (it refuses to unless
given --force).

Everything here is in world units (1 unit = 32 Tiled pixels, y up, the map's
bottom edge is y = 0); the writer turns it into Tiled's y-down pixels.

    python3 tools/maps/make_practice_maps.py [--force] [--out ASSETS_DIR]
"""
import argparse
import json
import os
import sys

PX = 32  # Tiled pixels in a world unit


class TiledWriter:
    """Builds one Tiled map; ids are handed out in order like the editor does."""

    def __init__(self, width_units, height_units, background, properties):
        self.w = width_units
        self.h = height_units
        self.background = background
        self.properties = properties
        self.layers = []
        self.next_layer = 1
        self.next_object = 1
        self.by_name = {}

    # -- coordinates --
    def px(self, x, y):
        return round(x * PX, 3), round((self.h - y) * PX, 3)

    def _object(self, name, type_, props, **shape):
        obj = {"id": self.next_object, "name": name, "rotation": 0, "type": type_, "visible": True}
        self.next_object += 1
        obj.update(shape)
        if props:
            obj["properties"] = props
        if name:
            self.by_name.setdefault(name, obj["id"])
        return obj

    def rect(self, x0, y0, x1, y1, name="", type_="", props=None, visible=True):
        """A box from (x0, y0) to (x1, y1) in world units."""
        x, y = self.px(x0, y1)  # Tiled keeps the top-left corner
        obj = self._object(name, type_, props, x=x, y=y, width=round((x1 - x0) * PX, 3),
                           height=round((y1 - y0) * PX, 3))
        obj["visible"] = visible
        return obj

    def point(self, x, y, name="", type_=""):
        px, py = self.px(x, y)
        return self._object(name, type_, None, point=True, x=px, y=py, width=0, height=0)

    def polygon(self, corners, name="", type_="", props=None):
        ox, oy = self.px(*corners[0])
        pts = []
        for cx, cy in corners:
            px, py = self.px(cx, cy)
            pts.append({"x": round(px - ox, 3), "y": round(py - oy, 3)})
        return self._object(name, type_, props, x=ox, y=oy, width=0, height=0, polygon=pts)

    # -- layers --
    def object_layer(self, name, objects, parallax=None):
        layer = {"draworder": "topdown", "id": self.next_layer, "name": name, "objects": objects,
                 "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}
        if parallax:
            layer["parallaxx"], layer["parallaxy"] = parallax
        self.next_layer += 1
        return layer

    def group(self, name, properties, layers):
        group = {"id": self.next_layer, "layers": [], "name": name, "opacity": 1,
                 "properties": properties, "type": "group", "visible": True, "x": 0, "y": 0}
        self.next_layer += 1
        group["layers"] = [layer() for layer in layers]
        return group

    def to_json(self):
        return {
            "backgroundcolor": self.background,
            "compressionlevel": -1,
            "height": self.h,
            "infinite": False,
            "layers": self.layers,
            "nextlayerid": self.next_layer,
            "nextobjectid": self.next_object,
            "orientation": "orthogonal",
            "properties": self.properties,
            "renderorder": "right-down",
            "tiledversion": "1.8.2",
            "tileheight": PX,
            "tilesets": [],
            "tilewidth": PX,
            "type": "map",
            "version": "1.8",
            "width": self.w,
        }


def prop(name, type_, value):
    return {"name": name, "type": type_, "value": value}


def color(hex_argb):
    return prop("color", "color", hex_argb)


def zone_props(zone_id, final=False):
    return [prop("id", "int", zone_id), prop("isFinalZone", "bool", final),
            prop("wallEndLockDir", "string", "Right"), prop("wallStartLockDir", "string", "Left")]


def wall(t, x, name):
    return t.rect(x - 0.5, 0, x + 0.5, t.h, name=name)


def trigger(t, x, kind, name=""):
    return t.rect(x, 0, x + 1, 10, name=name, type_="MapTriggerPoint", props=[prop("triggerType", "string", kind)])


def enemy(index, kind, x, y, zone, pack, main=True, move=True, jump=False, run=False, drops=None):
    return {"index": index, "id": kind, "level": 1, "position": {"x": x, "y": y}, "zoneId": zone,
            "packId": pack, "isMainUnit": main, "isCanMove": move, "isCanJump": jump,
            "isRunPassArea": run, "bounty": 0, "items": drops or []}


HEALTH = [{"type": 0, "value": 0, "dropRate": 15}]
# A sure health kit of 50.
KIT = [{"type": 0, "value": 50, "dropRate": 100}]
SPREAD = [{"type": 3, "value": 0, "dropRate": 20}]

RIFLE, GENERAL, GRENADE, KNIFE, SNIPER, BAZOOKA, TANK = 0, 1, 2, 3, 4, 11, 102
SAND, ROCK, DUNE_FAR, DUNE_NEAR = "#ffc89a5e", "#ff8a6a48", "#ffe8c890", "#ffd6a86c"


def jet_drop():
    """0.1: a 160-unit desert strip, entered by transport jet, four zones."""
    t = TiledWriter(160, 20, "#ff9fd3f0", [
        prop("controllerType", "string", "Zivad"),
        prop("enemyAutoSpawnPrefabs", "string", "0,3"),
        prop("enemyPerSpawn", "int", 1),
        prop("enemyPrefabs", "string", "0,1,2,3,4,11"),
        prop("isAutoSpawnEnemy", "bool", True),
        prop("isZivadStartOnJet", "bool", True),
        prop("maxLevelAutoSpawn", "int", 2),
        prop("minLevelAutoSpawn", "int", 1),
        prop("stageNameId", "string", "0.1"),
        prop("timeAutoSpawn", "float", 6.0),
    ])
    L = t.layers
    L.append(t.object_layer("backdrop far", [
        t.polygon([(0, 2), (30, 2), (18, 9), (8, 7)], props=[color(DUNE_FAR)]),
        t.polygon([(40, 2), (90, 2), (70, 10), (55, 8)], props=[color(DUNE_FAR)]),
        t.polygon([(100, 2), (160, 2), (140, 9), (120, 11)], props=[color(DUNE_FAR)]),
    ], parallax=(0.3, 1.0)))
    L.append(t.object_layer("backdrop near", [
        t.polygon([(10, 2), (26, 2), (20, 5)], props=[color(DUNE_NEAR)]),
        t.polygon([(60, 2), (82, 2), (74, 6), (66, 4.5)], props=[color(DUNE_NEAR)]),
        t.polygon([(120, 2), (150, 2), (136, 5.5)], props=[color(DUNE_NEAR)]),
    ], parallax=(0.6, 1.0)))
    L.append(t.object_layer("ground", [
        t.rect(0, 0, 0.5, 20, name="left edge", type_="Wall"),
        t.rect(159.5, 0, 160, 20, name="right edge", type_="Wall"),
        t.rect(0, 0, 24, 2, name="landing strip", props=[color(SAND)]),
        # Two steps up onto a ledge and a drop back down.
        t.polygon([(24, 0), (40, 0), (40, 2), (34, 2), (34, 4), (30, 4), (30, 3), (27, 3), (27, 2), (24, 2)],
                  name="steps", props=[color(SAND)]),
        t.rect(40, 0, 58, 2, name="dunes", props=[color(SAND)]),
        t.rect(48, 4, 54, 4.5, name="raised platform", props=[color(ROCK)]),
        # A gap 2 units wide; its floor lies 1.2 below, so a miss costs a jump, not a life.
        t.rect(58, 0, 60, 0.8, name="gap floor", props=[color(ROCK)]),
        t.rect(60, 0, 80, 2, name="flats", props=[color(SAND)]),
        t.polygon([(80, 0), (118, 0), (118, 2), (100, 2), (96, 3), (92, 3), (88, 2), (80, 2)],
                  name="hill", props=[color(SAND)]),
        t.rect(118, 0, 160, 2, name="base", props=[color(SAND)]),
    ]))
    L.append(t.object_layer("props", [
        t.rect(8, 2, 9, 3, type_="Crate"),
        t.rect(44, 2, 45, 3, type_="Crate"),
        t.rect(45, 2, 46, 3, type_="Crate"),
        t.rect(44.5, 3, 45.5, 4, type_="Crate"),
        t.rect(66, 2, 66.8, 3.2, type_="Barrel"),
        t.rect(90, 2, 91, 3, type_="Crate"),
        t.rect(105, 2, 105.8, 3.2, type_="Barrel"),
        t.rect(124, 2, 125, 3, type_="Crate"),
        t.rect(135, 2, 135.8, 3.2, type_="Barrel"),
        t.rect(2, 2, 2.6, 4.5, name="cactus", type_="Decoration", props=[color("#ff4f7a3a")]),
        t.rect(112, 2, 113, 4, name="road sign", type_="Decoration", props=[color("#ff7a5030")]),
        # Shown by the lock trigger at the base gate: the way back is shut.
        t.rect(116.5, 2, 117.5, 6, name="barricade", type_="Decoration",
               props=[color("#ff5a5a5a"), prop("visible", "bool", False)]),
    ]))
    L.append(t.group("zone 1", zone_props(1), [
        lambda: t.object_layer("zone 1 objects", [wall(t, 0.5, "wallStart"), wall(t, 40, "wallEnd")]),
    ]))
    L.append(t.group("zone 2", zone_props(2), [
        lambda: t.object_layer("zone 2 objects", [
            wall(t, 40, "wallStart"), wall(t, 80, "wallEnd"),
            trigger(t, 41, "LoadNextEnemyPack", "2"),
            trigger(t, 42, "EnterZone"),
            trigger(t, 46, "LockZone"),
            t.rect(78, 2, 79, 3.5, name="supply crate", type_="Crate",
                   props=[prop("appearWhenClear", "bool", True)]),
        ]),
    ]))
    L.append(t.group("zone 3", zone_props(3), [
        lambda: t.object_layer("zone 3 objects", [
            wall(t, 80, "wallStart"), wall(t, 118, "wallEnd"),
            trigger(t, 81, "LoadNextEnemyPack", "3"),
            trigger(t, 82, "EnterZone"),
            trigger(t, 86, "LockZone"),
        ]),
    ]))
    L.append(t.group("zone 4", zone_props(4, final=True), [
        lambda: t.object_layer("zone 4 objects", [
            wall(t, 118, "wallStart"), wall(t, 159, "wallEnd"),
            trigger(t, 119, "EnterZone"),
            trigger(t, 123, "LockZone"),
        ]),
    ]))
    L.append(t.object_layer("points", [
        t.point(14, 2.5, "playerSpawnPoint"),
        t.point(-4, 12, "jetStartPoint"),
        t.point(14, 9, "jetDestination"),
        t.point(8, 4, "cameraInitialPoint"),
        t.point(157, 2.5, "mapEndPoint"),
        t.point(0, 10, "marginLeft"),
        t.point(160, 10, "marginRight"),
        t.point(80, 20, "marginTop"),
        t.point(80, 0, "marginBottom"),
    ]))
    wave_center = t.point(108, 3, "wave center")
    lock_left = t.rect(121, 0, 122, 20, "boss lock left")
    lock_right = t.rect(158, 0, 159, 20, "boss lock right")
    stand = t.point(128, 2.5, "boss player stand")
    spawn = t.point(152, 2.5, "boss spawn")
    base = t.point(146, 2.5, "boss base")
    top = t.point(140, 12, "boss lock top")
    gate_margin = t.point(118, 4, "gate margin")
    barricade = next(o for o in L[3]["objects"] if o["name"] == "barricade")
    sign = next(o for o in L[3]["objects"] if o["name"] == "road sign")
    L.append(t.object_layer("triggers", [
        t.rect(43, 0, 44, 10, "auto spawn on", "TriggerPointActiveAutoSpawn",
               [prop("isActiveAutoSpawn", "bool", True)]),
        t.rect(112, 0, 113, 10, "auto spawn off", "TriggerPointActiveAutoSpawn",
               [prop("isActiveAutoSpawn", "bool", False)]),
        t.rect(100, 0, 101, 10, "ambush", "TriggerPointSpawnWaveEnemy", [
            prop("enemyIds", "string", "0,3"), prop("maxLevel", "int", 1), prop("minLevel", "int", 1),
            prop("spawnPointCenter", "object", wave_center["id"]), prop("totalEnemies", "int", 4)]),
        t.rect(120, 0, 121, 10, "base gate", "TriggerLockType2", [
            prop("cameraMarginPoint", "object", gate_margin["id"]),
            prop("objHide", "string", str(sign["id"])), prop("objShow", "string", str(barricade["id"]))]),
        t.rect(128, 0, 129, 10, "tank", "TriggerPointBoss", [
            prop("basePosition", "object", base["id"]), prop("bossId", "int", TANK),
            prop("isAutoSpawnEnemy", "bool", False), prop("levelInNormal", "int", 1),
            prop("lockPointTop", "object", top["id"]), prop("lockWallLeft", "object", lock_left["id"]),
            prop("lockWallRight", "object", lock_right["id"]),
            prop("playerStandPosition", "object", stand["id"]), prop("spawnPosition", "object", spawn["id"])]),
        wave_center, lock_left, lock_right, stand, spawn, base, top, gate_margin,
    ]))

    e = []
    def add(*args, **kw):
        e.append(enemy(len(e), *args, **kw))
    # Zone 1: in at the start, on the strip and the steps.
    add(RIFLE, 20, 2.5, 1, 0)
    add(RIFLE, 28.5, 3.5, 1, 0, move=False)
    add(KNIFE, 32, 4.5, 1, 0, drops=HEALTH)
    add(GRENADE, 37, 2.5, 1, 0, move=False)
    add(RIFLE, 38.5, 2.5, 1, 0, drops=KIT)
    add(KNIFE, 35.5, 2.5, 1, 0, main=False, run=True)
    # Zone 2 (pack 2): a sniper on the dunes, the gap, a general at the end.
    add(RIFLE, 52, 2.5, 2, 2)
    add(SNIPER, 56.5, 2.5, 2, 2, move=False)
    add(GRENADE, 56, 2.5, 2, 2, move=False)
    add(RIFLE, 62, 2.5, 2, 2, main=False, jump=True, drops=KIT)
    add(BAZOOKA, 64, 2.5, 2, 2, move=False, drops=SPREAD)
    add(KNIFE, 68, 2.5, 2, 2, main=False, jump=True, run=True)
    add(RIFLE, 72, 2.5, 2, 2)
    add(GENERAL, 76, 2.5, 2, 2, move=False, drops=KIT)
    # Zone 3 (pack 3): the hill and the ambush.
    add(RIFLE, 90, 2.5, 3, 3)
    add(GRENADE, 94, 3.5, 3, 3, move=False)
    add(BAZOOKA, 104, 2.5, 3, 3, move=False, drops=KIT)
    add(KNIFE, 108, 2.5, 3, 3, main=False, run=True)
    add(RIFLE, 111, 2.5, 3, 3, drops=KIT)
    add(SNIPER, 114, 2.5, 3, 3, move=False, drops=HEALTH)
    # Zone 4, spawned with pack 3 and held in place: the guards of the base.
    add(RIFLE, 126, 2.5, 4, 3, main=False, move=False, drops=KIT)
    add(GRENADE, 132, 2.5, 4, 3, move=False, drops=KIT)
    add(GENERAL, 140, 2.5, 4, 3, move=False, drops=KIT)
    add(RIFLE, 145, 2.5, 4, 3, move=False, drops=KIT)
    add(BAZOOKA, 156, 2.5, 4, 3, move=False)
    layout = {
        "enemyData": e,
        "bomberData": [{"position": {"x": 66, "y": 6}, "isFromLeft": False, "levelInNormal": 1}],
        "helicopterData": [{"position": {"x": 97, "y": 5}, "levelInNormal": 1, "isFinalBoss": False}],
    }
    return t.to_json(), layout


def river_run():
    """0.2: a boat stage: water for 110 units, then a short fight on foot."""
    t = TiledWriter(140, 20, "#ff8fc8e8", [
        prop("controllerType", "string", "Boat"),
        prop("enemyAutoSpawnPrefabs", "string", ""),
        prop("enemyPrefabs", "string", "0,1,3,11"),
        # Side spawns walk in on the ground: on a river they would land in the water.
        prop("isAutoSpawnEnemy", "bool", False),
        prop("isBoatAutoMoveFirst", "bool", True),
        prop("stageNameId", "string", "0.2"),
    ])
    L = t.layers
    JUNGLE, BANK, WATER, MUD = "#ff3f6a3a", "#ff5a4a36", "#b03a78c0", "#ff4a3a2a"
    L.append(t.object_layer("backdrop far", [
        t.polygon([(0, 2), (50, 2), (30, 11), (12, 9)], props=[color("#ff6f9a6a")]),
        t.polygon([(50, 2), (140, 2), (110, 12), (80, 10)], props=[color("#ff6f9a6a")]),
    ], parallax=(0.3, 1.0)))
    L.append(t.object_layer("ground", [
        t.rect(0, 0, 0.5, 20, name="left edge", type_="Wall"),
        t.rect(139.5, 0, 140, 20, name="right edge", type_="Wall"),
        t.rect(0, 0, 110, 1.6, name="river bed", props=[color(MUD)]),
        # Banks above the water: the boat cannot reach them, the enemies cannot come down.
        t.polygon([(14, 5.5), (22, 5.5), (22, 6), (18, 6.6), (14, 6)], name="bank 1", type_="Ledge", props=[color(BANK)]),
        t.rect(30, 5.5, 36, 6, name="bank 2", type_="Ledge", props=[color(BANK)]),
        t.rect(50, 5.5, 57, 6, name="bank 3", type_="Ledge", props=[color(BANK)]),
        t.rect(64, 6, 70, 6.5, name="bank 4", type_="Ledge", props=[color(BANK)]),
        t.rect(88, 5.5, 95, 6, name="bank 5", type_="Ledge", props=[color(BANK)]),
        t.rect(100, 6, 106, 6.5, name="bank 6", type_="Ledge", props=[color(BANK)]),
        # The shore: the boat parks against it and the soldier walks on.
        t.polygon([(110, 0), (140, 0), (140, 2.5), (111, 2.5), (110, 1.6)], name="shore", props=[color(JUNGLE)]),
    ]))
    floating = []
    for x in (12, 26, 44, 61, 76, 98):
        floating.append(t.rect(x, 1.6, x + 1, 2.6, type_="Crate"))
    for x in (19, 39, 58, 83, 103):
        floating.append(t.rect(x, 1.6, x + 0.8, 2.8, type_="Barrel"))
    L.append(t.object_layer("props", [
        t.rect(0, 0, 110, 2, name="river", type_="Water", props=[color(WATER)]),
        *floating,
        t.rect(107, 1.6, 109, 4, name="jetty", type_="GetOutVehicle"),
        t.rect(121, 2.5, 122, 5, name="palm", type_="Decoration", props=[color(JUNGLE)]),
    ]))
    L.append(t.group("zone 1", zone_props(1), [
        lambda: t.object_layer("zone 1 objects", [wall(t, 0.5, "wallStart"), wall(t, 40, "wallEnd")]),
    ]))
    L.append(t.group("zone 2", zone_props(2), [
        lambda: t.object_layer("zone 2 objects", [
            wall(t, 40, "wallStart"), wall(t, 78, "wallEnd"),
            trigger(t, 41, "LoadNextEnemyPack", "2"), trigger(t, 42, "EnterZone"), trigger(t, 46, "LockZone"),
        ]),
    ]))
    L.append(t.group("zone 3", zone_props(3), [
        lambda: t.object_layer("zone 3 objects", [
            # Its end stands in the water: the boat waits there until the banks are
            # cleared, rather than parking with a rifleman left behind it.
            wall(t, 78, "wallStart"), wall(t, 106, "wallEnd"),
            trigger(t, 79, "LoadNextEnemyPack", "3"), trigger(t, 80, "EnterZone"), trigger(t, 84, "LockZone"),
        ]),
    ]))
    L.append(t.group("zone 4", zone_props(4, final=True), [
        lambda: t.object_layer("zone 4 objects", [
            wall(t, 106, "wallStart"), wall(t, 139, "wallEnd"),
            trigger(t, 115, "LoadNextEnemyPack", "4"), trigger(t, 116, "EnterZone"), trigger(t, 119, "LockZone"),
        ]),
    ]))
    L.append(t.object_layer("points", [
        t.point(4, 2.2, "playerSpawnPoint"),
        t.point(111.5, 2.6, "playerStopPoint"),
        t.point(137, 3, "mapEndPoint"),
        t.point(0, 10, "marginLeft"),
        t.point(140, 10, "marginRight"),
        t.point(70, 20, "marginTop"),
        t.point(70, 0, "marginBottom"),
    ]))

    e = []
    def add(*args, **kw):
        e.append(enemy(len(e), *args, **kw))
    add(RIFLE, 18, 7.1, 1, 0, move=False)
    add(RIFLE, 32, 6.5, 1, 0, move=False)
    add(BAZOOKA, 35, 6.5, 1, 0, move=False, drops=HEALTH)
    add(RIFLE, 52, 6.5, 2, 2, move=False)
    add(BAZOOKA, 56, 6.5, 2, 2, move=False)
    add(RIFLE, 66, 7, 2, 2, move=False, drops=HEALTH)
    add(BAZOOKA, 69, 7, 2, 2, move=False)
    add(RIFLE, 90, 6.5, 3, 3, move=False)
    add(BAZOOKA, 94, 6.5, 3, 3, move=False)
    add(RIFLE, 102, 7, 3, 3, move=False, drops=HEALTH)
    add(RIFLE, 122, 3, 4, 4)
    add(KNIFE, 126, 3, 4, 4, jump=True)
    add(RIFLE, 130, 3, 4, 4, main=False)
    add(GENERAL, 134, 3, 4, 4, move=False, drops=HEALTH)
    layout = {
        "enemyData": e,
        "helicopterData": [{"position": {"x": 86, "y": 5}, "levelInNormal": 1, "isFinalBoss": False}],
    }
    return t.to_json(), layout


def write(path, data, force):
    if os.path.exists(path) and not force:
        sys.exit(f"{path} exists; it may hold a designer's edits. Use --force to overwrite it.")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_stages(description, stages):
    """The command line every stage generator shares: writes the stages named
    (all of them when none is) under --out, refusing to overwrite without --force.
    `stages` is a list of (stage id, function returning (map, enemy layout))."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--force", action="store_true")
    parser.add_argument("stages", nargs="*", help="stage ids to write (all when none)")
    args = parser.parse_args()
    resources = os.path.join(args.out, "Resources")
    for stage, build in stages:
        if args.stages and stage not in args.stages:
            continue
        tmj, layout = build()
        write(os.path.join(resources, "Map", stage + ".tmj"), tmj, args.force)
        write(os.path.join(resources, "JSON", "Map Enemy Data", stage + ".json"), layout, args.force)


def main():
    write_stages(__doc__.splitlines()[0], (("0.1", jet_drop), ("0.2", river_run)))


if __name__ == "__main__":
    main()
