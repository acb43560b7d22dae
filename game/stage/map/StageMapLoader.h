#pragma once
// Reads a stage map drawn in the Tiled editor ("Map/<stage id>.tmj") into
// StageMapData and refuses one that would break the stage: a missing point
// or wall, a reference to nothing, a zone numbering with holes, a typo in a
// layer name or an object type. The layer and property conventions are the
// level designer's page, docs/maps.md. Errors read
// "Map/0.1.tmj: object 17 "wallEnd": <what>".
#include <set>
#include <string>

#include "engine/core/Result.h"
#include "game/data/MapData.h"
#include "game/stage/map/StageMapData.h"
#include "game/stage/map/TiledMap.h"

namespace zivad {

struct ContentReport;

// Tiled pixels in one world unit, and the tile size the maps are drawn on.
inline constexpr float MAP_PIXELS_PER_UNIT = 32.f;
inline constexpr int32_t MAP_TILE_SIZE = 32;
// Corners of one convex piece of ground, the most a physics polygon takes.
inline constexpr size_t MAP_MAX_PIECE_CORNERS = 8;

// "Map/1.4" for stage "1.4".
std::string StageMapPath(const std::string& stageId);

// The map of a stage, checked against its enemy layout
// ("JSON/Map Enemy Data/<id>") when the stage has one.
Result<StageMapData> LoadStageMap(const std::string& stageId);

// A map file on disk whose stage id is the file name without ".tmj"
// ("maps/0.1.tmj" is stage "0.1"); no enemy layout is read.
Result<StageMapData> LoadStageMapFile(const std::string& path);

// A parsed map for the stage `stageId`; `file` names it in messages.
Result<StageMapData> ReadStageMap(const Json& json, const std::string& file, const std::string& stageId);
Result<StageMapData> BuildStageMap(const TiledMap& map, const std::string& stageId);

// The enemy layout against the map: zones that exist, packs that a trigger
// loads, kinds the map lists, levels in range, positions inside the map.
// `layoutFile` names the layout in messages.
Status CheckEnemyLayout(const StageMapData& map, const MapData& layout, const std::string& layoutFile);

// Every map under <assets>/Resources/Map/ with its enemy layout, as
// "content error: ..." lines added to the report (each line once). Files
// already in `filesRead` (resource paths, no extension) are not counted
// again; the ones read here are added to it and counted.
void ValidateStageMaps(ContentReport& report, std::set<std::string>& filesRead);

}  // namespace zivad
