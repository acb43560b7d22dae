#pragma once
// Helpers shared by the profile tests: the game's cipher and a store that
// counts writes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/storage/MemoryKeyValueStore.h"
#include "game/profile/DataEncryption.h"

namespace zivad::test {

inline const DataEncryption& GameCipher() {
    static const DataEncryption cipher = DataEncryption::Create("wjq", "T3k5WbH8").value();
    return cipher;
}

// A memory store that counts every change and flush.
class CountingStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    const std::string* Find(std::string_view key) const override { return inner.Find(key); }
    Status Set(std::string_view key, std::string_view value) override {
        ++sets;
        if (refuseSets) return MakeError("store refuses writes");
        return inner.Set(key, value);
    }
    void DeleteKey(std::string_view key) override {
        ++deletes;
        inner.DeleteKey(key);
    }
    void DeleteAll() override {
        ++deletes;
        inner.DeleteAll();
    }
    Status Flush() override {
        ++flushes;
        return inner.Flush();
    }
    size_t Size() const override { return inner.Size(); }

    MemoryKeyValueStore inner;
    int sets = 0;
    int deletes = 0;
    int flushes = 0;
    bool refuseSets = false;  // stands in for a full disk
};

// The plain text stored under a key name, or nullopt when absent or damaged.
inline std::optional<std::string> StoredText(const KeyValueStore& store, std::string_view keyName) {
    const std::string* stored = store.Find(GameCipher().Encrypt(keyName));
    if (!stored) return std::nullopt;
    return GameCipher().Decrypt(*stored);
}

}  // namespace zivad::test
