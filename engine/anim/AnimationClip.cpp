/*
 * Builds animation clips from JSON and checks clips that were filled in by code. Load fetches the
 * document and hands it to Parse, which runs a ClipLoader over it; the loader shares one Reader
 * across the clips, so a single fault anywhere fails the whole document. Check applies matching
 * rules to a finished clip and is not called by Parse, which enforces its rules while reading. The
 * duration comes first on both routes, because key and event times are measured against it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimJson.h"

namespace zivad {

using animjson::Field;
using animjson::Index;

namespace {
// Returns an empty string when the track is sound. A track without keys passes, and means the clip
// does not animate that property.
template <int N>
std::string CheckTrack(const KeyTrack<N>& t, float duration, const char* what) {
    // Must come first: the loop below uses an index from times to read values.
    if (t.times.size() != t.values.size() || t.times.size() != t.curves.size())
        return std::string(what) + ": times, values and curves differ in number";
    for (size_t i = 0; i < t.times.size(); ++i) {
        if (!std::isfinite(t.times[i]) || t.times[i] < 0.f || t.times[i] > duration)
            return std::string(what) + "[" + std::to_string(i) + "]: time must lie within 0 and the duration";
        // Equal times are refused as well, so two neighbouring keys have a span above zero between
        // them.
        if (i > 0 && t.times[i] <= t.times[i - 1])
            return std::string(what) + "[" + std::to_string(i) +
                   "]: time must be later than the key before it";
        for (float v : t.values[i])
            if (!std::isfinite(v))
                return std::string(what) + "[" + std::to_string(i) + "]: value must be finite";
    }
    return {};
}
}  // namespace

Status AnimationClip::Check() const {
    const std::string where = "clip '" + name + "': ";
    if (name.empty()) return MakeError("clip: the name must not be empty");
    // The finite test is needed beside the sign test, since NaN < 0 is false. A duration of 0 is
    // allowed.
    if (!std::isfinite(duration) || duration < 0.f) return MakeError(where + "duration must not be negative");
    // The five checks have run by the time the loop starts; their order here decides which track
    // is named when several are at fault.
    for (const std::string& why :
         {CheckTrack(position, duration, "position"), CheckTrack(scale, duration, "scale"),
          CheckTrack(rotation, duration, "rotation"), CheckTrack(alpha, duration, "alpha"),
          CheckTrack(color, duration, "color")})
        if (!why.empty()) return MakeError(where + why);
    for (size_t i = 0; i < events.size(); ++i) {
        if (!std::isfinite(events[i].time) || events[i].time < 0.f || events[i].time > duration)
            return MakeError(where + "events[" + std::to_string(i) +
                             "]: time must lie within 0 and the duration");
        // Unlike track keys, events may share a time; only going backwards is an error.
        if (i > 0 && events[i].time < events[i - 1].time)
            return MakeError(where + "events[" + std::to_string(i) + "]: events must be in time order");
    }
    return Ok{};
}

namespace {

// Good for one Run: the reader keeps its error, and the JSON is held by reference, so it must
// outlive the loader.
class ClipLoader {
public:
    ClipLoader(const Json& json, const std::string& source) : json_(json), r_(source) {}

    Result<std::vector<std::shared_ptr<const AnimationClip>>> Run() {
        std::vector<std::shared_ptr<const AnimationClip>> out;
        if (!r_.Object(json_, "", {"clips"})) return r_.error();
        auto it = json_.find("clips");
        if (it == json_.end()) {
            r_.Fail("clips", "missing");
            return r_.error();
        }
        if (!it->is_object()) {
            r_.Fail("clips", "must be an object");
            return r_.error();
        }
        // Stops at the first fault. Clips read before it are dropped, because the error is
        // returned in place of the list.
        for (auto c = it->begin(); c != it->end() && r_.ok(); ++c) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = c.key();
            ReadClip(c.value(), Field("clips", c.key()), *clip);
            // From here on the clip is shared as const, so it has to be complete before it is
            // added.
            if (r_.ok()) out.push_back(std::move(clip));
        }
        if (!r_.ok()) return r_.error();
        return out;
    }

private:
    void ReadClip(const Json& j, const std::string& path, AnimationClip& clip) {
        if (clip.name.empty()) return void(r_.Fail(path, "clip names must not be empty"));
        if (!r_.Object(j, path,
                       {"duration", "loop", "position", "scale", "rotation", "alpha", "color", "events"}))
            return;
        if (!r_.Number(j, "duration", path, clip.duration, true)) return;
        if (clip.duration < 0.f) return void(r_.Fail(Field(path, "duration"), "must not be negative"));
        // The result can be ignored: a fault sticks in the reader, and the r_.ok() tests below
        // then skip the rest.
        r_.Bool(j, "loop", path, clip.loop);
        // Makes a reader for two-axis keys in which a missing axis takes its default. A key with
        // only x = 5 reads as (5, 0) for position and (5, 1) for scale. dx and dy are captured by
        // copy because the returned lambda outlives this call's parameters.
        auto xy = [&](float dx, float dy) {
            return [&, dx, dy](const Json& key, const std::string& kp, KeyTrack<2>::Value& v) {
                v = {dx, dy};
                return r_.Number(key, "x", kp, v[0]) && r_.Number(key, "y", kp, v[1]);
            };
        };
        if (auto k = j.find("position"); k != j.end() && r_.ok())
            r_.Keys<2>(*k, Field(path, "position"), clip.duration, clip.position, {"time", "x", "y", "curve"},
                       xy(0, 0));
        if (auto k = j.find("scale"); k != j.end() && r_.ok())
            r_.Keys<2>(*k, Field(path, "scale"), clip.duration, clip.scale, {"time", "x", "y", "curve"},
                       xy(1, 1));
        if (auto k = j.find("rotation"); k != j.end() && r_.ok())
            r_.Keys<1>(*k, Field(path, "rotation"), clip.duration, clip.rotation, {"time", "angle", "curve"},
                       [&](const Json& key, const std::string& kp, KeyTrack<1>::Value& v) {
                           // Required, unlike x and y above: a key without its one value would say
                           // nothing.
                           return r_.Number(key, "angle", kp, v[0], true);
                       });
        if (auto k = j.find("alpha"); k != j.end() && r_.ok())
            r_.Keys<1>(*k, Field(path, "alpha"), clip.duration, clip.alpha, {"time", "value", "curve"},
                       [&](const Json& key, const std::string& kp, KeyTrack<1>::Value& v) {
                           return r_.Number(key, "value", kp, v[0], true);
                       });
        if (auto k = j.find("color"); k != j.end() && r_.ok())
            r_.Keys<4>(*k, Field(path, "color"), clip.duration, clip.color, {"time", "color", "curve"},
                       [&](const Json& key, const std::string& kp, KeyTrack<4>::Value& v) {
                           // ColorField fills in an alpha of 1 for "rrggbb", so such keys animate
                           // the clip's alpha towards opaque.
                           Color c;
                           if (!r_.ColorField(key, "color", kp, c, true)) return false;
                           v = {c.r, c.g, c.b, c.a};
                           return true;
                       });
        // An empty events array is accepted, whereas Keys refuses an empty track.
        if (auto k = j.find("events"); k != j.end() && r_.ok()) {
            const std::string epath = Field(path, "events");
            if (!r_.Array(*k, epath)) return;
            for (size_t i = 0; i < k->size() && r_.ok(); ++i) {
                const std::string kp = Index(epath, i);
                const Json& e = (*k)[i];
                if (!r_.Object(e, kp, {"time", "name", "int", "float", "string"})) return;
                ClipEvent ev;
                // These five reads run without a test in between, as the reader keeps the first
                // fault. The single test after them must precede the checks on time and name,
                // which would otherwise look at defaults.
                r_.Number(e, "time", kp, ev.time, true);
                r_.String(e, "name", kp, ev.name, true);
                r_.Int(e, "int", kp, ev.intValue);
                r_.Number(e, "float", kp, ev.floatValue);
                r_.String(e, "string", kp, ev.stringValue);
                if (!r_.ok()) return;
                if (ev.time < 0.f || ev.time > clip.duration)
                    return void(r_.Fail(Field(kp, "time"), "must lie within 0 and the duration"));
                if (ev.name.empty()) return void(r_.Fail(Field(kp, "name"), "must not be empty"));
                clip.events.push_back(std::move(ev));
            }
            // Content may list events in any order, but a clip's events are kept by time. The
            // stable sort leaves events with equal times in the order they were written.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
    }

    const Json& json_;
    animjson::Reader r_;
};

}  // namespace

Result<std::vector<std::shared_ptr<const AnimationClip>>> AnimationClip::Parse(const Json& json,
                                                                               const std::string& source) {
    // The loader is a temporary, so json is needed only for the length of this call.
    return ClipLoader(json, source).Run();
}

Result<std::vector<std::shared_ptr<const AnimationClip>>> AnimationClip::Load(
    const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    // The document lives in this function until Parse returns. The description names the resource,
    // and its file if found, in front of any fault.
    return Parse(*json, animjson::DescribeSource("clips", resourcePath));
}

}  // namespace zivad
