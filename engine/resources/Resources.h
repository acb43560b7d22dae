#pragma once
// Content loading by resource path: "JSON/Static Data/static_gun_data" names
// <assets>/Resources/JSON/Static Data/static_gun_data.json. Paths have no
// extension; the loader tries the known ones in order. Every failure is an
// error naming the path, never a crash.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace zivad {

using Json = nlohmann::ordered_json;

class Resources {
public:
    // The content root (the folder holding Resources/, Fonts/ and the rest).
    static void SetAssetsRoot(const std::string& dir);
    static const std::string& AssetsRoot();
    // Full file path of an asset below the content root, e.g. "Fonts/DejaVuSans.ttf".
    static std::string AssetPath(const std::string& relative);

    // File that a resource path names, if one exists.
    static Result<std::string> Resolve(const std::string& resourcePath);
    static Result<std::string> LoadText(const std::string& resourcePath);
    // Parsed with key order kept.
    static Result<Json> LoadJson(const std::string& resourcePath);
    // Same, read once and kept; later calls return the kept copy.
    static Result<std::shared_ptr<const Json>> LoadJsonCached(const std::string& resourcePath);
    static bool IsCached(const std::string& resourcePath);
    static void ClearCache();

    static constexpr const char* EXTENSIONS[] = {".json", ".txt", ".tmj", ".bytes", ""};
};

// Object templates: factories registered by name that build an object and
// its components. Instantiate builds the object inactive, runs the factory,
// then activates it (unless the factory left it switched off), so that every
// component wakes with its settings in place.
class Prefabs {
public:
    using Factory = std::function<void(class GameObject& root)>;
    static void Register(const std::string& name, Factory factory);
    static bool Has(const std::string& name);
    static void Clear();
    // nullptr for an unknown name.
    static GameObject* Instantiate(const std::string& name, class Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, struct Vec2 position, Transform* parent = nullptr);
};

}  // namespace zivad
