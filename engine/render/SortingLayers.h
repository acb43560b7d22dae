#pragma once
// Named sorting layers, drawn bottom to top in the order given. "Default"
// always exists; objects on an unknown layer draw on it (reported once).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zivad {

class SortingLayers {
public:
    static constexpr const char* DEFAULT = "Default";

    // Replaces the list. "Default" is put first when the list lacks it; a
    // repeated name keeps its first place (reported).
    static void Set(const std::vector<std::string>& namesBottomToTop);
    static const std::vector<std::string>& Names();
    // Index of the layer, or of "Default" for an unknown name.
    static int IndexOf(std::string_view name);
    // -1 for an unknown name, nothing reported.
    static int Find(std::string_view name);
    // Bumped by Set, so holders of a cached index know to look again.
    static uint64_t Version();
};

// A layer name with its index looked up once per change of the list.
class SortingLayerRef {
public:
    SortingLayerRef() = default;
    explicit SortingLayerRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void Set(std::string name) {
        name_ = std::move(name);
        version_ = 0;
    }
    int Index() const {
        if (version_ != SortingLayers::Version()) {
            index_ = SortingLayers::IndexOf(name_);
            version_ = SortingLayers::Version();
        }
        return index_;
    }

private:
    std::string name_ = SortingLayers::DEFAULT;
    mutable int index_ = 0;
    mutable uint64_t version_ = 0;
};

}  // namespace zivad
