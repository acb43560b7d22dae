#pragma once
// Strict reading of animation content (skeletons and clips): every field is
// checked for its type and range, unknown fields are refused, and the first
// fault is kept as "<file>: <field path>: <what is wrong>".
#include <initializer_list>
#include <string>

#include "engine/anim/Keyframes.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/resources/Resources.h"

namespace zivad::animjson {

inline std::string Field(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
inline std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    bool ok() const { return error_.empty(); }
    Error error() const { return Error{source_ + ": " + error_}; }
    // Keeps the first fault only; always returns false so callers can `return r.Fail(...)`.
    bool Fail(const std::string& path, const std::string& message);

    // j must be an object with only the allowed keys.
    bool Object(const Json& j, const std::string& path, std::initializer_list<const char*> allowed);
    bool Array(const Json& j, const std::string& path);

    // Optional fields keep `out` when absent; required ones fail.
    bool Number(const Json& obj, const char* key, const std::string& path, float& out, bool required = false);
    bool Int(const Json& obj, const char* key, const std::string& path, int& out, bool required = false);
    bool Bool(const Json& obj, const char* key, const std::string& path, bool& out, bool required = false);
    bool String(const Json& obj, const char* key, const std::string& path, std::string& out,
                bool required = false);
    // "rrggbb" or "rrggbbaa" in hex.
    bool ColorField(const Json& obj, const char* key, const std::string& path, Color& out,
                    bool required = false);
    // "linear" (the default), "stepped" or an ease name.
    bool CurveField(const Json& obj, const char* key, const std::string& path, Curve& out);

    // Key times: within [0, duration], each later than the one before.
    bool KeyTime(const Json& key, const std::string& path, float duration, float previous, bool first,
                 float& out);

    // A track's keys: an array of objects with the allowed fields, each with a
    // time, an optional curve and a value that readValue(key, path, value) reads.
    template <int N, typename ReadValue>
    void Keys(const Json& keys, const std::string& path, float duration, KeyTrack<N>& track,
              std::initializer_list<const char*> fields, ReadValue readValue) {
        if (!Array(keys, path)) return;
        if (keys.empty()) return void(Fail(path, "needs at least one key"));
        float previous = 0.f;
        for (size_t i = 0; i < keys.size() && ok(); ++i) {
            const std::string kpath = Index(path, i);
            const Json& k = keys[i];
            if (!Object(k, kpath, fields)) return;
            float time = 0.f;
            if (!KeyTime(k, kpath, duration, previous, i == 0, time)) return;
            previous = time;
            Curve curve;
            if (!CurveField(k, "curve", kpath, curve)) return;
            typename KeyTrack<N>::Value value{};
            if (!readValue(k, kpath, value)) return;
            track.Add(time, value, curve);
        }
    }

private:
    std::string source_;
    std::string error_;
};

// "skeleton 'Skeletons/soldier' (/path/to/Resources/Skeletons/soldier.json)"
std::string DescribeSource(const char* kind, const std::string& resourcePath);

}  // namespace zivad::animjson
