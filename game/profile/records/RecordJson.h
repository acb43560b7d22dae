#pragma once
// How player records go to and from their profile keys: the plain default
// shape (fields by name in declaration order, lists as arrays, dictionaries
// as objects keyed by text, enum keys by name, enum values as numbers, no
// indentation), strict reading whose errors name the key and the field, and
// the save that every record does after each change.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Result.h"
#include "game/data/JsonRead.h"
#include "game/data/OrderedMap.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

// One writer per type; records add their own specialisation.
template <typename T, typename = void>
struct JsonWriter;

template <typename T>
Json WriteJson(const T& value) {
    return JsonWriter<T>::Write(value);
}

template <>
struct JsonWriter<int32_t> {
    static Json Write(int32_t value) { return Json(value); }
};
template <>
struct JsonWriter<bool> {
    static Json Write(bool value) { return Json(value); }
};
template <>
struct JsonWriter<std::string> {
    static Json Write(const std::string& value) { return Json(value); }
};
template <typename E>
struct JsonWriter<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Json Write(E value) { return Json(static_cast<int32_t>(value)); }
};
template <typename T>
struct JsonWriter<std::vector<T>> {
    static Json Write(const std::vector<T>& values) {
        Json out = Json::array();
        for (const auto& v : values) out.push_back(WriteJson(v));
        return out;
    }
};

template <typename K>
std::string JsonKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_same_v<K, int32_t>)
        return std::to_string(key);
    else
        return std::string(EnumName(key));
}

template <typename K, typename V>
struct JsonWriter<OrderedMap<K, V>> {
    static Json Write(const OrderedMap<K, V>& map) {
        Json out = Json::object();
        for (const auto& [key, value] : map) out[JsonKeyText(key)] = WriteJson(value);
        return out;
    }
};

// Records that are a dictionary or a list write and read as that container.
template <typename T>
struct JsonWriter<T, std::enable_if_t<std::is_base_of_v<typename T::Container, T>>> {
    static Json Write(const T& value) { return WriteJson(static_cast<const typename T::Container&>(value)); }
};
template <typename T>
struct JsonReader<T, std::enable_if_t<std::is_base_of_v<typename T::Container, T>>> {
    static Result<T> Read(const Json& value, const JsonPlace& place) {
        auto inner = ReadJson<typename T::Container>(value, place);
        if (!inner) return Error{inner.error()};
        T out;
        static_cast<typename T::Container&>(out) = std::move(inner).value();
        if (auto checked = out.Check(place); !checked) return Error{checked.error()};
        return out;
    }
};

// The record's text as it is stored.
template <typename T>
std::string RecordToText(const T& record) {
    return WriteJson(record).dump();
}

// Reads a stored text strictly; errors read "player_gun_data: 3.level: ...".
template <typename T>
Result<T> RecordFromText(std::string_view text, std::string_view keyName) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return MakeError(std::string(keyName) + ": not JSON");
    return ReadJson<T>(json, JsonPlace{std::string(keyName), ""});
}

// Stores the text under the profile key, then writes the store to disk.
Status SaveRecordText(StringProfileData UserProfile::*field, const std::string& text);

template <typename T>
Status SaveRecord(const T& record) {
    return SaveRecordText(T::PROFILE_FIELD, RecordToText(record));
}

// The entry of a key, for changing it in place; nullptr when absent.
template <typename K, typename V>
V* FindEntry(OrderedMap<K, V>& map, const K& key) {
    for (auto& [k, v] : map.entries())
        if (k == key) return &v;
    return nullptr;
}

// Dictionaries whose values carry their own id must agree with their keys.
template <typename K, typename V>
Status CheckIdsMatchKeys(const OrderedMap<K, V>& map, const JsonPlace& place) {
    for (const auto& [key, value] : map)
        if (value.id != key)
            return JsonFieldError(place.Member(JsonKeyText(key)).Member("id"), "does not match its key");
    return Ok{};
}

}  // namespace zivad
