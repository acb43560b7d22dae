/*
 * Reads JSON fields one by one into plain values, checking type and range on the way. A caller
 * normally passes an object through Object first, to refuse unknown keys, and then calls the field
 * readers with the same path. Each reader reports a fault through Fail, which stores the first
 * message and returns false. That message stays for the reader's lifetime, so a caller may make
 * several reads and test ok() once afterwards.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>

namespace zivad::animjson {

namespace {
// Gives 0 to 15, or -1 for anything else, which ColorField tests by sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Reader::Fail(const std::string& path, const std::string& message) {
    // A later fault is often a result of the first, so it must not overwrite it. An empty path
    // stands for the document's root.
    if (error_.empty()) error_ = (path.empty() ? std::string("top level") : path) + ": " + message;
    return false;
}

bool Reader::Object(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return Fail(path, "must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        // The key is a std::string, so == compares text, not pointers.
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) return Fail(Field(path, it.key()), "unknown field");
    }
    return true;
}

bool Reader::Array(const Json& j, const std::string& path) {
    if (!j.is_array()) return Fail(path, "must be an array");
    return true;
}

bool Reader::Number(const Json& obj, const char* key, const std::string& path, float& out, bool required) {
    auto it = obj.find(key);
    // An absent optional field returns true and leaves out alone, so the value the caller put
    // there beforehand acts as the default.
    if (it == obj.end()) return required ? Fail(Field(path, key), "missing") : true;
    if (!it->is_number()) return Fail(Field(path, key), "must be a number");
    double v = it->get<double>();
    // Checked as a double, before narrowing to float. The limit is inclusive: 1e9 passes.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return Fail(Field(path, key), "must be a finite number");
    out = static_cast<float>(v);
    return true;
}

bool Reader::Int(const Json& obj, const char* key, const std::string& path, int& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(Field(path, key), "missing") : true;
    // A number written as 3.0 is refused too, since it is stored as floating point.
    if (!it->is_number_integer()) return Fail(Field(path, key), "must be a whole number");
    long long v = it->get<long long>();
    // The value is held in a wider type first, so 2147483648 is reported here instead of being
    // narrowed to int.
    if (v < INT32_MIN || v > INT32_MAX) return Fail(Field(path, key), "out of range");
    out = static_cast<int>(v);
    return true;
}

bool Reader::Bool(const Json& obj, const char* key, const std::string& path, bool& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(Field(path, key), "missing") : true;
    if (!it->is_boolean()) return Fail(Field(path, key), "must be true or false");
    out = it->get<bool>();
    return true;
}

bool Reader::String(const Json& obj, const char* key, const std::string& path, std::string& out,
                    bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(Field(path, key), "missing") : true;
    if (!it->is_string()) return Fail(Field(path, key), "must be a string");
    out = it->get<std::string>();
    return true;
}

bool Reader::ColorField(const Json& obj, const char* key, const std::string& path, Color& out,
                        bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(Field(path, key), "missing") : true;
    if (!it->is_string()) return Fail(Field(path, key), "must be a colour string \"rrggbb\" or \"rrggbbaa\"");
    const std::string s = it->get<std::string>();
    if (s.size() != 6 && s.size() != 8)
        return Fail(Field(path, key), "must be a colour string \"rrggbb\" or \"rrggbbaa\"");
    // The fourth channel starts at 1, so a six-digit colour comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return Fail(Field(path, key), "'" + s + "' is not a hex colour");
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool Reader::CurveField(const Json& obj, const char* key, const std::string& path, Curve& out) {
    std::string name;
    if (!String(obj, key, path, name)) return false;
    // The name is empty when the key is absent, as String then succeeds without writing. An
    // explicit "" is read the same way.
    if (name.empty() || name == "linear") {
        out = Curve{};
        return true;
    }
    if (name == "stepped") {
        out = Curve{CurveType::Stepped, Ease::Linear};
        return true;
    }
    auto ease = ParseEase(name);
    if (!ease) return Fail(Field(path, key), "unknown curve '" + name + "'");
    out = Curve{CurveType::Eased, *ease};
    return true;
}

// The time is required and is written to out before its range is checked, so callers must not use
// out after a false return. With a duration of 2, the times 0, 0.5, 0.5 fail at the third key;
// with a duration of 0, one key at 0 is the most that fits.
bool Reader::KeyTime(const Json& key, const std::string& path, float duration, float previous, bool first,
                     float& out) {
    if (!Number(key, "time", path, out, true)) return false;
    if (out < 0.f || out > duration) return Fail(Field(path, "time"), "must lie within 0 and the duration");
    if (!first && out <= previous) return Fail(Field(path, "time"), "must be later than the key before it");
    return true;
}

std::string DescribeSource(const char* kind, const std::string& resourcePath) {
    std::string s = std::string(kind) + " '" + resourcePath + "'";
    auto file = Resources::Resolve(resourcePath);
    // The file is added only when the path resolves, so a missing resource can still be named in a
    // message.
    if (file) s += " (" + *file + ")";
    return s;
}

}  // namespace zivad::animjson
