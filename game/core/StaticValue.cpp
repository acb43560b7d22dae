/*
 * Gives the game's named layers their numbers and collision rules, fills numbered placeholders in
 * resource paths, and keeps the store address. RegisterLayers writes its names into the engine's
 * table, and the LayerByName constants then resolve against that table when first read, which is
 * why it names the whole list before it reads any layer to switch off collisions. The store
 * address sits in one shared slot, filled at the first read or by the setter.
 */
#include "game/core/StaticValue.h"

#include "engine/physics/Physics2D.h"

#include <optional>

#include "engine/core/Layers.h"
#include "engine/storage/DataDir.h"

namespace zivad {

StaticValue::LayerByName::operator int() const {
    int layer = cached_.load(std::memory_order_relaxed);
    if (layer >= 0) return layer;
    layer = Layers::NameToLayer(name_);
    // An unknown name is not kept, so a read before RegisterLayers cannot pin -1.
    if (layer >= 0) cached_.store(layer, std::memory_order_relaxed);
    return layer;
}

uint32_t StaticValue::LayerByName::Mask() const {
    return Layers::Bit(static_cast<int>(*this));
}

void StaticValue::RegisterLayers() {
    const LayerByName* layers[] = {&LAYER_OBSTACLE,    &LAYER_GROUND,        &LAYER_BODY_ENEMY,
                                   &LAYER_FOOT_ENEMY,  &LAYER_VEHICLE_ENEMY, &LAYER_BULLET_ZIVAD,
                                   &LAYER_BULLET_ENEMY, &LAYER_SENSOR,       &LAYER_LEDGE,
                                   &LAYER_ITEM};
    // Numbers follow the array's order: Obstacle gets 8, Ground 9, and so on up to Item at 17.
    int number = FIRST_GAME_LAYER;
    for (const LayerByName* layer : layers) Layers::SetName(number++, layer->name());
    // Shots never meet shots: a burst's bullets, or bombs dropped together,
    // would end each other at once.
    const int zivad = LAYER_BULLET_ZIVAD, enemy = LAYER_BULLET_ENEMY;
    Physics2D::IgnoreLayerCollision(zivad, zivad);
    Physics2D::IgnoreLayerCollision(enemy, enemy);
    Physics2D::IgnoreLayerCollision(zivad, enemy);
    const int sensor = LAYER_SENSOR;
    // The casts give the braced list a single element type; a list mixing int and LayerByName
    // would not compile here.
    for (int other : {zivad, enemy, sensor, static_cast<int>(LAYER_GROUND), static_cast<int>(LAYER_OBSTACLE)})
        Physics2D::IgnoreLayerCollision(sensor, other);
    const int ledge = LAYER_LEDGE;
    for (int other : {LAYER_DEFAULT, zivad, enemy, sensor, ledge, static_cast<int>(LAYER_GROUND),
                      static_cast<int>(LAYER_OBSTACLE)})
        Physics2D::IgnoreLayerCollision(ledge, other);
    // A coin lying in the line of fire used to end every shot that reached it.
    for (int other : {zivad, enemy, sensor, ledge})
        Physics2D::IgnoreLayerCollision(LAYER_ITEM, other);
}

std::string StaticValue::FormatPath(std::string_view format, std::initializer_list<int> args) {
    std::string out;
    out.reserve(format.size() + 8);
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // An index has one to three digits, so "{}" and longer runs are copied as text, and
            // the sum below stays under 1000.
            if (close != std::string_view::npos && close > i + 1 && close - i - 1 <= 3) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close && digits; ++k) {
                    if (format[k] < '0' || format[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + static_cast<size_t>(format[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += std::to_string(*(args.begin() + index));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character only, so the scan resumes right after a rejected brace: "{{0}" with
        // the number 7 gives "{7".
        out += format[i++];
    }
    return out;
}

namespace {
std::optional<std::string>& StoreUrlSlot() {
    static std::optional<std::string> url;
    return url;
}
}  // namespace

const std::string& StaticValue::storeUrl() {
    auto& url = StoreUrlSlot();
    if (!url) {
        auto fromEnv = SystemEnv("ZIVAD_STORE_URL");
        // A variable that is set but empty counts as unset.
        url = fromEnv && !fromEnv->empty() ? *fromEnv : std::string(DEFAULT_STORE_URL);
    }
    return *url;
}

void StaticValue::SetStoreUrl(std::string url) {
    // Called before the first read, this keeps the environment from being consulted at all.
    StoreUrlSlot() = std::move(url);
}

}  // namespace zivad
