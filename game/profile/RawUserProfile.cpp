/*
 * Turns the whole profile into one JSON object and back, expanding the shared field list in both
 * directions so that the member names match. The field's type picks the ToJsonValue or
 * FromJsonValue overload. A reader fills its out parameter or returns an error, to which FromJson
 * adds the member's name. Out parameters already hold the field defaults, so a reader that returns
 * Ok without assigning keeps the default.
 */
#include "game/profile/RawUserProfile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/profile/ProfileText.h"

namespace zivad {

namespace {

using Json = nlohmann::ordered_json;

Json ToJsonValue(int32_t value) {
    return value;
}
Json ToJsonValue(bool value) {
    return value;
}
Json ToJsonValue(const std::string& value) {
    return value;
}
Json ToJsonValue(DateTime value) {
    return FormatIso8601(value);
}
Json ToJsonValue(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no such numbers
    // Through the shortest text, so 0.1f is written 0.1 and not 0.10000000149.
    std::string text = ProfileText<float>::ToText(value);
    double wide = 0;
    // The finite check above leaves only plain decimal text, which from_chars can read, so its
    // result is not examined.
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return wide;
}

std::string Describe(const Json& value) {
    return value.type_name();
}

Status FromJsonValue(const Json& value, int32_t& out) {
    if (value.is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // each kind is compared in its own type before the cast. 3000000000 arrives unsigned,
        // exceeds 2147483647 and is refused instead of wrapping to a negative value. 5.0 counts as
        // a float and never gets this far.
        if (value.is_number_unsigned()) {
            auto v = value.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                out = static_cast<int32_t>(v);
                return Ok{};
            }
        } else {
            auto v = value.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(v);
                return Ok{};
            }
        }
        return MakeError("a whole number out of 32-bit range");
    }
    return MakeError("a whole number was expected, got " + Describe(value));
}

Status FromJsonValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return MakeError("true or false was expected, got " + Describe(value));
    out = value.get<bool>();
    return Ok{};
}

Status FromJsonValue(const Json& value, float& out) {
    if (value.is_null()) return Ok{};  // how a value that was not finite is written: keep the default
    if (!value.is_number()) return MakeError("a number was expected, got " + Describe(value));
    double wide = value.get<double>();
    // The range is tested while the value is still a double, because converting one beyond float's
    // range, such as 1e39, is undefined behaviour.
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max())
        return MakeError("a number out of float range");
    out = static_cast<float>(wide);
    return Ok{};
}

Status FromJsonValue(const Json& value, std::string& out) {
    if (value.is_null()) {
        out.clear();
        return Ok{};
    }
    if (!value.is_string()) return MakeError("a text was expected, got " + Describe(value));
    out = value.get<std::string>();
    return Ok{};
}

Status FromJsonValue(const Json& value, DateTime& out) {
    if (!value.is_string()) return MakeError("an ISO 8601 date-time was expected, got " + Describe(value));
    // get_ref borrows the text without a copy and throws on another type, so the is_string test
    // has to come first.
    auto parsed = ParseIso8601(value.get_ref<const std::string&>());
    if (!parsed) return MakeError("not an ISO 8601 date-time");
    out = *parsed;
    return Ok{};
}

}  // namespace

std::string RawUserProfile::ToJsonString() const {
    Json json = Json::object();
// #field yields the C++ field name, not the stored key: dateLastLogin, not "data_last_login".
// Renaming a field therefore changes the format of the copy, and an older copy's value would be
// ignored as an unknown member. The ordered Json type keeps the members in list order.
#define ZIVAD_WRITE_FIELD(Stored, Plain, field, key, def) json[#field] = ToJsonValue(field);
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_WRITE_FIELD)
#undef ZIVAD_WRITE_FIELD
    // A text that is not UTF-8 must not make the copy fail as a whole.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<RawUserProfile> RawUserProfile::FromJson(std::string_view text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next line tests.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return MakeError("profile copy: not valid JSON");
    if (!json.is_object())
        return MakeError("profile copy: a JSON object was expected, got " + Describe(json));
    RawUserProfile raw;
#define ZIVAD_READ_FIELD(Stored, Plain, field, key, def)                                        \
    if (auto it = json.find(#field); it != json.end()) {                                        \
        if (Status s = FromJsonValue(*it, raw.field); !s)                                       \
            return MakeError(std::string("profile copy: member \"" #field "\": ") + s.error()); \
    }
    // The first bad member returns from the function, so a half-filled raw never reaches the
    // caller.
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_READ_FIELD)
#undef ZIVAD_READ_FIELD
    return raw;
}

}  // namespace zivad
