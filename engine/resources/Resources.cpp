/*
 * Turns resource paths into files, text and parsed JSON, and builds objects from factories
 * registered by name. A cached load runs down through LoadJson, LoadText and Resolve, and an error
 * from a lower step is passed up with its message intact. The content root, the JSON cache and the
 * factory registry are function-local statics, built on first use, so they are ready even for
 * calls made during static initialisation. They hold no lock, so callers must not use them from
 * several threads at once.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"

namespace fs = std::filesystem;

namespace zivad {

namespace {
std::string& RootRef() {
    static std::string root = ZIVAD_DEFAULT_ASSETS;
    return root;
}
std::map<std::string, std::shared_ptr<const Json>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Json>> cache;
    return cache;
}
struct PrefabEntry {
    Prefabs::Factory factory;
};
std::map<std::string, PrefabEntry>& Registry() {
    static std::map<std::string, PrefabEntry> registry;
    return registry;
}

// Content paths come from tables and maps: keep them inside the content root.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    // Whole parts are compared: "a/../b" is refused although it would stay inside the root, while
    // "a..b" passes.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetAssetsRoot(const std::string& dir) {
    RootRef() = dir;
    // Cache keys are resource paths without the root, so entries read under the old root would
    // otherwise answer for the new one.
    ClearCache();
}
const std::string& Resources::AssetsRoot() { return RootRef(); }
std::string Resources::AssetPath(const std::string& relative) { return (fs::path(RootRef()) / relative).string(); }

Result<std::string> Resources::Resolve(const std::string& resourcePath) {
    if (!IsSafeRelative(resourcePath)) return MakeError("resource '" + resourcePath + "': not a valid resource path");
    fs::path base = fs::path(RootRef()) / "Resources" / resourcePath;
    for (const char* ext : EXTENSIONS) {
        fs::path candidate = base;
        // The suffix is added to the whole name and replaces nothing: "map.v2" tries "map.v2.json"
        // first and, through the last, empty entry, plain "map.v2".
        candidate += ext;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return MakeError("resource '" + resourcePath + "' not found under " + (fs::path(RootRef()) / "Resources").string());
}

Result<std::string> Resources::LoadText(const std::string& resourcePath) {
    auto file = Resolve(resourcePath);
    if (!file) return Error{file.error()};
    std::ifstream in(*file, std::ios::binary);
    if (!in) return MakeError("resource '" + resourcePath + "': cannot read " + *file);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return MakeError("resource '" + resourcePath + "': read error in " + *file);
    return text.str();
}

Result<Json> Resources::LoadJson(const std::string& resourcePath) {
    auto text = LoadText(resourcePath);
    if (!text) return Error{text.error()};
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        // Parse again with exceptions for the position and reason.
        try {
            Json again = Json::parse(*text);
            (void)again;
        } catch (const Json::parse_error& e) {
            return MakeError("resource '" + resourcePath + "': malformed JSON: " + e.what());
        }
        return MakeError("resource '" + resourcePath + "': malformed JSON");
    }
    return parsed;
}

Result<std::shared_ptr<const Json>> Resources::LoadJsonCached(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto loaded = LoadJson(resourcePath);
    if (!loaded) return Error{loaded.error()};
    auto shared = std::make_shared<const Json>(std::move(loaded).value());
    // Only a success is kept, so a path that failed is read from disk again on the next call.
    cache[resourcePath] = shared;
    return shared;
}

bool Resources::IsCached(const std::string& resourcePath) { return Cache().count(resourcePath) != 0; }
// Documents already handed out stay valid, because their holders share ownership with the cache.
void Resources::ClearCache() { Cache().clear(); }

void Prefabs::Register(const std::string& name, Factory factory) { Registry()[name] = {std::move(factory)}; }
bool Prefabs::Has(const std::string& name) { return Registry().count(name) != 0; }
void Prefabs::Clear() { Registry().clear(); }

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return nullptr;
    GameObject* root = GameObject::Create(name, parent, /*active=*/false);
    root->building_ = true;
    root->buildActive_ = true;
    // The factory may register other names, since std::map iterators survive inserts, but it must
    // not clear the registry or replace its own entry while it runs.
    it->second.factory(*root);
    root->building_ = false;
    // A root that the factory destroyed is not activated, yet it is still returned.
    if (root->buildActive_ && !root->isPendingDestroy()) root->SetActive(true);
    return root;
}

GameObject* Prefabs::Instantiate(const std::string& name, Vec2 position, Transform* parent) {
    GameObject* root = Instantiate(name, parent);
    // This runs after activation, so code woken by SetActive sees the position from before this
    // call.
    if (root) root->transform().SetPosition(position);
    return root;
}

}  // namespace zivad
