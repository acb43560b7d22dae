#pragma once
// A map that keeps at most `capacity` entries, dropping the least recently
// used first. An entry the keep-predicate protects is never dropped; the
// cache then runs over its capacity until Trim() is called again. Lookups
// may use any key type the hash and equality accept (no temporary keys).
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace zivad {

template <typename Key, typename Value, typename Hash, typename Eq = std::equal_to<>>
class LruCache {
public:
    using EvictFn = std::function<void(const Key&, Value&)>;
    using KeepFn = std::function<bool(const Value&)>;

    explicit LruCache(size_t capacity, EvictFn onEvict = {}, KeepFn keep = {})
        : capacity_(capacity), onEvict_(std::move(onEvict)), keep_(std::move(keep)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // Marks the entry as most recently used.
    template <typename K>
    Value* Find(const K& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }
    template <typename K>
    bool Contains(const K& key) const {
        return map_.find(key) != map_.end();
    }

    // The key must not be present.
    Value& Insert(Key key, Value value) {
        entries_.emplace_front(std::move(key), std::move(value));
        map_.emplace(entries_.front().first, entries_.begin());
        Trim();
        return entries_.front().second;
    }

    // Drops least recently used entries until the cache fits, stopping at the
    // first one that must be kept: every entry before it is used more recently.
    void Trim() {
        while (map_.size() > capacity_ && !entries_.empty()) {
            auto last = std::prev(entries_.end());
            if (keep_ && keep_(last->second)) break;
            Erase(last);
        }
    }

    void SetCapacity(size_t capacity) {
        capacity_ = capacity;
        Trim();
    }
    void Clear() {
        while (!entries_.empty()) Erase(std::prev(entries_.end()));
    }

    size_t size() const { return map_.size(); }
    size_t capacity() const { return capacity_; }

private:
    using List = std::list<std::pair<Key, Value>>;
    void Erase(typename List::iterator it) {
        if (onEvict_) onEvict_(it->first, it->second);
        map_.erase(it->first);
        entries_.erase(it);
    }

    size_t capacity_;
    EvictFn onEvict_;
    KeepFn keep_;
    List entries_;
    std::unordered_map<Key, typename List::iterator, Hash, Eq> map_;
};

}  // namespace zivad
