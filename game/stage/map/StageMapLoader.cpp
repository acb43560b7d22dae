/*
 * Turns a parsed Tiled map into a StageMapData, stopping at the first fault, and then checks the
 * stage's separate enemy layout against the result. LoadStageMap goes from resource JSON to
 * TiledMap to BuildStageMap, where Builder sorts the layers by name and runs its readers over them
 * in a fixed order. The readers share one output record, one error slot and a few lookup tables,
 * so the order matters: props get their indices before triggers name them, and leftover helper
 * objects are judged once the triggers have marked what they use. CheckEnemyLayout then compares
 * zones, packs, kinds, levels and positions with the finished map. ValidateStageMaps runs the same
 * load on each stage in the map folder and gathers the messages into a report.
 */
#include "game/stage/map/StageMapLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "game/core/StaticValue.h"
#include "game/data/BossType.h"
#include "game/data/ContentValidator.h"
#include "game/stage/map/ConvexPieces.h"

namespace zivad {

namespace {

using S = StaticValue;

// The campaign camera shows 8 units from bottom to top; a map lower than
// that leaves the camera nowhere to stand.
constexpr float CAMERA_VIEW_HEIGHT = 8.f;

// The first four names must match a layer's name exactly; the two prefixes below match the start
// of a name, so a map can hold several such layers.
constexpr std::string_view LAYER_POINTS = "points";
constexpr std::string_view LAYER_GROUND = "ground";
constexpr std::string_view LAYER_PROPS = "props";
constexpr std::string_view LAYER_TRIGGERS = "triggers";
constexpr std::string_view LAYER_BACKDROP_PREFIX = "backdrop";
// The trailing space belongs to the prefix: "zone 3" leaves "3" for ReadZone to parse, while
// "zone3" does not match and is refused as an unknown layer.
constexpr std::string_view LAYER_ZONE_PREFIX = "zone ";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "3" -> 3; signs, spaces, letters or nothing are no number.
std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    int32_t value = 0;
    // from_chars reads a leading minus for a signed type, so signs are turned away here first. The
    // empty test must come before text[0] is looked at.
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses a number with something behind it: "12a" parses as 12 but stops at the
    // 'a'. A number too large for int32_t sets ec and is refused, not wrapped. Leading zeros pass,
    // so "03" gives 3.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Strips spaces and tabs alone. A line break inside a list stays in its part and makes
// ParseWholeNumber refuse it.
std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return "";
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

// "0, 3,11" -> {0, 3, 11}; empty text is an empty list.
Result<std::vector<int32_t>> ParseIdList(std::string_view text) {
    std::vector<int32_t> out;
    // Blank text has to be caught before the loop, which would otherwise see one empty part and
    // report it as a bad number.
    if (Trim(text).empty()) return out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // For "0, 3,11" the commas are at 1 and 4: the parts are "0", then " 3" trimmed to "3",
        // then "11", where no further comma is found and the loop ends.
        std::string part = Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        auto number = ParseWholeNumber(part);
        // An empty part is no number, so "1,,2" and "1," both fail the whole list. After a
        // trailing comma start equals text.size(), which substr still accepts and answers with an
        // empty part.
        if (!number) return Error{"'" + part + "' in '" + std::string(text) + "' is not a whole number"};
        out.push_back(*number);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool IsBossKind(int32_t id) {
    // None is a member of the enum and converts like the others, so it needs its own test to keep
    // it from passing as a boss.
    auto boss = EnumFromInt<BossType>(id);
    return boss && *boss != BossType::None;
}

// Matching is exact, case included. ReadProps takes an empty result as a fault, while ReadZone
// uses it to tell props from other objects, so a kind added here is accepted in both places.
std::optional<StagePropKind> PropKindOf(std::string_view type) {
    if (type == "Crate") return StagePropKind::Crate;
    if (type == "Barrel") return StagePropKind::Barrel;
    if (type == "Decoration") return StagePropKind::Decoration;
    if (type == "GetOutVehicle") return StagePropKind::GetOutVehicle;
    if (type == "Water") return StagePropKind::Water;
    return std::nullopt;
}

std::optional<CameraLockDirection> LockDirOf(std::string_view text) {
    if (text == "Left") return CameraLockDirection::Left;
    if (text == "Right") return CameraLockDirection::Right;
    if (text == "Up") return CameraLockDirection::Up;
    if (text == "Down") return CameraLockDirection::Down;
    return std::nullopt;
}

std::optional<MapTriggerPointType> TriggerTypeOf(std::string_view text) {
    if (text == "EnterZone") return MapTriggerPointType::EnterZone;
    if (text == "LockZone") return MapTriggerPointType::LockZone;
    if (text == "LoadNextEnemyPack") return MapTriggerPointType::LoadNextEnemyPack;
    return std::nullopt;
}

// The first fault of a build, kept; later steps do nothing once one is set.
class Builder {
public:
    // Map and stage id are kept by reference, and the layer and object pointers collected later
    // point into the map, so both must outlive the builder. heightPx_ has to be set before any
    // reader runs, because ToWorld flips y with it.
    Builder(const TiledMap& map, const std::string& stageId) : map_(map), stageId_(stageId) {
        out_.file = map.file;
        heightPx_ = static_cast<float>(map.PixelHeight());
    }

    // Meant for one call, since success moves out_ away. The steps run in sequence even after a
    // fault; each one then does nothing of consequence, and the error is looked at once at the
    // end.
    Result<StageMapData> Build() {
        ReadHeader();
        // Runs over the whole map before any reader, because object properties on props are copied
        // as text and their targets are looked up nowhere else.
        CheckReferences(map_.layers);
        SortLayers();
        for (const TiledLayer* layer : groundLayers_) ReadGround(*layer);
        // Props and zones both append to out_.props and fill propIndexById_. They must come before
        // CheckPoints, which looks for a GetOutVehicle prop, and before ReadTriggers, which turns
        // object ids into prop indices.
        for (const TiledLayer* layer : propLayers_) ReadProps(*layer);
        for (const TiledLayer* layer : zoneLayers_) ReadZone(*layer);
        // Needs the complete list of zones, since it looks for duplicates, gaps in the numbering
        // and the one final zone.
        CheckZones();
        for (const TiledLayer* layer : backdropLayers_) ReadBackdrop(*layer);
        for (const TiledLayer* layer : pointLayers_) ReadPoints(*layer);
        CheckPoints();
        // Last of the readers: it uses the prop indices from above and marks the helper points and
        // rectangles it refers to, which CheckHelpers then compares with the ones collected.
        for (const TiledLayer* layer : triggerLayers_) ReadTriggers(*layer);
        CheckHelpers();
        if (error_) return *error_;
        return std::move(out_);
    }

private:
    // ---- Faults ----

    bool Failed() const { return error_.has_value(); }
    // A later fault is often a consequence of an earlier one, so the first stays and the rest are
    // dropped. Readers can therefore report freely without checking whether something failed
    // before.
    void Fail(Error error) {
        if (!error_) error_ = std::move(error);
    }
    void FailMap(std::string_view what) { Fail(TiledMapError(map_.file, what)); }
    void FailLayer(const TiledLayer& layer, std::string_view what) {
        Fail(TiledLayerError(map_.file, layer, what));
    }
    void FailObject(const TiledObject& o, std::string_view what) {
        Fail(TiledObjectError(map_.file, o, what));
    }

    // ---- Coordinates ----

    Vec2 ToWorld(float px, float py) const {
        // Tiled counts y downwards from the top edge, the world upwards from the bottom. In a map
        // 640 pixels high, py 640 becomes y 0 and py 0 becomes 640 / MAP_PIXELS_PER_UNIT. The flip
        // also reverses the winding of a polygon.
        return {px / MAP_PIXELS_PER_UNIT, (heightPx_ - py) / MAP_PIXELS_PER_UNIT};
    }

    bool NoRotation(const TiledObject& o) {
        // The conversions here use position and size alone, so a turned object would land in the
        // stage upright and out of place. Refusing it keeps the editor's picture and the stage the
        // same.
        if (o.rotation != 0.f) {
            FailObject(o, "rotation is not allowed; draw the shape upright (a polygon can lean)");
            return false;
        }
        return true;
    }

    std::optional<Vec2> AsPoint(const TiledObject& o) {
        if (!NoRotation(o)) return std::nullopt;
        if (o.shape != TiledShape::Point) {
            FailObject(o, "must be a point, not " + std::string(TiledShapeName(o.shape)));
            return std::nullopt;
        }
        return ToWorld(o.x, o.y);
    }

    std::optional<WorldRect> AsRect(const TiledObject& o) {
        if (!NoRotation(o)) return std::nullopt;
        if (o.shape != TiledShape::Rectangle) {
            FailObject(o, "must be a rectangle, not " + std::string(TiledShapeName(o.shape)));
            return std::nullopt;
        }
        // Tiled can store a rectangle of no size, for example from a single click; as a collider
        // or trigger area it would enclose nothing.
        if (o.width <= 0.f || o.height <= 0.f) {
            FailObject(o, "a rectangle needs a width and a height above 0");
            return std::nullopt;
        }
        WorldRect r;
        // A Tiled rectangle's x and y are its top-left corner. The centre is found in pixels first
        // and then flipped: x 64, y 128, width 32, height 64 gives pixel centre (80, 160).
        // Flipping the corner first would need the half height subtracted instead.
        r.center = ToWorld(o.x + o.width * 0.5f, o.y + o.height * 0.5f);
        r.size = {o.width / MAP_PIXELS_PER_UNIT, o.height / MAP_PIXELS_PER_UNIT};
        return r;
    }

    // A rectangle or a polygon, cut into convex pieces; its colour from the
    // `color` property.
    std::optional<StageShape> AsShape(const TiledObject& o, Color fallbackColor) {
        if (!NoRotation(o)) return std::nullopt;
        StageShape shape;
        shape.source = {o.id, o.name};
        if (o.shape == TiledShape::Rectangle) {
            // Going through AsRect gives the same size check and message as the other rectangles
            // have.
            auto rect = AsRect(o);
            if (!rect) return std::nullopt;
            // Bottom-left, bottom-right, top-right, top-left runs counter-clockwise with y up,
            // which is the winding StageShape promises and the one the cutter gives its pieces.
            shape.pieces.push_back({{rect->Left(), rect->Bottom()},
                                    {rect->Right(), rect->Bottom()},
                                    {rect->Right(), rect->Top()},
                                    {rect->Left(), rect->Top()}});
        } else if (o.shape == TiledShape::Polygon) {
            std::vector<Vec2> corners;
            // Polygon points are offsets from the object's own position, so that position is added
            // before the conversion. The winding the designer drew does not matter, as the cutter
            // takes either order.
            for (Vec2 p : o.points) corners.push_back(ToWorld(o.x + p.x, o.y + p.y));
            auto pieces = CutIntoConvexPieces(corners, MAP_MAX_PIECE_CORNERS);
            if (!pieces) {
                FailObject(o, "polygon " + pieces.error());
                return std::nullopt;
            }
            shape.pieces = std::move(pieces).value();
        } else {
            FailObject(o, "must be a rectangle or a polygon, not " + std::string(TiledShapeName(o.shape)));
            return std::nullopt;
        }
        // The bounds start inverted so that the first corner replaces all four values. The upper
        // ones need lowest(), because min() of a float is the smallest positive number and would
        // be wrong for a shape left of or below the origin.
        float minX = std::numeric_limits<float>::max(), minY = minX;
        float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
        for (const auto& piece : shape.pieces) {
            for (Vec2 p : piece) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
        }
        // At least one piece exists at this point, either the rectangle or a successful cut of an
        // outline with area, so the inverted start values do not survive into the bounds.
        shape.bounds.center = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
        shape.bounds.size = {maxX - minX, maxY - minY};
        shape.color = fallbackColor;
        if (const TiledProperty* p = o.properties.Find("color")) {
            // A color of the wrong type is a fault, not a reason to use the fallback, so the
            // designer hears about a property that would have no effect.
            if (p->type != TiledPropertyType::Color) {
                FailObject(o, "property \"color\": expected a color, got " +
                                  std::string(TiledPropertyTypeName(p->type)));
                return std::nullopt;
            }
            shape.color = p->colorValue;
        }
        return shape;
    }

    // ---- Typed properties ----

    // The custom properties of one owner (the map, a layer, an object) read
    // by type; faults go to `fail`, and names no reader asked for are refused.
    template <typename FailFn>
    struct Props {
        // Refers to the owner's list and does not copy it, so a Props value must not outlive the
        // map, layer or object it was made for.
        const TiledProperties& props;
        FailFn fail;
        // Grows as the readers ask for names, and NoOthers compares against it. NoOthers therefore
        // has to be the last call, after each accepted name was asked for.
        std::set<std::string> allowed;

        // Returns null both for a missing property, which is no fault, and for a wrong type, which
        // is reported. The name counts as allowed in either case, so NoOthers does not complain
        // about it a second time.
        const TiledProperty* Typed(std::string_view name, std::initializer_list<TiledPropertyType> types) {
            allowed.insert(std::string(name));
            const TiledProperty* p = props.Find(name);
            if (!p) return nullptr;
            for (TiledPropertyType t : types)
                if (p->type == t) return p;
            // The message names the first type of the list, so a reader that accepts several types
            // puts the one the designer should use in front.
            fail("property " + Quoted(name) + ": expected " +
                 std::string(TiledPropertyTypeName(*types.begin())) + ", got " +
                 std::string(TiledPropertyTypeName(p->type)));
            return nullptr;
        }
        // Like the other readers below, this leaves out untouched when the property is missing, so
        // the default the caller put there stands.
        void Bool(std::string_view name, bool& out) {
            if (auto p = Typed(name, {TiledPropertyType::Bool})) out = p->boolValue;
        }
        void Int(std::string_view name, int32_t& out) {
            if (auto p = Typed(name, {TiledPropertyType::Int})) out = static_cast<int32_t>(p->intValue);
        }
        void Float(std::string_view name, float& out) {
            // A whole number is accepted where a fraction is possible, so a time of 5 typed as an
            // int works. Both types are read through floatValue.
            if (auto p = Typed(name, {TiledPropertyType::Float, TiledPropertyType::Int}))
                out = static_cast<float>(p->floatValue);
        }
        bool String(std::string_view name, std::string& out) {
            if (auto p = Typed(name, {TiledPropertyType::String})) {
                out = p->stringValue;
                return true;
            }
            return false;
        }
        // Tests presence alone and does not add the name to allowed; a typed read of the same name
        // must follow, or NoOthers would refuse the very property that is required.
        void Required(std::string_view name) {
            if (!props.Find(name)) fail("property " + Quoted(name) + " is required");
        }
        // A property no reader asked for is a typo or a leftover.
        void NoOthers() {
            for (const auto& p : props.Items())
                if (!allowed.count(p.name)) return fail("unknown property " + Quoted(p.name));
        }
    };

    auto MapProps() {
        // The callback captures this, and in the two functions below also the owner by reference.
        // Its type has no name, so Props takes it as a template parameter found with decltype.
        auto fail = [this](std::string what) { FailMap(what); };
        return Props<decltype(fail)>{map_.properties, fail, {}};
    }
    auto LayerProps(const TiledLayer& layer) {
        auto fail = [this, &layer](std::string what) { FailLayer(layer, what); };
        return Props<decltype(fail)>{layer.properties, fail, {}};
    }
    auto ObjectProps(const TiledObject& o) {
        auto fail = [this, &o](std::string what) { FailObject(o, what); };
        return Props<decltype(fail)>{o.properties, fail, {}};
    }

    // The object an `object` property refers to; 0 is Tiled's "none chosen".
    const TiledObject* Referred(const TiledObject& owner, std::string_view name, bool required) {
        const TiledProperty* p = owner.properties.Find(name);
        // A missing property and the id 0 mean the same. For an optional reference a null result
        // is then no fault, so a caller that passes required as false must ask Failed() to tell
        // "not set" from "wrong".
        if (!p || (p->type == TiledPropertyType::Object && p->intValue == 0)) {
            if (required) FailObject(owner, "property " + Quoted(name) + " (an object) is required");
            return nullptr;
        }
        if (p->type != TiledPropertyType::Object) {
            FailObject(owner, "property " + Quoted(name) + ": expected an object, got " +
                                  std::string(TiledPropertyTypeName(p->type)));
            return nullptr;
        }
        const TiledObject* target = map_.FindObject(static_cast<int32_t>(p->intValue));
        if (!target) {
            FailObject(owner, "property " + Quoted(name) + " refers to object " +
                                  std::to_string(p->intValue) + ", which is not in the map");
            return nullptr;
        }
        // This mark is what keeps a helper object from being refused in CheckHelpers.
        // CheckReferences sets no mark, so a mention in a prop's properties does not count as use.
        referenced_.insert(target->id);
        return target;
    }

    std::optional<Vec2> ReferredPoint(const TiledObject& owner, std::string_view name, bool required) {
        const TiledObject* target = Referred(owner, name, required);
        if (!target) return std::nullopt;
        // The fault is put on the owner, because the target may be a fine object that was simply
        // picked by mistake. Its id and name in the message let the designer find it.
        if (target->shape != TiledShape::Point || target->rotation != 0.f) {
            FailObject(owner, "property " + Quoted(name) + " refers to object " + std::to_string(target->id) +
                                  " " + Quoted(target->name) + ", which is not a point");
            return std::nullopt;
        }
        return ToWorld(target->x, target->y);
    }

    std::optional<StageWall> ReferredWall(const TiledObject& owner, std::string_view name) {
        const TiledObject* target = Referred(owner, name, true);
        if (!target) return std::nullopt;
        // These are the same conditions AsRect tests, made here so that the message names the
        // referring property. They also guarantee that AsRect has a value when it is dereferenced
        // below.
        if (target->shape != TiledShape::Rectangle || target->rotation != 0.f || target->width <= 0.f ||
            target->height <= 0.f) {
            FailObject(owner, "property " + Quoted(name) + " refers to object " + std::to_string(target->id) +
                                  " " + Quoted(target->name) + ", which is not an upright rectangle");
            return std::nullopt;
        }
        // The wall's source is the rectangle referred to, not the trigger that owns the reference.
        return StageWall{{target->id, target->name}, *AsRect(*target)};
    }

    // ---- Header ----

    void ReadHeader() {
        // The Fail functions return void, so "return FailMap(...)" records the fault and leaves in
        // one statement. The same form is used throughout the builder.
        if (map_.tileWidth != MAP_TILE_SIZE || map_.tileHeight != MAP_TILE_SIZE)
            return FailMap("tilewidth and tileheight must be " + std::to_string(MAP_TILE_SIZE));
        out_.worldSize = {static_cast<float>(map_.PixelWidth()) / MAP_PIXELS_PER_UNIT,
                          heightPx_ / MAP_PIXELS_PER_UNIT};
        out_.backgroundColor = map_.backgroundColor.value_or(Color::Black());

        auto in = MapProps();
        in.Required("stageNameId");
        in.String("stageNameId", out_.stageNameId);
        // Text properties with a fixed set of values start at their default and are parsed after
        // the reads, so a missing property and the default written out take the same path.
        std::string controller = "Zivad";
        in.String("controllerType", controller);
        in.Bool("isZivadStartOnJet", out_.isZivadStartOnJet);
        in.Bool("isAutoSpawnEnemy", out_.isAutoSpawnEnemy);
        in.Float("timeAutoSpawn", out_.timeAutoSpawn);
        in.Int("minLevelAutoSpawn", out_.minLevelAutoSpawn);
        in.Int("maxLevelAutoSpawn", out_.maxLevelAutoSpawn);
        in.Int("enemyPerSpawn", out_.enemyPerSpawn);
        std::string prefabs, autoPrefabs;
        in.String("enemyPrefabs", prefabs);
        in.String("enemyAutoSpawnPrefabs", autoPrefabs);
        in.Bool("isBoatAutoMoveFirst", out_.isBoatAutoMoveFirst);
        in.NoOthers();
        // The range checks below run on values that were read with the right type; without this
        // stop they would judge defaults left behind by a failed read.
        if (Failed()) return;

        // Catches a map file copied for a new stage whose header still names the old one.
        if (out_.stageNameId != stageId_)
            return FailMap("property \"stageNameId\": is " + Quoted(out_.stageNameId) +
                           ", but the file is stage " + Quoted(stageId_));
        if (controller == "Zivad")
            out_.controllerType = ControllerType::Zivad;
        else if (controller == "Boat")
            out_.controllerType = ControllerType::Boat;
        else
            return FailMap("property \"controllerType\": " + Quoted(controller) +
                           " is not \"Zivad\" or \"Boat\"");
        if (out_.controllerType == ControllerType::Boat && out_.isZivadStartOnJet)
            return FailMap("property \"isZivadStartOnJet\": a Boat stage starts on the boat, not by jet");
        // Written as "not above 0" and not as "0 or below", so that NaN, which fails every
        // comparison, is refused as well.
        if (!(out_.timeAutoSpawn > 0.f)) return FailMap("property \"timeAutoSpawn\": must be above 0");
        if (out_.enemyPerSpawn < 1) return FailMap("property \"enemyPerSpawn\": must be at least 1");
        if (out_.minLevelAutoSpawn < 1 || out_.maxLevelAutoSpawn > S::MAX_LEVEL_ENEMY ||
            out_.minLevelAutoSpawn > out_.maxLevelAutoSpawn)
            return FailMap(
                "properties \"minLevelAutoSpawn\" and \"maxLevelAutoSpawn\": need 1 <= min <= max <= " +
                std::to_string(S::MAX_LEVEL_ENEMY));
        // Both lists are optional: a missing property leaves the text empty, which parses to an
        // empty list without a fault.
        out_.enemyPrefabs = EnemyKinds("enemyPrefabs", prefabs);
        out_.enemyAutoSpawnPrefabs = EnemyKinds("enemyAutoSpawnPrefabs", autoPrefabs);
    }

    std::vector<int32_t> EnemyKinds(std::string_view property, const std::string& text) {
        auto ids = ParseIdList(text);
        // Bad syntax is one fault for the whole list. The loop below reports unknown and repeated
        // ids and runs on after one; the first fault is kept and Build discards the returned list.
        if (!ids) {
            FailMap("property " + Quoted(property) + ": " + ids.error());
            return {};
        }
        std::set<int32_t> seen;
        for (int32_t id : *ids) {
            if (!IsKnownEnemyId(id))
                FailMap("property " + Quoted(property) + ": unknown enemy id " + std::to_string(id));
            else if (!seen.insert(id).second)
                FailMap("property " + Quoted(property) + ": enemy id " + std::to_string(id) +
                        " is listed twice");
        }
        return *ids;
    }

    // ---- Layers ----

    // An `object` property anywhere, props included, must name an object of
    // this map (0 is the editor's "none").
    void CheckReferences(const std::vector<TiledLayer>& layers) {
        for (const TiledLayer& layer : layers) {
            for (const TiledObject& o : layer.objects)
                for (const auto& p : o.properties.Items())
                    if (!Failed() && p.type == TiledPropertyType::Object && p.intValue != 0 &&
                        !map_.FindObject(static_cast<int32_t>(p.intValue)))
                        FailObject(o, "property " + Quoted(p.name) + " refers to object " +
                                          std::to_string(p.intValue) + ", which is not in the map");
            // Zone groups hold their objects in child layers, so the check has to descend. Group
            // layers nested deeper are covered too, even though ReadZone refuses them later.
            CheckReferences(layer.layers);
        }
    }

    // Checks each top-level layer and files a pointer to it under its kind, so the readers can run
    // in dependency order whatever order the designer stacked the layers in. Within a kind the
    // map's order is kept, which zones and backdrops rely on.
    void SortLayers() {
        if (Failed()) return;
        // Holds views of names owned by the map. Zones and backdrops are not entered, since those
        // may occur more than once.
        std::set<std::string_view> single;
        for (const TiledLayer& layer : map_.layers) {
            const std::string& name = layer.name;
            const bool isZone = name.starts_with(LAYER_ZONE_PREFIX);
            const bool isBackdrop = name.starts_with(LAYER_BACKDROP_PREFIX);
            // Zones have to be groups because their walls, triggers and props sit in child layers;
            // the other kinds hold their objects directly.
            const TiledLayerType wanted = isZone ? TiledLayerType::Group : TiledLayerType::Object;
            if (!isZone && !isBackdrop && name != LAYER_POINTS && name != LAYER_GROUND &&
                name != LAYER_PROPS && name != LAYER_TRIGGERS)
                return FailLayer(
                    layer,
                    "unknown layer name; the map has \"points\", \"ground\", \"props\", \"triggers\", "
                    "\"zone N\" groups and layers named \"backdrop...\"");
            if (layer.type != wanted)
                return FailLayer(layer, "must be " + std::string(TiledLayerTypeName(wanted)) + ", not " +
                                            std::string(TiledLayerTypeName(layer.type)));
            // Objects are read at their own coordinates. An offset would move them in the editor
            // but not in the stage, so it is refused, not ignored.
            if (layer.offsetX != 0.f || layer.offsetY != 0.f)
                return FailLayer(layer, "layer offsets are not read; move the objects instead");
            if (!isBackdrop && (layer.parallaxX != 1.f || layer.parallaxY != 1.f))
                return FailLayer(layer, "only backdrop layers scroll at their own speed");
            if (!isZone && !isBackdrop && !single.insert(name).second)
                return FailLayer(layer, "a second layer of this name; keep one");
            // Zones and backdrops are let through because ReadZone and ReadBackdrop check their
            // own layer properties; for the four plain layers no property has a meaning.
            if (!isZone && !layer.properties.Empty() && !isBackdrop)
                return FailLayer(layer, "unknown property " + Quoted(layer.properties.Items()[0].name));
            if (isZone)
                zoneLayers_.push_back(&layer);
            else if (isBackdrop)
                backdropLayers_.push_back(&layer);
            else if (name == LAYER_POINTS)
                pointLayers_.push_back(&layer);
            else if (name == LAYER_GROUND)
                groundLayers_.push_back(&layer);
            else if (name == LAYER_PROPS)
                propLayers_.push_back(&layer);
            else
                triggerLayers_.push_back(&layer);
        }
        // These three are needed for a playable map. The props, triggers and backdrop layers may
        // be missing, and their loops in Build then have nothing to do.
        if (pointLayers_.empty())
            FailMap("no \"points\" layer");
        else if (groundLayers_.empty())
            FailMap("no \"ground\" layer");
        else if (zoneLayers_.empty())
            FailMap("no \"zone 1\" group");
    }

    void ReadGround(const TiledLayer& layer) {
        for (const TiledObject& o : layer.objects) {
            if (Failed()) return;
            // An empty type means plain ground, the same as "Ground": both flags end up false in
            // the record pushed below.
            if (o.type != "" && o.type != "Ground" && o.type != "Wall" && o.type != "Ledge")
                return FailObject(o, "unknown type " + Quoted(o.type) +
                                         " in the ground layer (\"Ground\", \"Wall\" or \"Ledge\")");
            auto in = ObjectProps(o);
            // The value is not used here; the call registers "color" as allowed before NoOthers.
            // AsShape reads the property itself.
            in.Typed("color", {TiledPropertyType::Color});
            in.NoOthers();
            auto shape = AsShape(o, Color::RGBA8(150, 110, 70));
            if (!shape) return;
            out_.solids.push_back({std::move(*shape), o.type == "Wall", o.type == "Ledge"});
        }
    }

    // A prop from any layer; `hidden` forces it out of sight until shown.
    std::optional<size_t> AddProp(const TiledObject& o, StagePropKind kind, bool hidden) {
        auto shape = AsShape(o, Color::RGBA8(200, 160, 90));
        if (!shape) return std::nullopt;
        StageProp prop;
        prop.kind = kind;
        prop.shape = std::move(*shape);
        // Visibility is settled in three steps, each overruling the one before: the object's
        // visible flag in the editor, the `visible` property, then `hidden`. A visible object with
        // visible=false starts hidden, and a zone's prop starts hidden even with visible=true.
        prop.isVisible = o.visible;
        if (const TiledProperty* p = o.properties.Find("visible")) {
            if (p->type != TiledPropertyType::Bool) {
                FailObject(o, "property \"visible\": expected a bool, got " +
                                  std::string(TiledPropertyTypeName(p->type)));
                return std::nullopt;
            }
            prop.isVisible = p->boolValue;
        }
        if (hidden) prop.isVisible = false;
        // There is no NoOthers for props: names this loader does not know are passed on as text
        // for the code that handles the kind.
        for (const auto& p : o.properties.Items()) prop.properties[p.name] = p.Text();
        // The size before push_back is the index this prop is about to take. Others keep indices
        // and not pointers, because the vector may move its items as it grows.
        propIndexById_[o.id] = out_.props.size();
        out_.props.push_back(std::move(prop));
        return out_.props.size() - 1;
    }

    void ReadProps(const TiledLayer& layer) {
        for (const TiledObject& o : layer.objects) {
            if (Failed()) return;
            auto kind = PropKindOf(o.type);
            if (!kind)
                return FailObject(
                    o, "unknown prop type " + Quoted(o.type) +
                           " (\"Crate\", \"Barrel\", \"Decoration\", \"GetOutVehicle\", \"Water\")");
            // Outside a zone no clear event would ever show the prop. A value of false is harmless
            // and passes, so an object can be moved here from a zone after switching it off.
            if (const TiledProperty* p = o.properties.Find("appearWhenClear"); p && p->Text() != "false")
                return FailObject(o, "appearWhenClear works only for a prop inside a \"zone N\" group");
            // The returned index is not needed, as propIndexById_ already has it. A fault is
            // noticed by the Failed() test at the start of the next round.
            AddProp(o, *kind, false);
        }
    }

    void ReadZone(const TiledLayer& layer) {
        if (Failed()) return;
        // SortLayers put only names with the prefix into this list, so cutting it off is within
        // range. "zone 12" leaves "12"; "zone 1b" is refused.
        auto number = ParseWholeNumber(std::string_view(layer.name).substr(LAYER_ZONE_PREFIX.size()));
        if (!number) return FailLayer(layer, "a zone group is named \"zone N\" with N its id");
        StageZone zone;
        zone.source = {layer.id, layer.name};
        auto in = LayerProps(layer);
        in.Required("id");
        in.Int("id", zone.id);
        in.Bool("isFinalZone", zone.isFinalZone);
        in.Bool("isLockWallEndWhenClear", zone.isLockWallEndWhenClear);
        std::string startDir = "Left", endDir = "Right";
        in.String("wallStartLockDir", startDir);
        in.String("wallEndLockDir", endDir);
        in.NoOthers();
        if (Failed()) return;
        // The number is stated twice, in the name the designer sees and in the property. After
        // duplicating a group it is easy to change just one of them.
        if (zone.id != *number)
            return FailLayer(layer, "property \"id\" is " + std::to_string(zone.id) +
                                        ", but the group is named " + Quoted(layer.name));
        // Each tuple holds the property name, its text and the field to fill. The last two are
        // pointers because the list copies its tuples; the parsed direction still reaches the
        // zone.
        for (auto [name, text, dir] : {std::tuple{"wallStartLockDir", &startDir, &zone.wallStartLockDir},
                                       std::tuple{"wallEndLockDir", &endDir, &zone.wallEndLockDir}}) {
            auto parsed = LockDirOf(*text);
            if (!parsed)
                return FailLayer(layer, std::string("property ") + Quoted(name) + ": " + Quoted(*text) +
                                            " is not \"Left\", \"Right\", \"Up\" or \"Down\"");
            *dir = *parsed;
        }

        // Declared outside the loop over child layers, so a second wallStart is found even when it
        // sits in another child layer than the first.
        bool hasStart = false, hasEnd = false;
        for (const TiledLayer& child : layer.layers) {
            if (child.type != TiledLayerType::Object)
                return FailLayer(child, "a zone group holds object layers only");
            if (!child.properties.Empty())
                return FailLayer(child, "unknown property " + Quoted(child.properties.Items()[0].name));
            if (child.offsetX != 0.f || child.offsetY != 0.f)
                return FailLayer(child, "layer offsets are not read; move the objects instead");
            for (const TiledObject& o : child.objects) {
                if (Failed()) return;
                // Walls are known by name and must have no type. An untyped object with another
                // name falls through each branch to the "unknown object" fault.
                if (o.type.empty() && (o.name == "wallStart" || o.name == "wallEnd")) {
                    bool& seen = o.name == "wallStart" ? hasStart : hasEnd;
                    if (seen) return FailObject(o, "the zone has a second " + Quoted(o.name));
                    seen = true;
                    if (!o.properties.Empty())
                        return FailObject(o, "unknown property " + Quoted(o.properties.Items()[0].name));
                    auto rect = AsRect(o);
                    if (!rect) return;
                    (o.name == "wallStart" ? zone.wallStart : zone.wallEnd) =
                        StageWall{{o.id, o.name}, *rect};
                } else if (o.type == "MapTriggerPoint") {
                    ReadZoneTrigger(o, zone);
                } else if (auto kind = PropKindOf(o.type)) {
                    const TiledProperty* p = o.properties.Find("appearWhenClear");
                    if (!p || p->type != TiledPropertyType::Bool || !p->boolValue)
                        return FailObject(
                            o,
                            "a prop inside a zone needs the bool property appearWhenClear true; "
                            "put other props in the \"props\" layer");
                    // Hidden is forced, since the point of these props is to appear when the zone
                    // is cleared.
                    auto index = AddProp(o, *kind, true);
                    if (!index) return;
                    // The zone remembers positions in out_.props, shared with the props layer, and
                    // not copies of the props.
                    zone.objectAppearWhenClear.push_back(*index);
                } else {
                    return FailObject(o,
                                      "unknown object in a zone: \"wallStart\", \"wallEnd\", type "
                                      "\"MapTriggerPoint\" or a prop with appearWhenClear");
                }
            }
        }
        // ReadZoneTrigger reports through the error slot alone, so a fault in the last object is
        // seen here and not by the test inside the loop.
        if (Failed()) return;
        if (!hasStart) return FailLayer(layer, "no \"wallStart\" rectangle");
        if (!hasEnd) return FailLayer(layer, "no \"wallEnd\" rectangle");
        // The camera is held between the walls: crossed, it would have no room.
        const float startX = zone.wallStart.area.center.x, endX = zone.wallEnd.area.center.x;
        // Walls are compared just for the two sideways pairs; with Up or Down involved their x
        // positions say nothing. The negated comparison also refuses equal centres, such as both
        // walls at x 10, which would leave no width.
        if (zone.wallStartLockDir == CameraLockDirection::Left &&
            zone.wallEndLockDir == CameraLockDirection::Right && !(startX < endX))
            return FailObject(*map_.FindObject(zone.wallEnd.source.id),
                              "wallEnd must be right of wallStart when the zone locks Left to Right");
        if (zone.wallStartLockDir == CameraLockDirection::Right &&
            zone.wallEndLockDir == CameraLockDirection::Left && !(endX < startX))
            return FailObject(*map_.FindObject(zone.wallEnd.source.id),
                              "wallEnd must be left of wallStart when the zone locks Right to Left");
        // One zone is added for each layer, in layer order. CheckZones relies on this to match a
        // zone with its layer by index.
        out_.mainZones.push_back(std::move(zone));
    }

    void ReadZoneTrigger(const TiledObject& o, StageZone& zone) {
        auto in = ObjectProps(o);
        std::string type;
        in.Required("triggerType");
        in.String("triggerType", type);
        in.NoOthers();
        if (Failed()) return;
        auto parsed = TriggerTypeOf(type);
        if (!parsed)
            return FailObject(o, "property \"triggerType\": " + Quoted(type) +
                                     " is not \"EnterZone\", \"LockZone\" or \"LoadNextEnemyPack\"");
        auto rect = AsRect(o);
        if (!rect) return;
        StageZoneTrigger trigger{{o.id, o.name}, *rect, *parsed, 0};
        if (*parsed == MapTriggerPointType::LoadNextEnemyPack) {
            // A pack trigger has no property for its number; the object's name is the number. A
            // trigger named "2" loads pack 2, and 0 is refused because the enemy layout uses pack
            // 0 for the first zone.
            auto pack = ParseWholeNumber(o.name);
            if (!pack || *pack < 1)
                return FailObject(o, "a LoadNextEnemyPack trigger is named by its pack number (1, 2, ...)");
            // packs_ belongs to the builder and not to the zone, so pack numbers are unique across
            // the whole map.
            if (!packs_.insert(*pack).second)
                return FailObject(
                    o, "pack " + std::to_string(*pack) + " has a second LoadNextEnemyPack trigger");
            // Stays 0 for the other trigger types, where the field has no meaning.
            trigger.nextZoneId = *pack;
        }
        zone.triggers.push_back(std::move(trigger));
    }

    void CheckZones() {
        // Beyond this point mainZones and zoneLayers_ have the same length. After a fault a zone
        // may be missing, and the shared index below would point at the wrong layer.
        if (Failed()) return;
        std::set<int32_t> ids;
        const StageZone* final = nullptr;
        for (size_t i = 0; i < out_.mainZones.size(); ++i) {
            const StageZone& zone = out_.mainZones[i];
            const TiledLayer& layer = *zoneLayers_[i];
            if (!ids.insert(zone.id).second)
                return FailLayer(layer, "zone id " + std::to_string(zone.id) + " is used by another zone");
            if (zone.isFinalZone) {
                if (final)
                    return FailLayer(layer,
                                     "a second final zone (" + Quoted(final->source.name) + " is one)");
                final = &zone;
            }
        }
        const int32_t count = static_cast<int32_t>(out_.mainZones.size());
        // The ids are known to differ here, so finding each of 1..count proves they are exactly
        // those numbers. With zones 1, 2 and 4 the count is 3 and the missing id 3 is reported.
        for (int32_t id = 1; id <= count; ++id)
            if (!ids.count(id))
                return FailMap("zone ids run from 1 to the number of zones (" + std::to_string(count) +
                               "); there is no \"zone " + std::to_string(id) + "\"");
        if (!final) FailMap("no final zone: set isFinalZone on the last zone");
    }

    void ReadBackdrop(const TiledLayer& layer) {
        if (Failed()) return;
        if (!layer.properties.Empty())
            return FailLayer(layer, "unknown property " + Quoted(layer.properties.Items()[0].name));
        StageBackdrop backdrop;
        backdrop.source = {layer.id, layer.name};
        backdrop.parallaxX = layer.parallaxX;
        backdrop.parallaxY = layer.parallaxY;
        // Behind the ground (0), the first backdrop farthest back.
        backdrop.sortingOrder =
            static_cast<int32_t>(out_.backdrops.size()) - static_cast<int32_t>(backdropLayers_.size());
        for (const TiledObject& o : layer.objects) {
            if (o.type != "") return FailObject(o, "shapes in a backdrop have no type");
            auto in = ObjectProps(o);
            in.Typed("color", {TiledPropertyType::Color});
            in.NoOthers();
            // Stops on a property fault of this object as well as on one from an earlier round.
            if (Failed()) return;
            auto shape = AsShape(o, Color::White());
            if (!shape) return;
            backdrop.shapes.push_back(std::move(*shape));
        }
        out_.backdrops.push_back(std::move(backdrop));
    }

    void ReadPoints(const TiledLayer& layer) {
        static const std::set<std::string_view> NAMES = {
            "playerSpawnPoint", "mapEndPoint",        "marginLeft",    "marginTop",      "marginRight",
            "marginBottom",     "cameraInitialPoint", "jetStartPoint", "jetDestination", "playerStopPoint"};
        for (const TiledObject& o : layer.objects) {
            if (Failed()) return;
            if (!o.type.empty()) return FailObject(o, "points have no type");
            if (!o.properties.Empty())
                return FailObject(o, "unknown property " + Quoted(o.properties.Items()[0].name));
            auto point = AsPoint(o);
            if (!point) return;
            // An unlisted name is not refused at once, because it may be a point that a trigger
            // refers to. Such names may repeat, since references go by id; the listed ones must be
            // unique.
            if (!NAMES.count(o.name)) {
                helpers_.push_back(&o);  // must be referred to by a trigger
                continue;
            }
            if (!points_.emplace(o.name, *point).second) return FailObject(o, "a second point of this name");
        }
    }

    void CheckPoints() {
        if (Failed()) return;
        // Looks up one named point. A missing required point records the fault and still returns,
        // so the calls below need no test between them.
        auto take = [this](const char* name, bool required) -> std::optional<Vec2> {
            auto it = points_.find(name);
            if (it != points_.end()) return it->second;
            if (required) FailMap(std::string("no point ") + Quoted(name) + " in the \"points\" layer");
            return std::nullopt;
        };
        const bool onJet = out_.isZivadStartOnJet;
        const bool onBoat = out_.controllerType == ControllerType::Boat;
        // The zero vector fills in for a point that was not found. It does not reach the checks
        // below or the caller, because the fault recorded by take ends the build.
        out_.playerSpawnPoint = take("playerSpawnPoint", true).value_or(Vec2{});
        out_.mapEndPoint = take("mapEndPoint", true).value_or(Vec2{});
        out_.marginLeft = take("marginLeft", true).value_or(Vec2{});
        out_.marginTop = take("marginTop", true).value_or(Vec2{});
        out_.marginRight = take("marginRight", true).value_or(Vec2{});
        out_.marginBottom = take("marginBottom", true).value_or(Vec2{});
        out_.cameraInitialPoint = take("cameraInitialPoint", false);
        // The jet points are needed on a jet start and the stop point on a Boat stage; elsewhere
        // they are still stored if drawn.
        out_.jetStartPoint = take("jetStartPoint", onJet);
        out_.jetDestination = take("jetDestination", onJet);
        out_.playerStopPoint = take("playerStopPoint", onBoat);
        if (Failed()) return;
        if (!(out_.marginLeft.x < out_.marginRight.x))
            return FailMap("marginLeft must be left of marginRight");
        // The camera must fit between the margins: top 12 and bottom 5 leave 7 units and fail,
        // while exactly 8 passes and leaves it no vertical play.
        if (out_.marginTop.y - out_.marginBottom.y < CAMERA_VIEW_HEIGHT)
            return FailMap(
                "marginTop must be at least 8 units above marginBottom (the camera's view height)");
        const Vec2 spawn = out_.playerSpawnPoint;
        // A spawn point exactly on a margin is accepted.
        if (spawn.x < out_.marginLeft.x || spawn.x > out_.marginRight.x || spawn.y < out_.marginBottom.y ||
            spawn.y > out_.marginTop.y)
            return FailMap("playerSpawnPoint lies outside the margins");
        // out_.props already holds the props of the zones as well as those of the props layer, so
        // either place satisfies this.
        if (onBoat && std::none_of(out_.props.begin(), out_.props.end(),
                                   [](const StageProp& p) { return p.kind == StagePropKind::GetOutVehicle; }))
            return FailMap("a Boat stage needs a \"GetOutVehicle\" prop where the boat parks");
    }

    // ---- Triggers ----

    void ReadTriggers(const TiledLayer& layer) {
        for (const TiledObject& o : layer.objects) {
            if (Failed()) return;
            // Untyped objects here are the points and lock walls that triggers refer to. Their
            // shape is judged on reference, when it is known whether a point or a rectangle is
            // wanted.
            if (o.type.empty()) {
                if (!NoRotation(o)) return;
                helpers_.push_back(&o);
                continue;
            }
            if (o.type == "TriggerPointSpawnWaveEnemy")
                ReadWave(o);
            else if (o.type == "TriggerPointBoss")
                ReadBoss(o);
            else if (o.type == "TriggerPointActiveAutoSpawn")
                ReadAutoSpawn(o);
            else if (o.type == "TriggerLockType2")
                ReadLockType2(o);
            else
                return FailObject(o, "unknown trigger type " + Quoted(o.type) +
                                         " (\"TriggerPointSpawnWaveEnemy\", \"TriggerPointBoss\", "
                                         "\"TriggerPointActiveAutoSpawn\", \"TriggerLockType2\")");
        }
    }

    // A single level is checked by passing it as both low and high; the part of the message about
    // minLevel and maxLevel then cannot appear.
    bool LevelRange(const TiledObject& o, std::string_view what, int32_t low, int32_t high) {
        if (low < 1 || high > S::MAX_LEVEL_ENEMY || low > high) {
            FailObject(o, std::string(what) + ": need 1 <= level <= " + std::to_string(S::MAX_LEVEL_ENEMY) +
                              (low > high ? " and minLevel <= maxLevel" : ""));
            return false;
        }
        return true;
    }

    void ReadWave(const TiledObject& o) {
        auto rect = AsRect(o);
        if (!rect) return;
        TriggerSpawnWaveData d;
        d.source = {o.id, o.name};
        d.area = *rect;
        auto in = ObjectProps(o);
        std::string ids;
        // All four are demanded even though the record has defaults, so a wave cannot end up with
        // no enemies or an unintended level through a forgotten property.
        for (const char* name : {"totalEnemies", "minLevel", "maxLevel", "enemyIds"}) in.Required(name);
        in.Int("totalEnemies", d.totalEnemies);
        in.Int("minLevel", d.minLevel);
        in.Int("maxLevel", d.maxLevel);
        in.String("enemyIds", ids);
        // Registers the name and checks the type. If the property is missing this stays quiet, and
        // ReferredPoint below reports it.
        in.Typed("spawnPointCenter", {TiledPropertyType::Object});
        in.NoOthers();
        if (Failed()) return;
        if (d.totalEnemies < 1) return FailObject(o, "property \"totalEnemies\": must be at least 1");
        if (!LevelRange(o, "properties \"minLevel\" and \"maxLevel\"", d.minLevel, d.maxLevel)) return;
        auto list = ParseIdList(ids);
        if (!list) return FailObject(o, "property \"enemyIds\": " + list.error());
        if (list->empty()) return FailObject(o, "property \"enemyIds\": lists no enemy kind");
        // Kinds need only be known to the game here; they are not compared with the header's
        // enemyPrefabs, and a kind may be listed twice.
        for (int32_t id : *list)
            if (!IsKnownEnemyId(id))
                return FailObject(o, "property \"enemyIds\": unknown enemy id " + std::to_string(id));
        d.enemyIds = std::move(list).value();
        auto center = ReferredPoint(o, "spawnPointCenter", true);
        if (!center) return;
        d.spawnPointCenter = *center;
        out_.waveTriggers.push_back(std::move(d));
    }

    void ReadBoss(const TiledObject& o) {
        auto rect = AsRect(o);
        if (!rect) return;
        TriggerBossData d;
        d.source = {o.id, o.name};
        d.area = *rect;
        // The names of all object properties are added to allowed further down, so NoOthers
        // refuses unknown plain values but lets through the points that differ from boss to boss.
        auto in = ObjectProps(o);
        in.Required("bossId");
        in.Required("levelInNormal");
        in.Int("bossId", d.bossId);
        in.Int("levelInNormal", d.levelInNormal);
        in.Bool("isAutoSpawnEnemy", d.isAutoSpawnEnemy);
        // Every other object property is a point the boss kind may need.
        for (const auto& p : o.properties.Items())
            if (p.type == TiledPropertyType::Object) in.allowed.insert(p.name);
        in.NoOthers();
        if (Failed()) return;
        // Ordinary enemy kinds are accepted too, as one can take the place of a boss.
        if (!IsBossKind(d.bossId) && !IsKnownEnemyId(d.bossId))
            return FailObject(
                o, "property \"bossId\": " + std::to_string(d.bossId) + " is no boss or enemy kind");
        if (!LevelRange(o, "property \"levelInNormal\"", d.levelInNormal, d.levelInNormal)) return;
        auto left = ReferredWall(o, "lockWallLeft");
        if (!left) return;
        auto right = ReferredWall(o, "lockWallRight");
        if (!right) return;
        // Equal positions fail as well, since the fight needs some width between the walls.
        if (!(left->area.center.x < right->area.center.x))
            return FailObject(o, "lockWallLeft must be left of lockWallRight");
        d.lockWallLeft = *left;
        d.lockWallRight = *right;
        // Optional: left unset it stays empty without a fault. A reference to something that is
        // not a point is caught by the Failed() test after the next three reads.
        d.lockPointTop = ReferredPoint(o, "lockPointTop", false);
        auto stand = ReferredPoint(o, "playerStandPosition", true);
        auto spawn = ReferredPoint(o, "spawnPosition", true);
        auto base = ReferredPoint(o, "basePosition", true);
        // A required reference that comes back empty has always recorded a fault, so past this
        // test the three optionals can be dereferenced.
        if (Failed()) return;
        d.playerStandPosition = *stand;
        d.spawnPosition = *spawn;
        d.basePosition = *base;
        static const std::set<std::string_view> KNOWN = {"lockWallLeft",  "lockWallRight",
                                                         "lockPointTop",  "playerStandPosition",
                                                         "spawnPosition", "basePosition"};
        for (const auto& p : o.properties.Items()) {
            // What remains are object properties without a field of their own. They are stored
            // under their own name, so a new boss can get extra points without a change here.
            if (p.type != TiledPropertyType::Object || KNOWN.count(p.name)) continue;
            // Required is true, so an extra property left at Tiled's "none" is a fault and does
            // not silently vanish from extraPoints.
            auto point = ReferredPoint(o, p.name, true);
            if (!point) return;
            d.extraPoints[p.name] = *point;
        }
        out_.bossTriggers.push_back(std::move(d));
    }

    void ReadAutoSpawn(const TiledObject& o) {
        auto rect = AsRect(o);
        if (!rect) return;
        TriggerActiveAutoSpawnData d;
        d.source = {o.id, o.name};
        d.area = *rect;
        auto in = ObjectProps(o);
        // Without the property the trigger keeps the record's default and turns auto spawn on;
        // false has to be written out.
        in.Bool("isActiveAutoSpawn", d.isActiveAutoSpawn);
        in.NoOthers();
        if (Failed()) return;
        out_.autoSpawnTriggers.push_back(std::move(d));
    }

    void ReadLockType2(const TiledObject& o) {
        auto rect = AsRect(o);
        if (!rect) return;
        TriggerLockType2Data d;
        d.source = {o.id, o.name};
        d.area = *rect;
        auto in = ObjectProps(o);
        std::string show, hide;
        in.String("objShow", show);
        in.String("objHide", hide);
        in.Typed("cameraMarginPoint", {TiledPropertyType::Object});
        in.NoOthers();
        if (Failed()) return;
        // Both lists hold Tiled object ids as text and become indices into out_.props. If the
        // object with id 7 was the third prop read, "7" in objShow is stored as 2.
        for (auto [name, text, list] :
             {std::tuple{"objShow", &show, &d.objShow}, std::tuple{"objHide", &hide, &d.objHide}}) {
            auto ids = ParseIdList(*text);
            if (!ids) return FailObject(o, std::string("property ") + Quoted(name) + ": " + ids.error());
            for (int32_t id : *ids) {
                // Ids in text are not seen by CheckReferences, so this lookup is their only check.
                // Props inside zones are in the table as well and can be shown or hidden from
                // here.
                auto it = propIndexById_.find(id);
                if (it == propIndexById_.end())
                    return FailObject(o, std::string("property ") + Quoted(name) + ": object " +
                                             std::to_string(id) + " is not a prop");
                list->push_back(it->second);
            }
        }
        auto margin = ReferredPoint(o, "cameraMarginPoint", true);
        if (!margin) return;
        d.cameraMarginPoint = *margin;
        out_.lockType2Triggers.push_back(std::move(d));
    }

    // A helper point or rectangle nothing refers to is most likely a typo
    // in a point's name or a trigger's type.
    void CheckHelpers() {
        // After an earlier fault the triggers may not all have been read, and helpers would
        // wrongly look unused.
        if (Failed()) return;
        // This is what catches a misspelt optional point: CheckPoints takes a missing
        // cameraInitialPoint as not drawn, and the badly named one turns up here with nothing
        // referring to it.
        for (const TiledObject* o : helpers_)
            if (!referenced_.count(o->id))
                return FailObject(*o, "not a known point name or type, and no trigger refers to it");
    }

    const TiledMap& map_;
    const std::string& stageId_;
    StageMapData out_;
    float heightPx_ = 0.f;
    // Once set, it decides the outcome: Build returns it and drops whatever was gathered in out_.
    std::optional<Error> error_;

    // Pointers into map_.layers in the map's own order, filled by SortLayers.
    std::vector<const TiledLayer*> pointLayers_, groundLayers_, propLayers_, triggerLayers_, zoneLayers_,
        backdropLayers_;
    std::map<std::string, Vec2> points_;
    // From Tiled object id to index in out_.props, for props of the props layer and of the zones.
    std::map<int32_t, size_t> propIndexById_;
    std::set<int32_t> packs_;
    // Ids of objects reached through Referred; CheckHelpers sets them against helpers_.
    std::set<int32_t> referenced_;
    std::vector<const TiledObject*> helpers_;
};

bool Inside(const StageMapData& map, Vec2 p) {
    // The borders count as inside. The map starts at (0, 0) in world units, so worldSize is also
    // its far corner.
    return p.x >= 0.f && p.y >= 0.f && p.x <= map.worldSize.x && p.y <= map.worldSize.y;
}

// The extension the loader found for a resource, to name the file as it is
// on disk ("Map/0.1.tmj").
std::string FileLabel(const std::string& resourcePath) {
    auto file = Resources::Resolve(resourcePath);
    if (!file) return resourcePath;
    // The extension is appended, not replaced: the stage id may contain a dot, and replacing the
    // extension of "Map/0.1" would lose the ".1". If nothing resolves, the plain path serves as
    // the label.
    return resourcePath + std::filesystem::path(*file).extension().string();
}

}  // namespace

std::string StageMapPath(const std::string& stageId) {
    // No extension is added, since the resource lookup finds the file without one. The prefix is
    // joined as plain text and so must bring its own slash.
    return std::string(S::PATH_MAP_PREFAB) + stageId;
}

Result<StageMapData> BuildStageMap(const TiledMap& map, const std::string& stageId) {
    return Builder(map, stageId).Build();
}

Result<StageMapData> ReadStageMap(const Json& json, const std::string& file, const std::string& stageId) {
    auto tiled = ReadTiledMap(json, file);
    if (!tiled) return Error{tiled.error()};
    return BuildStageMap(*tiled, stageId);
}

Result<StageMapData> LoadStageMapFile(const std::string& path) {
    auto tiled = LoadTiledMapFile(path);
    if (!tiled) return Error{tiled.error()};
    // stem() drops only the last extension, so "0.1.tmj" gives the stage id "0.1", which must
    // equal the map's stageNameId. The enemy layout is not looked at on this path.
    return BuildStageMap(*tiled, std::filesystem::path(path).stem().string());
}

Result<StageMapData> LoadStageMap(const std::string& stageId) {
    const std::string path = StageMapPath(stageId);
    auto json = Resources::LoadJson(path);
    if (!json) return Error{json.error()};
    auto map = ReadStageMap(*json, FileLabel(path), stageId);
    if (!map) return map;
    // A stage may go without a layout (no enemies placed); one that is there must fit.
    const std::string layoutPath = MapDataPath(stageId);
    // Asking Resolve first separates a stage without a layout, which is fine, from a layout that
    // exists but cannot be read, which is an error.
    if (!Resources::Resolve(layoutPath)) return map;
    auto layout = LoadMapData(layoutPath);
    if (!layout) return Error{layout.error()};
    if (auto fits = CheckEnemyLayout(*map, *layout, layoutPath); !fits) return Error{fits.error()};
    return map;
}

Status CheckEnemyLayout(const StageMapData& map, const MapData& layout, const std::string& layoutFile) {
    // Collects what the layout may refer to. Packs of all zones go into one set, which works
    // because ReadZoneTrigger keeps the numbers unique across the map.
    std::set<int32_t> zones, packs;
    for (const auto& zone : map.mainZones) {
        zones.insert(zone.id);
        for (const auto& trigger : zone.triggers)
            if (trigger.triggerType == MapTriggerPointType::LoadNextEnemyPack)
                packs.insert(trigger.nextZoneId);
    }
    const std::set<int32_t> kinds(map.enemyPrefabs.begin(), map.enemyPrefabs.end());
    const JsonPlace root{layoutFile, ""};
    auto inRange = [](int32_t level) { return level >= 1 && level <= S::MAX_LEVEL_ENEMY; };
    const std::string levels = "must be 1.." + std::to_string(S::MAX_LEVEL_ENEMY);
    const std::string outside = "lies outside the map (0..";

    for (size_t i = 0; i < layout.enemyData.size(); ++i) {
        const EnemySpawnData& e = layout.enemyData[i];
        const JsonPlace at = root.Member("enemyData").Item(i);
        // An enemy's index must repeat its place in the list: the entry at position 3 has to say
        // 3. Inserting or deleting an entry by hand therefore means renumbering those after it.
        if (e.index != static_cast<int32_t>(i))
            return JsonFieldError(at.Member("index"), "is " + std::to_string(e.index) +
                                                          ", expected its position " + std::to_string(i));
        if (!kinds.count(e.id))
            return JsonFieldError(at.Member("id"),
                                  "enemy kind " + std::to_string(e.id) + " is not in the map's enemyPrefabs");
        if (!zones.count(e.zoneId))
            return JsonFieldError(at.Member("zoneId"), "the map has no zone " + std::to_string(e.zoneId));
        // Zone 1 comes in whole at the start and later zones only by their
        // packs: any other pairing spawns an enemy twice or never, and a
        // main unit never spawned holds its zone shut.
        if (e.zoneId == 1 && e.packId != 0)
            return JsonFieldError(at.Member("packId"),
                                  "zone 1 is spawned at the start: its enemies take pack 0 (pack " +
                                      std::to_string(e.packId) +
                                      " would spawn this one a second time or never)");
        if (e.zoneId != 1 && e.packId == 0)
            return JsonFieldError(at.Member("packId"),
                                  "pack 0 is only for zone 1; this enemy would never spawn");
        // After the two tests above, pack 0 is left for zone 1 alone. An enemy of zone 2 with pack
        // 3 passes when a LoadNextEnemyPack trigger named "3" exists.
        if (e.packId != 0 && !packs.count(e.packId))
            return JsonFieldError(at.Member("packId"),
                                  "no LoadNextEnemyPack trigger is named " + std::to_string(e.packId));
        if (!inRange(e.level)) return JsonFieldError(at.Member("level"), levels);
        if (!Inside(map, e.position)) return JsonFieldError(at.Member("position"), outside + "size)");
    }
    // Bombers and helicopters are checked here for level and position alone, without the zone and
    // pack rules above.
    for (size_t i = 0; i < layout.bomberData.size(); ++i) {
        const JsonPlace at = root.Member("bomberData").Item(i);
        if (!inRange(layout.bomberData[i].levelInNormal))
            return JsonFieldError(at.Member("levelInNormal"), levels);
        if (!Inside(map, layout.bomberData[i].position))
            return JsonFieldError(at.Member("position"), outside + "size)");
    }
    for (size_t i = 0; i < layout.helicopterData.size(); ++i) {
        const JsonPlace at = root.Member("helicopterData").Item(i);
        if (!inRange(layout.helicopterData[i].levelInNormal))
            return JsonFieldError(at.Member("levelInNormal"), levels);
        if (!Inside(map, layout.helicopterData[i].position))
            return JsonFieldError(at.Member("position"), outside + "size)");
    }
    // Entering a final zone with no main unit clears it on the spot, and
    // that ends the stage.
    for (const auto& zone : map.mainZones) {
        // A map from Builder has exactly one final zone, as CheckZones makes sure, so the tests
        // below run once.
        if (!zone.isFinalZone) continue;
        const bool entered = std::any_of(
            zone.triggers.begin(), zone.triggers.end(),
            [](const StageZoneTrigger& t) { return t.triggerType == MapTriggerPointType::EnterZone; });
        // A main unit counts as soon as it is assigned to this zone, whichever pack brings it in.
        const bool guarded =
            std::any_of(layout.enemyData.begin(), layout.enemyData.end(),
                        [&](const EnemySpawnData& e) { return e.isMainUnit && e.zoneId == zone.id; });
        // A final zone without an EnterZone trigger is not judged here, because the fault
        // described depends on that trigger.
        if (entered && !guarded)
            return JsonFieldError(root.Member("enemyData"),
                                  "the final zone " + std::to_string(zone.id) +
                                      " has no main unit: entering it would end the stage at once");
    }
    return Ok{};
}

void ValidateStageMaps(ContentReport& report, std::set<std::string>& filesRead) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Resources::AssetsRoot()) / "Resources" / S::PATH_MAP_PREFAB;
    std::error_code ec;
    // A missing folder counts as having no maps and leaves the report as it was. The error_code
    // overload keeps a file system error from throwing.
    if (!fs::is_directory(folder, ec)) return;
    // The set merges a stage present as both .tmj and .json into one id, and sorts the ids so the
    // report does not depend on the order the file system lists them.
    std::set<std::string> stageIds;
    // increment(ec) is used because ++ would throw on a read error; here such an error ends the
    // listing and the stages found so far are checked.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path& file = it->path();
        if (!it->is_regular_file(ec) || (file.extension() != ".tmj" && file.extension() != ".json")) continue;
        stageIds.insert(file.stem().string());
    }
    auto count = [&](const std::string& path) {
        // filesRead comes from the caller, so a file already counted elsewhere is not counted
        // twice. Counting happens before loading, which means files with faults are included.
        if (filesRead.insert(path).second) ++report.filesChecked;
    };
    for (const std::string& id : stageIds) {
        count(StageMapPath(id));
        if (Resources::Resolve(MapDataPath(id))) count(MapDataPath(id));
        // Covers the enemy layout too when there is one. Loading stops at the first fault, so a
        // stage adds at most one line per run.
        auto map = LoadStageMap(id);
        if (map) continue;
        std::string line = ContentErrorLine(map.error(), StageMapPath(id));
        // The report may already hold the same line, for instance when a layout fault was found
        // before, so equal lines are kept once.
        if (std::find(report.errors.begin(), report.errors.end(), line) == report.errors.end())
            report.errors.push_back(std::move(line));
    }
}

}  // namespace zivad
