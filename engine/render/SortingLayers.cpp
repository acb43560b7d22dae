/*
 * Keeps one process-wide list of layer names, where a name's position is its sorting index. Set
 * replaces the list and raises the version, which tells each SortingLayerRef to look its index up
 * again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/render/RenderLog.h"

namespace zivad {

namespace {
struct State {
    std::vector<std::string> names{SortingLayers::DEFAULT};
    // Starts at 1 because SortingLayerRef uses 0 for "not looked up yet".
    uint64_t version = 1;
    std::set<std::string, std::less<>> reportedUnknown;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SortingLayers::Set(const std::vector<std::string>& namesBottomToTop) {
    std::vector<std::string> names;
    for (const auto& n : namesBottomToTop) {
        if (std::find(names.begin(), names.end(), n) != names.end()) {
            RenderWarning("sorting layer '" + n + "' is listed twice; its first place is kept");
            continue;
        }
        names.push_back(n);
    }
    if (std::find(names.begin(), names.end(), DEFAULT) == names.end()) names.insert(names.begin(), DEFAULT);
    S().names = std::move(names);
    S().version++;
    // A name still unknown under the new list is reported once more.
    S().reportedUnknown.clear();
}

const std::vector<std::string>& SortingLayers::Names() {
    return S().names;
}

int SortingLayers::Find(std::string_view name) {
    const auto& names = S().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::IndexOf(std::string_view name) {
    int i = Find(name);
    if (i >= 0) return i;
    if (S().reportedUnknown.insert(std::string(name)).second)
        RenderWarning("unknown sorting layer '" + std::string(name) + "'; drawing on " + DEFAULT);
    // Found in every case, since both the initial list and Set make sure DEFAULT is there.
    return Find(DEFAULT);
}

uint64_t SortingLayers::Version() {
    return S().version;
}

}  // namespace zivad
