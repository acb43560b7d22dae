/*
 * Converts parsed JSON into C++ values and answers a wrong kind or range with an error instead of
 * a conversion. Scalar readers check the kind before they extract anything. Record readers go
 * through JsonObjectReader, which holds on to the first error: later Field calls do nothing and
 * Finish returns it. A JsonPlace travels down beside the value, so the message can name the exact
 * member.
 */
#include "game/data/JsonRead.h"

#include <cmath>
#include <limits>

namespace zivad {

JsonPlace JsonPlace::Member(std::string_view name) const {
    // At the top level the path is empty, so no leading dot is written: "" gives "1", and "1"
    // gives "1.upgradeInfo".
    return {file, field.empty() ? std::string(name) : field + "." + std::string(name)};
}

JsonPlace JsonPlace::Item(size_t index) const {
    return {file, field + "[" + std::to_string(index) + "]"};
}

// "<file>: <field>: <what>", "-" standing for the whole file: the form of
// every content error line, so a reader's message is one without rewording.
Error JsonFieldError(const JsonPlace& place, std::string_view problem) {
    std::string where = place.field.empty() ? std::string("-") : place.field;
    return MakeError(place.file + ": " + where + ": " + std::string(problem));
}

std::string JsonKindName(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    // Must come before is_number, which is also true for integers and would name them "a number".
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "an unknown value";
}

Result<int32_t> JsonReader<int32_t>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_number_integer())
        return JsonFieldError(place, "expected an integer, got " + JsonKindName(value));
    // Unsigned values are compared as uint64_t, because a huge one such as 18446744073709551615
    // would read as -1 through int64_t and pass the range test.
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                    : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return JsonFieldError(place, "integer out of range");
    return static_cast<int32_t>(value.get<int64_t>());
}

Result<float> JsonReader<float>::Read(const Json& value, const JsonPlace& place) {
    // Integers count as numbers here, so a 3 in the file reads as 3.0.
    if (!value.is_number()) return JsonFieldError(place, "expected a number, got " + JsonKindName(value));
    // A number beyond float range would turn into infinity and poison every sum.
    auto number = value.get<double>();
    if (!std::isfinite(static_cast<float>(number))) return JsonFieldError(place, "number out of range");
    return static_cast<float>(number);
}

Result<bool> JsonReader<bool>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_boolean()) return JsonFieldError(place, "expected a boolean, got " + JsonKindName(value));
    return value.get<bool>();
}

Result<std::string> JsonReader<std::string>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_string()) return JsonFieldError(place, "expected a string, got " + JsonKindName(value));
    return value.get<std::string>();
}

Result<RewardData> JsonReader<RewardData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    RewardData reward;
    in.Field("type", reward.type);
    in.Field("value", reward.value);
    return in.Finish(reward);
}

Result<int32_t> ParseIntKey(const std::string& key, const JsonPlace& place) {
    int32_t number = 0;
    const char* end = key.data() + key.size();
    // from_chars stops at the first character it can't use: "12a" yields 12 with ptr short of end,
    // hence the ptr test below. "01" is accepted as 1.
    auto [ptr, ec] = std::from_chars(key.data(), end, number);
    if (key.empty() || ec != std::errc() || ptr != end)
        return JsonFieldError(place, "key '" + key + "' is not an integer");
    return number;
}

// Keeps a reference to value, so the JSON must outlive the reader. A non-object is recorded as the
// first error, which stops Field from reporting a missing member instead.
JsonObjectReader::JsonObjectReader(const Json& value, JsonPlace place)
    : value_(value), place_(std::move(place)) {
    if (!value_.is_object())
        error_ = JsonFieldError(place_, "expected an object, got " + JsonKindName(value_));
}

void JsonObjectReader::Fail(std::string_view member, std::string_view problem) {
    // An earlier error wins, so a check on a member that failed to read can't replace the real
    // cause.
    if (!error_) error_ = JsonFieldError(place_.Member(member), problem);
}

}  // namespace zivad
