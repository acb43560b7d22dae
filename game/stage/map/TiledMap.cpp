/*
 * Turns the parsed JSON of a Tiled map into a TiledMap tree, or into one error for the fault that
 * stopped the reading. ReadTiledMap takes the header through Members, then hands each top-level
 * layer to a single Reader, which goes down through groups and objects and collects the ids it
 * meets; the next-id counters can be checked only once that walk is over. Property readers return
 * a message without a place, and their callers put the file and place in front; errors that
 * already have one are passed on as they stand. The result holds copies, so the JSON may be
 * dropped afterwards.
 */
#include "game/stage/map/TiledMap.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace zivad {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string KindOf(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a bool";
    // Integers are tested before the general case, since is_number() is true for them as well and
    // would report 3 as "a number".
    if (value.is_number_integer() || value.is_number_unsigned()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

// Reads the members of one JSON object of the map; the first fault wins and
// is reported through `fail`, which knows where it is.
class Members {
public:
    // Keeps a reference, so the JSON must outlive this reader. Callers check that the value is an
    // object before they come here.
    explicit Members(const Json& value) : value_(value) {}

    const std::optional<std::string>& Problem() const { return problem_; }

    // Returns nullptr when the member is absent or a fault is already held. The second case lets
    // callers read a whole row of members and ask Problem() once at the end: after the first fault
    // the later reads do nothing. An absent optional member is no fault, so its target keeps the
    // default it had.
    const Json* Get(std::string_view name, bool required) {
        if (problem_) return nullptr;
        auto it = value_.find(std::string(name));
        if (it == value_.end()) {
            if (required) Fail(std::string(name) + ": missing");
            return nullptr;
        }
        return &*it;
    }

    void String(std::string_view name, std::string& out, bool required = false) {
        const Json* v = Get(name, required);
        if (!v) return;
        // A member that is present but null has the wrong kind and does not count as absent:
        // "name: expected a string, got null".
        if (!v->is_string()) return Fail(std::string(name) + ": expected a string, got " + KindOf(*v));
        out = v->get<std::string>();
    }

    void Bool(std::string_view name, bool& out, bool required = false) {
        const Json* v = Get(name, required);
        if (!v) return;
        if (!v->is_boolean()) return Fail(std::string(name) + ": expected a bool, got " + KindOf(*v));
        out = v->get<bool>();
    }

    void Int(std::string_view name, int32_t& out, bool required = false) {
        const Json* v = Get(name, required);
        if (!v) return;
        // 3.0 is refused, because the JSON parser stores a number written with a fraction as
        // floating point even when it is whole.
        if (!v->is_number_integer() && !v->is_number_unsigned())
            return Fail(std::string(name) + ": expected an integer, got " + KindOf(*v));
        auto wide = v->get<int64_t>();
        // The range is tested on the 64-bit value, before the cast: 3000000000 does not fit and
        // would turn into another number.
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            return Fail(std::string(name) + ": out of range");
        out = static_cast<int32_t>(wide);
    }

    void Float(std::string_view name, float& out, bool required = false) {
        const Json* v = Get(name, required);
        if (!v) return;
        // Whole numbers pass too: "x": 32 is read as 32.0.
        if (!v->is_number()) return Fail(std::string(name) + ": expected a number, got " + KindOf(*v));
        double d = v->get<double>();
        // Compared as a double before narrowing, because converting a value beyond the float range
        // is undefined behaviour. 1e39 is a finite double but is refused here.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Fail(std::string(name) + ": out of range");
        out = static_cast<float>(d);
    }

    // Public so that a caller that checks a member by hand, as ReadTiledMap does with the version,
    // reports through the same slot.
    void Fail(std::string what) {
        if (!problem_) problem_ = std::move(what);
    }

private:
    const Json& value_;
    std::optional<std::string> problem_;
};

std::string ObjectPlace(int32_t id, std::string_view name) {
    return "object " + std::to_string(id) + " " + Quoted(name);
}

std::string LayerPlace(int32_t id, std::string_view name) {
    return "layer " + std::to_string(id) + " " + Quoted(name);
}

Error At(const std::string& file, const std::string& place, std::string_view what) {
    return Error{file + ": " + place + ": " + std::string(what)};
}

// The name is read first so that later faults can quote it. `value` is then taken by hand, because
// the JSON kind it must have depends on the declared type. Errors carry no file or owner here;
// ReadObject, ReadLayer and ReadTiledMap add that.
Result<TiledProperty> ReadProperty(const Json& value) {
    if (!value.is_object()) return Error{"property: expected an object, got " + KindOf(value)};
    TiledProperty p;
    Members in(value);
    std::string typeName;
    in.String("name", p.name, true);
    in.String("type", typeName, true);
    if (in.Problem()) return Error{"property " + Quoted(p.name) + ": " + *in.Problem()};
    const std::string prefix = "property " + Quoted(p.name) + ": ";
    auto it = value.find("value");
    if (it == value.end()) return Error{prefix + "value: missing"};
    const Json& v = *it;
    auto expect = [&](const char* kind) { return Error{prefix + "expected " + kind + ", got " + KindOf(v)}; };
    if (typeName == "string" || typeName == "file") {
        if (!v.is_string()) return expect("a string");
        p.type = typeName == "string" ? TiledPropertyType::String : TiledPropertyType::File;
        p.stringValue = v.get<std::string>();
    } else if (typeName == "int" || typeName == "object") {
        if (!v.is_number_integer() && !v.is_number_unsigned()) return expect("an integer");
        p.type = typeName == "int" ? TiledPropertyType::Int : TiledPropertyType::Object;
        p.intValue = v.get<int64_t>();
        // The field is 64 bits wide but the value must fit 32, which matches the int32_t ids that
        // FindObject takes.
        if (p.intValue < std::numeric_limits<int32_t>::min() ||
            p.intValue > std::numeric_limits<int32_t>::max())
            return Error{prefix + "out of range"};
        // The widened copy lets a caller that wants a float read floatValue whether the property
        // was declared int or float: 3 gives 3.0.
        p.floatValue = static_cast<double>(p.intValue);
    } else if (typeName == "float") {
        if (!v.is_number()) return expect("a number");
        p.type = TiledPropertyType::Float;
        p.floatValue = v.get<double>();
        if (!std::isfinite(p.floatValue) || std::fabs(p.floatValue) > std::numeric_limits<float>::max())
            return Error{prefix + "out of range"};
    } else if (typeName == "bool") {
        if (!v.is_boolean()) return expect("a bool");
        p.type = TiledPropertyType::Bool;
        p.boolValue = v.get<bool>();
    } else if (typeName == "color") {
        if (!v.is_string()) return expect("a string");
        p.type = TiledPropertyType::Color;
        // The text is kept beside the decoded colour because Text() returns it as written.
        p.stringValue = v.get<std::string>();
        auto color = ParseTiledColor(p.stringValue);
        if (!color) return Error{prefix + "'" + p.stringValue + "' is not a colour (#RRGGBB or #AARRGGBB)"};
        p.colorValue = *color;
    } else {
        // "class" members would need the project's type file, and Tiled 1.8 has none.
        return Error{prefix + "type '" + typeName + "' is not supported"};
    }
    return p;
}

// An owner without "properties" gets an empty set, which is no fault. The unique names enforced
// here are what lets TiledProperties::Find stop at its first match.
Result<TiledProperties> ReadProperties(const Json& owner) {
    auto it = owner.find("properties");
    if (it == owner.end()) return TiledProperties{};
    if (!it->is_array()) return Error{"properties: expected an array, got " + KindOf(*it)};
    std::vector<TiledProperty> items;
    std::set<std::string> names;
    for (const Json& item : *it) {
        auto p = ReadProperty(item);
        if (!p) return Error{p.error()};
        // Two values under one name: whichever was read would be a guess.
        if (!names.insert(p->name).second) return Error{"property " + Quoted(p->name) + ": given twice"};
        items.push_back(std::move(p).value());
    }
    return TiledProperties(std::move(items));
}

// State of one map's walk, set up by ReadTiledMap. The id sets span the whole map, nested groups
// included, so a clash between distant layers is caught. They are separate: object 5 and layer 5
// may exist side by side. `file` is a reference and must outlive the reader.
struct Reader {
    const std::string& file;
    std::set<int32_t> objectIds;
    std::set<int32_t> layerIds;

    Result<TiledObject> ReadObject(const Json& value) {
        if (!value.is_object())
            return TiledMapError(file, "an object: expected an object, got " + KindOf(value));
        TiledObject o;
        Members in(value);
        // Id and name come first because `place` is built from them: with a bad x the message
        // still says object 17 "wallEnd", while a missing id leaves 0 and an empty name.
        in.Int("id", o.id, true);
        in.String("name", o.name);
        in.String("type", o.type);
        // An absent and an empty "type" both lead to the second key; a filled "type" takes
        // precedence when both are given.
        if (o.type.empty()) in.String("class", o.type);
        in.Bool("visible", o.visible);
        in.Float("x", o.x, true);
        in.Float("y", o.y, true);
        in.Float("width", o.width);
        in.Float("height", o.height);
        in.Float("rotation", o.rotation);
        const std::string place = ObjectPlace(o.id, o.name);
        if (in.Problem()) return At(file, place, *in.Problem());
        // A template instance keeps its shape and properties in a .tx file
        // this reader does not follow: read as it stands, it would be wrong.
        if (value.contains("template"))
            return At(file, place,
                      "object templates are not read; detach it from its template (right-click > Detach)");
        if (o.width < 0.f || o.height < 0.f) return At(file, place, "negative width or height");

        // A second reader, since the first one's faults have been dealt with; its own are looked
        // at after the corner loop.
        Members shape(value);
        bool isPoint = false;
        bool isEllipse = false;
        shape.Bool("point", isPoint);
        shape.Bool("ellipse", isEllipse);
        // The shape follows from the keys present, and with none of them the default Rectangle
        // stays. Point and ellipse count only when true, the others by being there at all. Later
        // tests override earlier ones, so the order is a precedence: gid over point and ellipse,
        // text over gid, a corner list over all of these.
        if (isPoint) o.shape = TiledShape::Point;
        if (isEllipse) o.shape = TiledShape::Ellipse;
        if (value.contains("gid")) o.shape = TiledShape::Tile;
        if (value.contains("text")) o.shape = TiledShape::Text;
        for (const char* key : {"polygon", "polyline"}) {
            auto it = value.find(key);
            if (it == value.end()) continue;
            o.shape = std::string_view(key) == "polygon" ? TiledShape::Polygon : TiledShape::Polyline;
            if (!it->is_array())
                return At(file, place, std::string(key) + ": expected an array, got " + KindOf(*it));
            // Corners keep the file's order and stay relative to the object's x and y; its
            // rotation is not applied to them.
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& corner = (*it)[i];
                if (!corner.is_object())
                    return At(file, place,
                              std::string(key) + "[" + std::to_string(i) + "]: expected an object");
                Members c(corner);
                Vec2 p;
                c.Float("x", p.x, true);
                c.Float("y", p.y, true);
                // Index and member join into one path: a third corner without y reads
                // "polygon[2].y: missing".
                if (c.Problem())
                    return At(file, place, std::string(key) + "[" + std::to_string(i) + "]." + *c.Problem());
                o.points.push_back(p);
            }
        }
        if (shape.Problem()) return At(file, place, *shape.Problem());

        auto props = ReadProperties(value);
        if (!props) return At(file, place, props.error());
        o.properties = std::move(props).value();

        if (o.id <= 0) return At(file, place, "object ids start at 1");
        // insert() tests and records the id in one step; `second` is false when an object read
        // earlier, in whatever layer, has it.
        if (!objectIds.insert(o.id).second) return At(file, place, "another object has the same id");
        return o;
    }

    // Reads one layer and, for a group, everything below it by calling itself. Offsets, opacity
    // and parallax are stored as written: a group's values are not folded into its children, so
    // code that needs the combined values has to gather them on the way down.
    Result<TiledLayer> ReadLayer(const Json& value) {
        if (!value.is_object())
            return TiledMapError(file, "a layer: expected an object, got " + KindOf(value));
        TiledLayer layer;
        Members in(value);
        std::string typeName;
        in.Int("id", layer.id, true);
        in.String("name", layer.name);
        in.String("type", typeName, true);
        in.Bool("visible", layer.visible);
        in.Float("opacity", layer.opacity);
        in.Float("offsetx", layer.offsetX);
        in.Float("offsety", layer.offsetY);
        in.Float("parallaxx", layer.parallaxX);
        in.Float("parallaxy", layer.parallaxY);
        const std::string place = LayerPlace(layer.id, layer.name);
        if (in.Problem()) return At(file, place, *in.Problem());
        if (layer.id <= 0) return At(file, place, "layer ids start at 1");
        // Recorded before the children are read, so a child that reuses its group's id is refused
        // as well.
        if (!layerIds.insert(layer.id).second) return At(file, place, "another layer has the same id");

        auto props = ReadProperties(value);
        if (!props) return At(file, place, props.error());
        layer.properties = std::move(props).value();

        // Fetches the array that an object layer or a group must have. The pointer leads into
        // `value`, so it is good only while the JSON lives. In the loops below, ** first takes the
        // pointer out of the Result and then follows it.
        auto list = [&](const char* key) -> Result<const Json*> {
            auto it = value.find(key);
            if (it == value.end()) return Error{At(file, place, std::string(key) + ": missing")};
            if (!it->is_array())
                return Error{At(file, place, std::string(key) + ": expected an array, got " + KindOf(*it))};
            return &*it;
        };
        if (typeName == "objectgroup") {
            layer.type = TiledLayerType::Object;
            auto objects = list("objects");
            if (!objects) return Error{objects.error()};
            for (const Json& item : **objects) {
                auto o = ReadObject(item);
                // The error already names the file and the object, so the layer adds nothing to
                // it.
                if (!o) return Error{o.error()};
                layer.objects.push_back(std::move(o).value());
            }
        } else if (typeName == "group") {
            layer.type = TiledLayerType::Group;
            auto layers = list("layers");
            if (!layers) return Error{layers.error()};
            for (const Json& item : **layers) {
                auto child = ReadLayer(item);
                if (!child) return Error{child.error()};
                layer.layers.push_back(std::move(child).value());
            }
        } else if (typeName == "tilelayer") {
            // For tile and image layers alike, just the common fields and the properties are kept;
            // tile data and image paths are not read.
            layer.type = TiledLayerType::Tile;
        } else if (typeName == "imagelayer") {
            layer.type = TiledLayerType::Image;
        } else {
            return At(file, place, "unknown layer type '" + typeName + "'");
        }
        return layer;
    }
};

// Depth first: a layer's own objects, then the layers nested in it, then its next sibling. The
// pointer leads into a layer's `objects`, so changing that vector or destroying the map makes it
// invalid.
const TiledObject* FindIn(const std::vector<TiledLayer>& layers, int32_t id) {
    for (const auto& layer : layers) {
        for (const auto& o : layer.objects)
            if (o.id == id) return &o;
        if (const TiledObject* found = FindIn(layer.layers, id)) return found;
    }
    return nullptr;
}

// std::to_chars writes the shortest text that reads back as the same double and ignores the
// locale: 0.5 gives "0.5" and 3.0 gives "3".
std::string FormatNumber(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return std::to_string(value);
    // to_chars writes no terminating zero, so the length has to come from `end`.
    return std::string(buffer, end);
}

}  // namespace

// A Color comes back as the text from the file and is not rebuilt from colorValue, so a change to
// colorValue alone does not show here.
std::string TiledProperty::Text() const {
    switch (type) {
        case TiledPropertyType::String:
        case TiledPropertyType::File:
        case TiledPropertyType::Color:
            return stringValue;
        case TiledPropertyType::Int:
        case TiledPropertyType::Object:
            return std::to_string(intValue);
        case TiledPropertyType::Float:
            return FormatNumber(floatValue);
        case TiledPropertyType::Bool:
            return boolValue ? "true" : "false";
    }
    // Reached only when `type` holds a value outside the enum.
    return stringValue;
}

std::string_view TiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::String:
            return "a string";
        case TiledPropertyType::Int:
            return "an int";
        case TiledPropertyType::Float:
            return "a float";
        case TiledPropertyType::Bool:
            return "a bool";
        case TiledPropertyType::Color:
            return "a color";
        case TiledPropertyType::File:
            return "a file";
        case TiledPropertyType::Object:
            return "an object";
    }
    return "?";
}

// Compares exactly, case included, and returns nullptr when the name is absent. The pointer leads
// into items_ and is good no longer than this collection.
const TiledProperty* TiledProperties::Find(std::string_view name) const {
    for (const auto& p : items_)
        if (p.name == name) return &p;
    return nullptr;
}

std::string_view TiledShapeName(TiledShape shape) {
    switch (shape) {
        case TiledShape::Rectangle:
            return "a rectangle";
        case TiledShape::Point:
            return "a point";
        case TiledShape::Ellipse:
            return "an ellipse";
        case TiledShape::Polygon:
            return "a polygon";
        case TiledShape::Polyline:
            return "a polyline";
        case TiledShape::Tile:
            return "a tile";
        case TiledShape::Text:
            return "a text";
    }
    return "?";
}

std::string_view TiledLayerTypeName(TiledLayerType type) {
    switch (type) {
        case TiledLayerType::Tile:
            return "a tile layer";
        case TiledLayerType::Object:
            return "an object layer";
        case TiledLayerType::Image:
            return "an image layer";
        case TiledLayerType::Group:
            return "a group";
    }
    return "?";
}

// Walks the tree on each call, without an index. In a map from ReadTiledMap ids are unique and
// above 0, so there is at most one match and an id of 0 finds nothing.
const TiledObject* TiledMap::FindObject(int32_t id) const {
    return FindIn(layers, id);
}

// Gives other code the place wording the reader uses, so a fault found later in an object reads
// like one found while parsing.
Error TiledObjectError(const std::string& file, const TiledObject& object, std::string_view what) {
    return At(file, ObjectPlace(object.id, object.name), what);
}

Error TiledLayerError(const std::string& file, const TiledLayer& layer, std::string_view what) {
    return At(file, LayerPlace(layer.id, layer.name), what);
}

Error TiledMapError(const std::string& file, std::string_view what) {
    return At(file, "map", what);
}

std::optional<Color> ParseTiledColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Slots are alpha, red, green, blue, with alpha preset to opaque. For "#ff804020" count is 4
    // and the pairs fill slots 0 to 3; for "#804020" count is 3 and they go to slots 1 to 3, so
    // alpha stays 255. Both give red 128, green 64, blue 32.
    uint8_t bytes[4] = {255, 0, 0, 0};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const char* begin = text.data() + 1 + i * 2;
        unsigned value = 0;
        auto [end, ec] = std::from_chars(begin, begin + 2, value, 16);
        // from_chars reports success after a single valid digit: for "4g" it stops at the g
        // without an error, so `end` has to be compared too.
        if (ec != std::errc() || end != begin + 2) return std::nullopt;
        bytes[count == 4 ? i : i + 1] = static_cast<uint8_t>(value);
    }
    // RGBA8 takes alpha last, while the slots have it first.
    return Color::RGBA8(bytes[1], bytes[2], bytes[3], bytes[0]);
}

// Goes from the header's kinds to its meaning, then properties, layers and finally the id
// counters. Each fault returns at once, so a caller gets a complete map or an error and no
// half-filled one.
Result<TiledMap> ReadTiledMap(const Json& json, const std::string& file) {
    if (!json.is_object()) return TiledMapError(file, "expected a JSON object, got " + KindOf(json));
    TiledMap map;
    map.file = file;
    Members in(json);
    std::string type;
    bool infinite = false;
    in.String("type", type, true);
    // Two kinds are accepted, so the member is checked here and not by String(); the number 1.2
    // becomes "1.2".
    if (const Json* v = in.Get("version", true)) {
        // Old files wrote the version as a number.
        if (v->is_string())
            map.version = v->get<std::string>();
        else if (v->is_number())
            map.version = FormatNumber(v->get<double>());
        else
            in.Fail("version: expected a string, got " + KindOf(*v));
    }
    in.String("tiledversion", map.tiledVersion);
    in.String("orientation", map.orientation, true);
    in.Int("width", map.width, true);
    in.Int("height", map.height, true);
    in.Int("tilewidth", map.tileWidth, true);
    in.Int("tileheight", map.tileHeight, true);
    in.Int("nextlayerid", map.nextLayerId, true);
    in.Int("nextobjectid", map.nextObjectId, true);
    in.Bool("infinite", infinite);
    std::string background;
    in.String("backgroundcolor", background);
    // Must come before the values are used: after a fault the remaining fields keep their
    // defaults, and an unread `type` would be blamed for being empty.
    if (in.Problem()) return TiledMapError(file, *in.Problem());
    if (type != "map") return TiledMapError(file, "type: expected \"map\", got " + Quoted(type));
    if (map.orientation != "orthogonal")
        return TiledMapError(
            file, "orientation: only \"orthogonal\" maps are read, got " + Quoted(map.orientation));
    if (infinite)
        return TiledMapError(file, "infinite: infinite maps are not read; give the map a fixed size");
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
        return TiledMapError(file, "width, height, tilewidth and tileheight must be above 0");
    // An empty string is treated like an absent member and leaves the map without a background
    // colour.
    if (!background.empty()) {
        map.backgroundColor = ParseTiledColor(background);
        if (!map.backgroundColor)
            return TiledMapError(
                file, "backgroundcolor: '" + background + "' is not a colour (#RRGGBB or #AARRGGBB)");
    }
    auto props = ReadProperties(json);
    if (!props) return TiledMapError(file, props.error());
    map.properties = std::move(props).value();

    auto layers = json.find("layers");
    if (layers == json.end()) return TiledMapError(file, "layers: missing");
    if (!layers->is_array()) return TiledMapError(file, "layers: expected an array, got " + KindOf(*layers));
    // One reader serves the whole loop; a fresh one for each layer would forget the ids already in
    // use.
    Reader reader{file, {}, {}};
    for (const Json& item : *layers) {
        auto layer = reader.ReadLayer(item);
        if (!layer) return Error{layer.error()};
        map.layers.push_back(std::move(layer).value());
    }
    // The editor hands out the counters to the next layer or object: one at
    // or below an id in use would give two objects the same id.
    if (!reader.objectIds.empty() && *reader.objectIds.rbegin() >= map.nextObjectId)
        return TiledMapError(file, "nextobjectid: " + std::to_string(map.nextObjectId) +
                                       " is not above the highest object id " +
                                       std::to_string(*reader.objectIds.rbegin()));
    // The set is ordered, so rbegin() is the highest id; the empty test must precede it, as an
    // empty set has no last element. With layers 1, 2 and 5, a nextlayerid of 6 passes and 5 is
    // refused.
    if (!reader.layerIds.empty() && *reader.layerIds.rbegin() >= map.nextLayerId)
        return TiledMapError(file, "nextlayerid: " + std::to_string(map.nextLayerId) +
                                       " is not above the highest layer id " +
                                       std::to_string(*reader.layerIds.rbegin()));
    return map;
}

Result<TiledMap> LoadTiledMapFile(const std::string& path) {
    // Binary mode hands the parser the bytes as they are, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot be opened"};
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad text, an empty file included, gives a discarded
    // value that the next line tests.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return Error{path + ": not valid JSON"};
    return ReadTiledMap(json, path);
}

}  // namespace zivad
