#pragma once
// A small dictionary that keeps insertion order: the tables keep the order
// of their files, which is the order the menus show.
#include <cstddef>
#include <utility>
#include <vector>

namespace zivad {

template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // False, and nothing changes, when the key is already present.
    bool Insert(K key, V value) {
        if (Contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    const V* Find(const K& key) const {
        for (const auto& [k, v] : entries_)
            if (k == key) return &v;
        return nullptr;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace zivad
