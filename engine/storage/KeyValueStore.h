#pragma once
// The engine's persistent string-to-string settings. Reads see every Set at
// once; what reaches the disk is decided by Flush. Used from the main thread
// only: no call is safe against a concurrent one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace zivad {

class KeyValueStore {
public:
    // Large enough for any settings record; small enough that one runaway
    // value cannot wedge every later Flush (the store refuses it up front).
    static constexpr size_t MAX_KEY_BYTES = 4 * 1024;
    static constexpr size_t MAX_VALUE_BYTES = 64 * 1024 * 1024;

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored value or nullptr; the pointer is valid until the next change.
    virtual const std::string* Find(std::string_view key) const = 0;
    // Fails, changing nothing, when the key or value is over the size limits.
    virtual Status Set(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change since the last successful Flush durable, all of them
    // or none. On failure the changes stay pending and the next Flush retries.
    virtual Status Flush() = 0;
    virtual size_t Size() const = 0;

    std::optional<std::string> Get(std::string_view key) const {
        const std::string* value = Find(key);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }
    std::string Get(std::string_view key, std::string_view fallback) const {
        const std::string* value = Find(key);
        return value ? *value : std::string(fallback);
    }

protected:
    static Status CheckSizes(std::string_view key, std::string_view value) {
        if (key.size() > MAX_KEY_BYTES)
            return MakeError("settings key of " + std::to_string(key.size()) + " bytes is over the " +
                             std::to_string(MAX_KEY_BYTES) + "-byte limit");
        if (value.size() > MAX_VALUE_BYTES)
            return MakeError("settings value of " + std::to_string(value.size()) + " bytes is over the " +
                             std::to_string(MAX_VALUE_BYTES) + "-byte limit");
        return Ok{};
    }
};

}  // namespace zivad
