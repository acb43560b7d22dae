/*
 * Keeps settings in a map and imitates durability with a second one: changes touch values_ alone
 * until Flush copies it.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace zivad {

const std::string* MemoryKeyValueStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

Status MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
    if (Status s = CheckSizes(key, value); !s) return s;
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
    return Ok{};
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

Status MemoryKeyValueStore::Flush() {
    // The whole map is copied, so deleted keys leave flushed_ too; the count rises even when
    // nothing changed.
    flushed_ = values_;
    ++flushCount_;
    return Ok{};
}

}  // namespace zivad
