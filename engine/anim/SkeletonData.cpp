/*
 * Turns skeleton JSON into an immutable, shared SkeletonData, stopping with an error when a check
 * fails. Parse hands the JSON to a one-shot loader that fills a fresh object section by section:
 * bones, slots, events, skins, then animations, each resolving names against what came before.
 * Names become integer ids along the way, and per-skin tables map a slot and an attachment name id
 * to an attachment. Load adds reading the resource, and LoadCached adds a process-wide map from
 * path to result. The Find methods serve both the loader, on half-filled lists, and later users of
 * the finished data.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimJson.h"

namespace zivad {

using animjson::Field;
using animjson::Index;

namespace {

// Upper limit on the points a polygon may list; ReadAttachment tests it before any point is
// stored, so an oversized list costs nothing.
constexpr int MAX_POLYGON_VERTICES = 64;
constexpr int MAX_CIRCLE_SEGMENTS = 64;

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, negative
// when it turns right, zero when the three lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise, convex, with some area; else an explanation.
std::string NormaliseConvex(std::vector<Vec2>& v) {
    // Shoelace sum, which is twice the signed area and positive for counter-clockwise order. The
    // unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2. An empty list also ends at 0
    // and is refused below.
    float area = 0.f;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec2& a = v[i];
        const Vec2& b = v[(i + 1) % v.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-9f) return "has no area";
    // Clockwise input is accepted and turned round. This has to come before the turn test, which
    // takes left turns as the good ones.
    if (area < 0.f) std::reverse(v.begin(), v.end());
    for (size_t i = 0; i < v.size(); ++i) {
        // Tests the turn at each corner, wrapping past the end. In (0,0), (4,0), (1,1), (0,4) the
        // turn at (1,1) gives (-3)(4) - (1)(-4) = -8, so it is refused. Points on a straight edge
        // give 0 and pass, and the small tolerance lets rounding errors through.
        float c = Cross(v[i], v[(i + 1) % v.size()], v[(i + 2) % v.size()]);
        if (c < -1e-6f) return "is not convex";
    }
    // The empty string means success; the caller puts any other text after "the polygon ".
    return {};
}

// Corners of a w by h box centred on x, y, turned about its own centre before being moved there.
// Box(10, 5, 4, 2, 0) gives (8,4), (12,4), (12,6), (8,6). The order is counter-clockwise as long
// as w and h are positive, which ReadAttachment checks first.
std::vector<Vec2> Box(float x, float y, float w, float h, float rotation) {
    std::vector<Vec2> corners = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (Vec2& c : corners) c = c.Rotated(rotation) + Vec2{x, y};
    return corners;
}

}  // namespace

// Builds one SkeletonData, as a friend writing straight into its private fields. Use an instance
// for a single Run, because the slot attachment names pile up in a member. The readers return
// nothing; they record a failure in r_, and callers look at r_.ok() before going on.
class SkeletonLoader {
public:
    SkeletonLoader(const Json& json, const std::string& source) : json_(json), r_(source) {}

    Result<std::shared_ptr<const SkeletonData>> Run() {
        auto data = std::make_shared<SkeletonData>();
        // A raw pointer for the readers; the local shared_ptr owns the object, so d_ is good only
        // during Run.
        d_ = data.get();
        if (!r_.Object(json_, "", {"name", "bones", "slots", "skins", "events", "animations"}))
            return r_.error();
        r_.String(json_, "name", "", d_->name_);
        // The order matters: slots look up bones, skins look up slots, rest pose attachments need
        // the finished skin tables, and animations look up bones, slots, events and attachment
        // names. Each step is skipped once an earlier one has failed.
        if (r_.ok()) ReadBones();
        if (r_.ok()) ReadSlots();
        if (r_.ok()) ReadEvents();
        if (r_.ok()) ReadSkins();
        if (r_.ok()) ResolveSlotAttachments();
        if (r_.ok()) ReadAnimations();
        // On failure the half-filled object dies with the local pointer, so callers see either
        // complete data or an error.
        if (!r_.ok()) return r_.error();
        return std::shared_ptr<const SkeletonData>(std::move(data));
    }

private:
    void ReadBones() {
        auto it = json_.find("bones");
        // Bones are the one required section; slots, skins, events and animations may be left out.
        // Fail returns a value, which the void cast drops.
        if (it == json_.end()) return void(r_.Fail("bones", "missing"));
        if (!r_.Array(*it, "bones")) return;
        if (it->empty()) return void(r_.Fail("bones", "needs at least one bone"));
        for (size_t i = 0; i < it->size() && r_.ok(); ++i) {
            const Json& j = (*it)[i];
            const std::string path = Index("bones", i);
            if (!r_.Object(j, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}))
                return;
            BoneData b;
            // Every earlier bone was stored or the load ended, so i is also the bone's place in
            // bones_. FindBone results can therefore be used as indices.
            b.index = static_cast<int>(i);
            std::string parent;
            r_.String(j, "name", path, b.name, true);
            r_.String(j, "parent", path, parent);
            r_.Number(j, "x", path, b.position.x);
            r_.Number(j, "y", path, b.position.y);
            r_.Number(j, "rotation", path, b.rotation);
            r_.Number(j, "scaleX", path, b.scale.x);
            r_.Number(j, "scaleY", path, b.scale.y);
            r_.Number(j, "length", path, b.length);
            // One check covers the whole run of reads above. The values are not to be trusted
            // before it.
            if (!r_.ok()) return;
            if (b.name.empty()) return void(r_.Fail(Field(path, "name"), "must not be empty"));
            // The bone itself is not in the list yet, so any hit is an earlier bone of the same
            // name.
            if (d_->FindBone(b.name) >= 0)
                return void(r_.Fail(Field(path, "name"), "bone '" + b.name + "' is listed twice"));
            if (b.length < 0.f) return void(r_.Fail(Field(path, "length"), "must not be negative"));
            // Asks for the key rather than a non-empty string, so an empty parent is an error, not
            // a root. Searching only the bones stored so far rules out self-parenting and cycles,
            // and lets a single forward pass over bones() meet each parent before its children.
            if (j.contains("parent")) {
                b.parent = d_->FindBone(parent);
                if (b.parent < 0)
                    return void(
                        r_.Fail(Field(path, "parent"),
                                "no bone '" + parent + "' listed before this one (parents come first)"));
            }
            d_->bones_.push_back(std::move(b));
        }
    }

    void ReadSlots() {
        auto it = json_.find("slots");
        if (it == json_.end()) return;
        if (!r_.Array(*it, "slots")) return;
        for (size_t i = 0; i < it->size() && r_.ok(); ++i) {
            const Json& j = (*it)[i];
            const std::string path = Index("slots", i);
            if (!r_.Object(j, path, {"name", "bone", "color", "attachment"})) return;
            SlotData s;
            s.index = static_cast<int>(i);
            std::string bone, attachment;
            r_.String(j, "name", path, s.name, true);
            r_.String(j, "bone", path, bone, true);
            r_.ColorField(j, "color", path, s.color);
            r_.String(j, "attachment", path, attachment);
            if (!r_.ok()) return;
            if (s.name.empty()) return void(r_.Fail(Field(path, "name"), "must not be empty"));
            if (d_->FindSlot(s.name) >= 0)
                return void(r_.Fail(Field(path, "name"), "slot '" + s.name + "' is listed twice"));
            s.bone = d_->FindBone(bone);
            if (s.bone < 0) return void(r_.Fail(Field(path, "bone"), "no bone '" + bone + "'"));
            d_->slots_.push_back(std::move(s));
            // Attachment names get their ids only when skins are read, so the text is parked here,
            // one entry per slot in the same order, until ResolveSlotAttachments. An empty entry
            // means the slot starts with nothing.
            slotAttachmentNames_.push_back(attachment);
        }
    }

    void ReadEvents() {
        auto it = json_.find("events");
        if (it == json_.end()) return;
        if (!it->is_object()) return void(r_.Fail("events", "must be an object"));
        for (auto e = it->begin(); e != it->end() && r_.ok(); ++e) {
            const std::string path = Field("events", e.key());
            if (!r_.Object(e.value(), path, {"int", "float", "string"})) return;
            EventData ev;
            ev.name = e.key();
            if (ev.name.empty()) return void(r_.Fail(path, "event names must not be empty"));
            // The payload fields are optional; these values become the defaults that ReadEventKeys
            // copies into each key of this event.
            r_.Int(e.value(), "int", path, ev.intValue);
            r_.Number(e.value(), "float", path, ev.floatValue);
            r_.String(e.value(), "string", path, ev.stringValue);
            d_->events_.push_back(std::move(ev));
        }
    }

    // Gives a name its id, adding it on first sight. The id is the position in attachmentNames_
    // and is shared by all skins and slots, so "hat" in two skins has one id. New names widen the
    // rows of the skin tables, so none may be added once those are built.
    int InternName(const std::string& name) {
        int id = d_->FindAttachmentName(name);
        if (id >= 0) return id;
        d_->attachmentNames_.push_back(name);
        return static_cast<int>(d_->attachmentNames_.size()) - 1;
    }

    // Fills a from one attachment object and returns false once a failure is recorded. The name is
    // set by the caller. Every shape ends up as a vertex list, so later code need not tell shapes
    // apart to measure them.
    bool ReadAttachment(const Json& j, const std::string& path, AttachmentData& a) {
        if (!j.is_object()) return r_.Fail(path, "must be an object");
        std::string type;
        // The type is read first because the list of keys passed to Object depends on it.
        if (!r_.String(j, "type", path, type, true)) return false;
        float x = 0, y = 0, w = 0, h = 0, rotation = 0;
        if (type == "rectangle" || type == "picture") {
            const bool picture = type == "picture";
            if (picture) {
                if (!r_.Object(j, path, {"type", "path", "x", "y", "width", "height", "rotation", "color"}))
                    return false;
            } else if (!r_.Object(j, path, {"type", "x", "y", "width", "height", "rotation", "color"})) {
                return false;
            }
            a.type = picture ? AttachmentType::Picture : AttachmentType::Rectangle;
            if (picture) r_.String(j, "path", path, a.picture, true);
            r_.Number(j, "x", path, x);
            r_.Number(j, "y", path, y);
            r_.Number(j, "width", path, w, true);
            r_.Number(j, "height", path, h, true);
            r_.Number(j, "rotation", path, rotation);
            r_.ColorField(j, "color", path, a.color);
            if (!r_.ok()) return false;
            if (picture && a.picture.empty()) return r_.Fail(Field(path, "path"), "must not be empty");
            // Zero would give a shape without area, and one negative side would flip the winding
            // that Box produces; boxes do not go through NormaliseConvex.
            if (w <= 0.f) return r_.Fail(Field(path, "width"), "must be greater than 0");
            if (h <= 0.f) return r_.Fail(Field(path, "height"), "must be greater than 0");
            a.vertices = Box(x, y, w, h, rotation);
            // One pair per corner in the order Box returns them: the first corner, lowest x and y
            // before rotation, takes u 0 and v 1, since v runs downwards. Changing the corner
            // order means changing this list too.
            if (picture) a.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            return true;
        }
        if (type == "circle") {
            if (!r_.Object(j, path, {"type", "x", "y", "radius", "segments", "color"})) return false;
            a.type = AttachmentType::Circle;
            float radius = 0;
            // Used when the attachment names no segment count.
            int segments = 16;
            r_.Number(j, "x", path, x);
            r_.Number(j, "y", path, y);
            r_.Number(j, "radius", path, radius, true);
            r_.Int(j, "segments", path, segments);
            r_.ColorField(j, "color", path, a.color);
            if (!r_.ok()) return false;
            if (radius <= 0.f) return r_.Fail(Field(path, "radius"), "must be greater than 0");
            if (segments < 3 || segments > MAX_CIRCLE_SEGMENTS)
                return r_.Fail(Field(path, "segments"),
                               "must be within 3 and " + std::to_string(MAX_CIRCLE_SEGMENTS));
            // Points on the rim at equal steps from angle 0; 16 segments are 22.5 degrees apart.
            // The start is not repeated at the end, since the polygon closes itself.
            for (int i = 0; i < segments; ++i)
                a.vertices.push_back(Vec2{x, y} +
                                     Vec2::FromAngle(360.f * static_cast<float>(i) / segments) * radius);
            return true;
        }
        if (type == "polygon") {
            if (!r_.Object(j, path, {"type", "vertices", "color"})) return false;
            a.type = AttachmentType::Polygon;
            r_.ColorField(j, "color", path, a.color);
            auto v = j.find("vertices");
            if (v == j.end()) return r_.Fail(Field(path, "vertices"), "missing");
            const std::string vpath = Field(path, "vertices");
            if (!r_.Array(*v, vpath)) return false;
            if (v->size() < 3 || v->size() > MAX_POLYGON_VERTICES)
                return r_.Fail(vpath, "needs 3 to " + std::to_string(MAX_POLYGON_VERTICES) + " points");
            for (size_t i = 0; i < v->size(); ++i) {
                const Json& p = (*v)[i];
                // The tests run left to right: the array and its size are checked before its
                // elements are touched, and both are known to be numbers before they are read as
                // such.
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                    !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()))
                    return r_.Fail(Index(vpath, i), "must be a point [x, y]");
                a.vertices.push_back({p[0].get<float>(), p[1].get<float>()});
            }
            // May reverse the list, so the stored vertices need not follow the order in the JSON.
            std::string why = NormaliseConvex(a.vertices);
            if (!why.empty()) return r_.Fail(vpath, "the polygon " + why);
            return r_.ok();
        }
        return r_.Fail(Field(path, "type"),
                       "unknown attachment type '" + type + "' (rectangle, circle, polygon or picture)");
    }

    void ReadSkins() {
        auto it = json_.find("skins");
        if (it == json_.end()) return;
        if (!it->is_object()) return void(r_.Fail("skins", "must be an object"));
        struct Entry {
            int skin, slot, nameId, attachment;
        };
        // A table row is as wide as the number of distinct attachment names, unknown until the
        // last skin is read. The placements are therefore collected first and written into the
        // tables afterwards.
        std::vector<Entry> entries;
        for (auto s = it->begin(); s != it->end() && r_.ok(); ++s) {
            const std::string spath = Field("skins", s.key());
            if (!s.value().is_object()) return void(r_.Fail(spath, "must be an object"));
            if (s.key().empty()) return void(r_.Fail(spath, "skin names must not be empty"));
            // The skin's id is its position in skinNames_, taken before the name is added.
            const int skin = static_cast<int>(d_->skinNames_.size());
            d_->skinNames_.push_back(s.key());
            for (auto sl = s.value().begin(); sl != s.value().end() && r_.ok(); ++sl) {
                const std::string slpath = Field(spath, sl.key());
                const int slot = d_->FindSlot(sl.key());
                if (slot < 0) return void(r_.Fail(slpath, "no slot '" + sl.key() + "'"));
                if (!sl.value().is_object()) return void(r_.Fail(slpath, "must be an object"));
                for (auto at = sl.value().begin(); at != sl.value().end() && r_.ok(); ++at) {
                    const std::string apath = Field(slpath, at.key());
                    if (at.key().empty()) return void(r_.Fail(apath, "attachment names must not be empty"));
                    AttachmentData a;
                    a.name = at.key();
                    if (!ReadAttachment(at.value(), apath, a)) return;
                    // The attachment index is the size of attachments_ before the push below, so
                    // the two statements must stay in this order.
                    entries.push_back(
                        {skin, slot, InternName(a.name), static_cast<int>(d_->attachments_.size())});
                    d_->attachments_.push_back(std::move(a));
                }
            }
        }
        if (!r_.ok()) return;
        // Without a skin called "default", the first one in iteration order takes its place; with
        // no skins at all it stays -1.
        d_->defaultSkin_ = d_->FindSkin("default");
        if (d_->defaultSkin_ < 0 && !d_->skinNames_.empty()) d_->defaultSkin_ = 0;
        const size_t names = d_->attachmentNames_.size();
        // One flat table per skin, slots by names, with -1 for nothing. With 4 names, slot 2 and
        // name id 1 land at 2 * 4 + 1 = 9. SkeletonData::Attachment uses the same formula, so both
        // must change together.
        d_->skinTables_.assign(d_->skinNames_.size(), std::vector<int>(d_->slots_.size() * names, -1));
        for (const Entry& e : entries)
            d_->skinTables_[static_cast<size_t>(e.skin)][static_cast<size_t>(e.slot) * names +
                                                         static_cast<size_t>(e.nameId)] = e.attachment;
        // Copies the default skin's entries into the gaps of the others, so a lookup needs no
        // second step. A skin can thus replace a default attachment but cannot remove it by
        // leaving it out. For the default table itself the loop changes nothing.
        if (d_->defaultSkin_ >= 0) {
            const auto& fallback = d_->skinTables_[static_cast<size_t>(d_->defaultSkin_)];
            for (auto& table : d_->skinTables_)
                for (size_t i = 0; i < table.size(); ++i)
                    if (table[i] < 0) table[i] = fallback[i];
        }
    }

    // Does some skin give the slot an attachment of this name?
    bool SlotHasAttachment(int slot, int nameId) const {
        // Reads the skin tables, so it works only after ReadSkins has built them. One skin is
        // enough: under the others the slot may show nothing for that name.
        for (size_t s = 0; s < d_->skinNames_.size(); ++s)
            if (d_->Attachment(static_cast<int>(s), slot, nameId) >= 0) return true;
        return false;
    }

    // Turns the parked rest pose names into ids, then works out vertex limits from the finished
    // tables.
    void ResolveSlotAttachments() {
        d_->slotMaxVertices_.assign(d_->slots_.size(), 0);
        for (size_t i = 0; i < d_->slots_.size(); ++i) {
            const std::string& name = slotAttachmentNames_[i];
            if (name.empty()) continue;
            const int id = d_->FindAttachmentName(name);
            // A name may be known yet belong to other slots, so having an id is not enough.
            if (id < 0 || !SlotHasAttachment(static_cast<int>(i), id))
                return void(
                    r_.Fail(Field(Index("slots", i), "attachment"),
                            "no skin gives slot '" + d_->slots_[i].name + "' an attachment '" + name + "'"));
            d_->slots_[i].attachment = id;
        }
        // Looks at every name a slot could show, not just its rest pose, because animations can
        // switch attachments. A slot with a box and a 16-segment circle gets 16.
        for (size_t skin = 0; skin < d_->skinTables_.size(); ++skin)
            for (size_t slot = 0; slot < d_->slots_.size(); ++slot)
                for (size_t n = 0; n < d_->attachmentNames_.size(); ++n) {
                    int a = d_->skinTables_[skin][slot * d_->attachmentNames_.size() + n];
                    if (a >= 0)
                        d_->slotMaxVertices_[slot] = std::max(
                            d_->slotMaxVertices_[slot],
                            static_cast<int>(d_->attachments_[static_cast<size_t>(a)].vertices.size()));
                }
        // Sum of the slot maxima: slots with 4 and 16 give 20. It bounds the vertices of a whole
        // skeleton when each slot shows at most one attachment, whatever the skin.
        d_->totalMaxVertices_ = 0;
        for (int n : d_->slotMaxVertices_) d_->totalMaxVertices_ += n;
    }

    // Needs anim.duration to be set already, since it is passed on with every track's keys. Each
    // track is optional.
    void ReadBoneTimelines(const Json& j, const std::string& path, Animation& anim) {
        if (!j.is_object()) return void(r_.Fail(path, "must be an object"));
        for (auto b = j.begin(); b != j.end() && r_.ok(); ++b) {
            const std::string bpath = Field(path, b.key());
            BoneTimeline t;
            t.bone = d_->FindBone(b.key());
            if (t.bone < 0) return void(r_.Fail(bpath, "no bone '" + b.key() + "'"));
            if (!r_.Object(b.value(), bpath, {"rotate", "translate", "scale"})) return;
            if (auto k = b.value().find("rotate"); k != b.value().end())
                r_.Keys<1>(*k, Field(bpath, "rotate"), anim.duration, t.rotate, {"time", "angle", "curve"},
                           [&](const Json& key, const std::string& kp, KeyTrack<1>::Value& v) {
                               return r_.Number(key, "angle", kp, v[0], true);
                           });
            if (auto k = b.value().find("translate"); k != b.value().end() && r_.ok())
                r_.Keys<2>(*k, Field(bpath, "translate"), anim.duration, t.translate,
                           {"time", "x", "y", "curve"},
                           [&](const Json& key, const std::string& kp, KeyTrack<2>::Value& v) {
                               // Preset to no offset, so a key may give just one axis; { "x": 5 }
                               // moves by (5, 0).
                               v = {0.f, 0.f};
                               return r_.Number(key, "x", kp, v[0]) && r_.Number(key, "y", kp, v[1]);
                           });
            if (auto k = b.value().find("scale"); k != b.value().end() && r_.ok())
                r_.Keys<2>(*k, Field(bpath, "scale"), anim.duration, t.scale, {"time", "x", "y", "curve"},
                           [&](const Json& key, const std::string& kp, KeyTrack<2>::Value& v) {
                               // Scale keys multiply the rest scale, so the neutral preset is 1; 0
                               // would flatten the axis a key leaves out.
                               v = {1.f, 1.f};
                               return r_.Number(key, "x", kp, v[0]) && r_.Number(key, "y", kp, v[1]);
                           });
            // A bone listed without any keys leaves no timeline, so every stored one has at least
            // one track to apply.
            if (r_.ok() && (!t.rotate.empty() || !t.translate.empty() || !t.scale.empty()))
                anim.bones.push_back(std::move(t));
        }
    }

    void ReadSlotTimelines(const Json& j, const std::string& path, Animation& anim) {
        if (!j.is_object()) return void(r_.Fail(path, "must be an object"));
        for (auto s = j.begin(); s != j.end() && r_.ok(); ++s) {
            const std::string spath = Field(path, s.key());
            SlotTimeline t;
            t.slot = d_->FindSlot(s.key());
            if (t.slot < 0) return void(r_.Fail(spath, "no slot '" + s.key() + "'"));
            if (!r_.Object(s.value(), spath, {"color", "attachment"})) return;
            if (auto k = s.value().find("color"); k != s.value().end())
                r_.Keys<4>(*k, Field(spath, "color"), anim.duration, t.color, {"time", "color", "curve"},
                           [&](const Json& key, const std::string& kp, KeyTrack<4>::Value& v) {
                               Color c;
                               if (!r_.ColorField(key, "color", kp, c, true)) return false;
                               // The colour is stored as four channels in the order r, g, b, a;
                               // whoever samples the track must unpack it the same way.
                               v = {c.r, c.g, c.b, c.a};
                               return true;
                           });
            if (auto k = s.value().find("attachment"); k != s.value().end() && r_.ok())
                ReadAttachmentKeys(*k, Field(spath, "attachment"), anim.duration, t);
            if (r_.ok()) anim.slots.push_back(std::move(t));
        }
    }

    // Reads the keys that switch a slot's attachment. t.slot must be set beforehand, as each name
    // is checked against that slot.
    void ReadAttachmentKeys(const Json& keys, const std::string& path, float duration, SlotTimeline& t) {
        if (!r_.Array(keys, path)) return;
        if (keys.empty()) return void(r_.Fail(path, "needs at least one key"));
        float previous = 0.f;
        for (size_t i = 0; i < keys.size() && r_.ok(); ++i) {
            const std::string kpath = Index(path, i);
            const Json& k = keys[i];
            if (!r_.Object(k, kpath, {"time", "name"})) return;
            float time = 0.f;
            // Passes along the previous key's time, with i == 0 marking the key that has none
            // before it.
            if (!r_.KeyTime(k, kpath, duration, previous, i == 0, time)) return;
            previous = time;
            auto n = k.find("name");
            // A missing name and a null one differ: the first is an error, the second is stored as
            // -1 and hides the slot.
            if (n == k.end()) return void(r_.Fail(Field(kpath, "name"), "missing (null hides the slot)"));
            int id = -1;
            if (!n->is_null()) {
                if (!n->is_string()) return void(r_.Fail(Field(kpath, "name"), "must be a string or null"));
                const std::string name = n->get<std::string>();
                id = d_->FindAttachmentName(name);
                if (id < 0 || !SlotHasAttachment(t.slot, id))
                    return void(
                        r_.Fail(Field(kpath, "name"), "no skin gives slot '" +
                                                          d_->slots_[static_cast<size_t>(t.slot)].name +
                                                          "' an attachment '" + name + "'"));
            }
            // times and values run in parallel, so the two pushes belong together.
            t.attachment.times.push_back(time);
            t.attachment.values.push_back(id);
        }
    }

    void ReadEventKeys(const Json& keys, const std::string& path, Animation& anim) {
        if (!r_.Array(keys, path)) return;
        for (size_t i = 0; i < keys.size() && r_.ok(); ++i) {
            const std::string kpath = Index(path, i);
            const Json& k = keys[i];
            if (!r_.Object(k, kpath, {"time", "name", "int", "float", "string"})) return;
            AnimationEvent e;
            if (!r_.Number(k, "time", kpath, e.time, true)) return;
            // Both ends are allowed, so an event may sit at 0 or exactly at the duration. Keys may
            // come in any order here, as they are sorted below.
            if (e.time < 0.f || e.time > anim.duration)
                return void(r_.Fail(Field(kpath, "time"), "must lie within 0 and the duration"));
            if (!r_.String(k, "name", kpath, e.name, true)) return;
            // Points into d_->events_, which no longer grows by the time animations are read.
            const EventData* declared = nullptr;
            for (const EventData& ev : d_->events_)
                if (ev.name == e.name) declared = &ev;
            if (!declared)
                return void(r_.Fail(Field(kpath, "name"), "no event '" + e.name + "' is declared in events"));
            // The defaults go in first and the key's own fields overwrite them. With a declared
            // int of 5, a key giving only float 2 ends up with 5 and 2.
            e.intValue = declared->intValue;
            e.floatValue = declared->floatValue;
            e.stringValue = declared->stringValue;
            r_.Int(k, "int", kpath, e.intValue);
            r_.Number(k, "float", kpath, e.floatValue);
            r_.String(k, "string", kpath, e.stringValue);
            anim.events.push_back(std::move(e));
        }
        // A stable sort, so events at the same time fire in the order they were written.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    void ReadAnimations() {
        auto it = json_.find("animations");
        if (it == json_.end()) return;
        if (!it->is_object()) return void(r_.Fail("animations", "must be an object"));
        for (auto a = it->begin(); a != it->end() && r_.ok(); ++a) {
            const std::string path = Field("animations", a.key());
            if (a.key().empty()) return void(r_.Fail(path, "animation names must not be empty"));
            if (!r_.Object(a.value(), path, {"duration", "bones", "slots", "events"})) return;
            Animation anim;
            anim.name = a.key();
            // Read before the timelines, which check their key times against it. Zero is allowed,
            // for a pose that lasts no time.
            if (!r_.Number(a.value(), "duration", path, anim.duration, true)) return;
            if (anim.duration < 0.f) return void(r_.Fail(Field(path, "duration"), "must not be negative"));
            if (auto b = a.value().find("bones"); b != a.value().end())
                ReadBoneTimelines(*b, Field(path, "bones"), anim);
            if (auto s = a.value().find("slots"); s != a.value().end() && r_.ok())
                ReadSlotTimelines(*s, Field(path, "slots"), anim);
            if (auto e = a.value().find("events"); e != a.value().end() && r_.ok())
                ReadEventKeys(*e, Field(path, "events"), anim);
            // Also reached after a failed timeline, which does no harm: the loop stops and Run
            // throws away the whole object.
            d_->animations_.push_back(std::move(anim));
        }
    }

    // Only a reference, so the JSON must outlive the loader; Parse keeps to this by running it
    // within one expression.
    const Json& json_;
    animjson::Reader r_;
    SkeletonData* d_ = nullptr;
    std::vector<std::string> slotAttachmentNames_;
};

// ---------------------------------------------------------------- SkeletonData

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Parse(const Json& json, const std::string& source) {
    return SkeletonLoader(json, source).Run();
}

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Load(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    return Parse(*json, animjson::DescribeSource("skeleton", resourcePath));
}

namespace {
// The map is created on first use, so it is ready even for a call made during static
// initialisation.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

Result<std::shared_ptr<const SkeletonData>> SkeletonData::LoadCached(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto loaded = Load(resourcePath);
    // Only successes are stored, so a later call tries a failed path again. The key is the path
    // exactly as given.
    if (loaded) cache.emplace(resourcePath, *loaded);
    return loaded;
}

// Drops just the cache's own references. Skeletons holding a shared_ptr keep their data, while the
// next LoadCached reads anew and returns a different object.
void SkeletonData::ClearCache() {
    Cache().clear();
}

// Linear search, -1 when absent. It is also called while bones_ is being filled and then sees only
// the bones stored so far, which ReadBones relies on.
int SkeletonData::FindBone(std::string_view name) const {
    for (const auto& b : bones_)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (const auto& s : slots_)
        if (s.name == name) return s.index;
    return -1;
}

int SkeletonData::FindSkin(std::string_view name) const {
    for (size_t i = 0; i < skinNames_.size(); ++i)
        if (skinNames_[i] == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindAttachmentName(std::string_view name) const {
    for (size_t i = 0; i < attachmentNames_.size(); ++i)
        if (attachmentNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own list, so it is good only while the SkeletonData lives;
// nullptr means no such animation.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

const Animation& SkeletonData::EmptyAnimation() {
    // One constant shared by all callers, so the reference stays valid without anyone owning it.
    static const Animation empty{"", 0.f, {}, {}, {}};
    return empty;
}

}  // namespace zivad
