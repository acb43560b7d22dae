#pragma once
// A small reader of maps saved by the Tiled editor in its JSON format
// (.tmj): the map header, layers with nested groups, objects and their typed
// custom properties, in Tiled's own pixels (y grows downwards). It knows
// nothing of stages; StageMapLoader gives the layers their meaning. Every
// fault is an error naming the file and the place: "<file>: map: ...",
// "<file>: layer 3 "zone 1": ..." or "<file>: object 17 "wallEnd": ...".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/resources/Resources.h"

namespace zivad {

enum class TiledPropertyType : int32_t { String, Int, Float, Bool, Color, File, Object };

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    std::string stringValue;  // String and File; a Color as written
    int64_t intValue = 0;     // Int, and the object id of an Object
    double floatValue = 0.0;  // Float (an Int too, widened)
    bool boolValue = false;
    Color colorValue;

    // The value as a designer would type it ("3", "0.5", "true", "#ff804020").
    std::string Text() const;
};

// "a string", "an int"... for messages.
std::string_view TiledPropertyTypeName(TiledPropertyType type);

// Custom properties in the file's order; names are unique.
class TiledProperties {
public:
    TiledProperties() = default;
    explicit TiledProperties(std::vector<TiledProperty> items) : items_(std::move(items)) {}

    const TiledProperty* Find(std::string_view name) const;
    const std::vector<TiledProperty>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<TiledProperty> items_;
};

enum class TiledShape : int32_t { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

std::string_view TiledShapeName(TiledShape shape);

struct TiledObject {
    int32_t id = 0;
    std::string name;
    std::string type;  // the class name the designer chose ("type", or "class" from newer editors)
    bool visible = true;
    float x = 0.f;  // pixels; the top-left corner of a rectangle
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    float rotation = 0.f;  // degrees clockwise about (x, y)
    TiledShape shape = TiledShape::Rectangle;
    std::vector<Vec2> points;  // polygon or polyline corners, relative to (x, y)
    TiledProperties properties;
};

enum class TiledLayerType : int32_t { Tile, Object, Image, Group };

std::string_view TiledLayerTypeName(TiledLayerType type);

struct TiledLayer {
    int32_t id = 0;
    std::string name;
    TiledLayerType type = TiledLayerType::Object;
    bool visible = true;
    float opacity = 1.f;
    float offsetX = 0.f;
    float offsetY = 0.f;
    float parallaxX = 1.f;
    float parallaxY = 1.f;
    TiledProperties properties;
    std::vector<TiledObject> objects;  // object layers
    std::vector<TiledLayer> layers;    // group layers
};

struct TiledMap {
    std::string file;  // how messages name the map
    std::string version;
    std::string tiledVersion;
    std::string orientation;
    int32_t width = 0;  // tiles
    int32_t height = 0;
    int32_t tileWidth = 0;  // pixels
    int32_t tileHeight = 0;
    int32_t nextLayerId = 0;
    int32_t nextObjectId = 0;
    std::optional<Color> backgroundColor;
    TiledProperties properties;
    std::vector<TiledLayer> layers;

    int32_t PixelWidth() const { return width * tileWidth; }
    int32_t PixelHeight() const { return height * tileHeight; }
    // Anywhere in the map, nested groups included; nullptr when absent.
    const TiledObject* FindObject(int32_t id) const;
};

// Where a message is about: "<file>: object 17 "wallEnd": <what>".
Error TiledObjectError(const std::string& file, const TiledObject& object, std::string_view what);
Error TiledLayerError(const std::string& file, const TiledLayer& layer, std::string_view what);
Error TiledMapError(const std::string& file, std::string_view what);

// "#RRGGBB" or "#AARRGGBB" (Tiled's order: alpha first).
std::optional<Color> ParseTiledColor(std::string_view text);

// Reads a parsed map. Refuses what Tiled itself would not save: duplicate
// object or layer ids, ids at or past the next-id counters (the editor would
// hand them out again), duplicate property names, infinite maps.
Result<TiledMap> ReadTiledMap(const Json& json, const std::string& file);
// A file on disk; messages name it by `path`.
Result<TiledMap> LoadTiledMapFile(const std::string& path);

}  // namespace zivad
