#pragma once
// Strict reading of content tables: every member must be present and of its
// type, and any fault is an error naming the resource and the member path
// ("JSON/Static Data/static_gun_data: 1.upgradeInfo[2]: ..."). Enum
// keys are read by name, enum values as integers.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/resources/Resources.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/data/OrderedMap.h"

namespace zivad {

// Where a value sits: the resource and the member path inside it.
struct JsonPlace {
    std::string file;
    std::string field;

    JsonPlace Member(std::string_view name) const;
    JsonPlace Item(size_t index) const;
};

Error JsonFieldError(const JsonPlace& place, std::string_view problem);
// "an integer", "a string" ... for error messages.
std::string JsonKindName(const Json& value);

// One reader per type; records add their own specialisation.
template <typename T, typename = void>
struct JsonReader;

template <typename T>
Result<T> ReadJson(const Json& value, const JsonPlace& place) {
    return JsonReader<T>::Read(value, place);
}

template <>
struct JsonReader<int32_t> {
    static Result<int32_t> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<float> {
    static Result<float> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<bool> {
    static Result<bool> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<std::string> {
    static Result<std::string> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<RewardData> {
    static Result<RewardData> Read(const Json& value, const JsonPlace& place);
};

// Enumeration values are their numbers; a number the enumeration lacks is an error.
template <typename E>
struct JsonReader<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Result<E> Read(const Json& value, const JsonPlace& place) {
        auto number = ReadJson<int32_t>(value, place);
        if (!number) return Error{number.error()};
        auto parsed = EnumFromInt<E>(*number);
        if (!parsed) return JsonFieldError(place, "unknown value " + std::to_string(*number));
        return *parsed;
    }
};

template <typename T>
struct JsonReader<std::vector<T>> {
    static Result<std::vector<T>> Read(const Json& value, const JsonPlace& place) {
        if (!value.is_array()) return JsonFieldError(place, "expected an array, got " + JsonKindName(value));
        std::vector<T> out;
        out.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            auto item = ReadJson<T>(value[i], place.Item(i));
            if (!item) return Error{item.error()};
            out.push_back(std::move(item).value());
        }
        return out;
    }
};

// Dictionary keys as written in the file: decimal integers, enum names or text.
Result<int32_t> ParseIntKey(const std::string& key, const JsonPlace& place);

template <typename K>
Result<K> ParseJsonKey(const std::string& key, const JsonPlace& place) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<K, int32_t>) {
        return ParseIntKey(key, place);
    } else {
        static_assert(std::is_enum_v<K>, "dictionary keys are text, integers or enumerations");
        auto parsed = ParseEnumName<K>(key);
        if (!parsed) return JsonFieldError(place, "unknown key name '" + key + "'");
        return *parsed;
    }
}

template <typename K, typename V>
struct JsonReader<OrderedMap<K, V>> {
    static Result<OrderedMap<K, V>> Read(const Json& value, const JsonPlace& place) {
        if (!value.is_object())
            return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
        OrderedMap<K, V> out;
        for (const auto& [key, item] : value.items()) {
            JsonPlace at = place.Member(key);
            auto parsedKey = ParseJsonKey<K>(key, at);
            if (!parsedKey) return Error{parsedKey.error()};
            auto parsedValue = ReadJson<V>(item, at);
            if (!parsedValue) return Error{parsedValue.error()};
            // Two spellings of one key ("1" and "01") would silently drop a record.
            if (!out.Insert(std::move(parsedKey).value(), std::move(parsedValue).value()))
                return JsonFieldError(at, "duplicate key");
        }
        return out;
    }
};

// Reads the members of one object; the first fault is kept and the rest skipped.
class JsonObjectReader {
public:
    JsonObjectReader(const Json& value, JsonPlace place);

    template <typename T>
    void Field(std::string_view name, T& out) {
        if (error_) return;
        JsonPlace at = place_.Member(name);
        auto it = value_.find(std::string(name));
        if (it == value_.end()) {
            error_ = JsonFieldError(at, "missing");
            return;
        }
        auto read = ReadJson<T>(*it, at);
        if (!read) {
            error_ = Error{read.error()};
            return;
        }
        out = std::move(read).value();
    }

    // A check across members, e.g. a key that must equal the record's id.
    void Fail(std::string_view member, std::string_view problem);

    template <typename T>
    Result<T> Finish(T record) const {
        if (error_) return *error_;
        return record;
    }

private:
    const Json& value_;
    JsonPlace place_;
    std::optional<Error> error_;
};

// Loads a resource and reads it whole as T.
template <typename T>
Result<T> LoadJsonAs(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    return ReadJson<T>(*json, JsonPlace{resourcePath, ""});
}

}  // namespace zivad
