/*
 * Turns a JSON description of how stats grow into one JSON asset per kind and level. ParseCurves
 * checks the text against a fixed table of asset types, gathers the problems it meets, and hands
 * on kinds only when there are none. RenderAssets then evaluates the curves into a map from path
 * to exact file bytes. CheckAssets compares that map with the Resources folder without changing
 * it, while WriteAssets writes the files that differ. Rendering relies on the checks made while
 * parsing, so hand-built curves have to meet the same rules.
 */
#include "tools/statgen/StatGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace zivad::statgen {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr FieldKind F = FieldKind::Float;
constexpr FieldKind I = FieldKind::Int;
constexpr FieldKind B = FieldKind::Bool;

// Takes the head by value, so the shared base list stays unchanged for the next asset type. Head
// fields come before tail fields, and that order carries through to the rendered file.
std::vector<FieldLayout> Join(std::vector<FieldLayout> head, const std::vector<FieldLayout>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// One monkey phase under a prefix, as the boss's reader reads it.
std::vector<FieldLayout> MonkeyPhase(const std::string& prefix) {
    return {{prefix + "stoneDamage", F}, {prefix + "spikeDamage", F},  {prefix + "spikeSpeed", F},
            {prefix + "spikeDelay", F},  {prefix + "numberSpikes", I}, {prefix + "numberMinions", I}};
}

// Mirrors the ReadFields of game/data/stats: same names, kinds and order.
const std::map<std::string, std::vector<FieldLayout>, std::less<>>& AssetTable() {
    // Built on first use and constant afterwards, so the references and pointers handed out stay
    // valid until static destruction. The transparent comparator lets a string_view be looked up
    // without building a string.
    static const auto table = [] {
        std::map<std::string, std::vector<FieldLayout>, std::less<>> t;
        const std::vector<FieldLayout> unit = {{"_damage", F},
                                             {"_bulletSpeed", F},
                                             {"_hp", F},
                                             {"_moveSpeed", F},
                                             {"_attackTimePerSecond", F},
                                             {"_criticalRate", F},
                                             {"_criticalDamageBonus", F}};
        t["SO_BaseUnitStats"] = unit;
        t["SO_EnemyFireStats"] = Join(unit, {{"_timeApplyDamage", F}, {"_slowPercent", F}});
        const auto projectile = Join(unit, {{"_projectileDamage", F}, {"_projectileDamageRadius", F}});
        t["SO_EnemyHasProjectileStats"] = projectile;
        t["SO_EnemyHelicopterStats"] =
            Join(projectile, {{"_projectileSpeed", F}, {"_numberOfProjectilePerShot", I}});
        t["SO_EnemySniperStats"] = Join(unit, {{"_knifeDamage", F}, {"_knifeAttackTimePerSecond", F}});
        t["SO_BossMegatronStats"] = Join(unit, {{"_smashDamage", F}, {"_jumpDamage", F}});
        t["SO_BossMegatankStats"] = Join(unit, {{"_plasmaDuration", F},
                                                {"_rocketDamage", F},
                                                {"_rocketRadius", F},
                                                {"_goreDamage", F},
                                                {"_rageGunDamage", F},
                                                {"_rageRocketDamage", F},
                                                {"_rageGoreDamage", F},
                                                {"_rageAttackTimeSecond", F},
                                                {"_rageBulletSpeed", F}});
        t["SO_BossVenomStats"] = Join(unit, {{"_shootTimes", I},
                                             {"_delayShootTime", F},
                                             {"_laserDamage", F},
                                             {"_rageLaserDamage", F},
                                             {"_rageShootTimes", I},
                                             {"_rageDamage", F},
                                             {"_rageBulletSpeed", F}});
        t["SO_BossSubmarineStats"] = Join(unit, {{"_numberOfBullet", I},
                                                 {"_numberOfRocket", I},
                                                 {"_timeDelayRocket", F},
                                                 {"_rocketSpeed", F},
                                                 {"_rocketDamage", F},
                                                 {"_numberOfMarine", I},
                                                 {"_timeDelaySpawnMarine", F},
                                                 {"_marineLevel", I},
                                                 {"_goreDamage", F},
                                                 {"_rageNumberOfRocket", I},
                                                 {"_rageRocketDamage", F},
                                                 {"_rageRocketSpeed", F},
                                                 {"_rageNumberOfMarine", I},
                                                 {"_rageMarineLevel", I},
                                                 {"_rageGoreDamage", F}});
        t["SO_BossProfessorStats"] = Join(unit, {{"_satelliteHp", F},
                                                 {"_rotateSpeed", F},
                                                 {"_shootDuration", F},
                                                 {"_energyPulseDamage", F},
                                                 {"_numberEnemySpawn", I},
                                                 {"_enemyMinLevel", I},
                                                 {"_enemyMaxLevel", I}});
        // The three phases differ only in prefix: "_" gives "_stoneDamage" and "_hp65_" gives
        // "_hp65_stoneDamage". With 7 unit fields, 3 times 6 phase fields and "_levelMinions" the
        // list has 26 entries; the level field sits after the first phase.
        auto monkey = Join(unit, MonkeyPhase("_"));
        monkey.push_back({"_levelMinions", I});
        monkey = Join(monkey, MonkeyPhase("_hp65_"));
        t["SO_BossMonkeyStats"] = Join(monkey, MonkeyPhase("_hp35_"));

        const std::vector<FieldLayout> gun = {
            {"_hasCartouche", B},   {"_damage", F}, {"_attackTimePerSecond", F}, {"_bulletSpeed", F},
            {"_bulletPerShoot", I}, {"_ammo", I},   {"_criticalRate", F},        {"_criticalDamageBonus", F}};
        t["SO_GunStats"] = gun;
        t["SO_GunFireBallStats"] = Join(gun, {{"_timeApplyDamage", F}, {"_distance", F}});
        t["SO_GunFlameStats"] = Join(gun, {{"_timeApplyDamage", F}});
        t["SO_GunLaserStats"] = Join(gun, {{"_timeApplyDamage", F}});
        t["SO_GunTeslaStats"] = Join(gun, {{"_timeApplyDamage", F}, {"_numberEnemyChain", I}});
        t["SO_GunTeslaMiniStats"] = Join(gun, {{"_stunChance", F}, {"_stunDuration", F}});
        t["SO_GunKamePowerStats"] = Join(gun, {{"_chargeTime", F}});
        t["SO_GunRocketChaserStats"] = Join(gun, {{"_radiusDealDamage", F}});
        t["SO_GunSplitStats"] = Join(gun, {{"_damageSplit", F}});
        t["SO_GrenadeStats"] = {{"_damage", F},
                                {"_radius", F},
                                {"_cooldown", F},
                                {"_criticalRate", F},
                                {"_criticalDamageBonus", F}};
        t["SO_MeleeWeaponStats"] = {
            {"_damage", F}, {"_attackTimePerSecond", F}, {"_criticalRate", F}, {"_criticalDamageBonus", F}};
        return t;
    }();
    return table;
}

// Levels far beyond any cap are a typo, not content.
constexpr int MAX_LEVEL = 1000;
// Stat values are read as 32-bit floats and ints; keep far inside both.
constexpr double MAX_MAGNITUDE = 1e9;
// Upper limit for the optional 'decimals' key of a float curve.
constexpr int MAX_DECIMALS = 6;

// Collects messages as "where: what" so that parsing can go on and report several mistakes in one
// run. It only refers to the caller's vector, which must outlive it; ParseCurves watches the size
// of that same vector to see whether a kind failed.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}
    void Add(const std::string& where, const std::string& what) { out_.push_back(where + ": " + what); }

private:
    std::vector<std::string>& out_;
};

// Accepts only numbers written as integers, so 3.0 is refused. Reading into 64 bits first lets a
// value such as 3000000000 be rejected instead of being cut down by the cast to int.
std::optional<int> ReadInt(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

// Takes integers as well as fractions, since a float stat may be written as plain 5.
std::optional<double> ReadNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    double n = value.get<double>();
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

// Fills the curve as far as the input allows and reports the rest through problems. There is no
// return value: after an error the curve may be half filled, and ParseCurves drops the kind
// because the error count has grown.
void ParseCurve(const Json& in, const FieldLayout& layout, const std::string& where, Problems& problems,
                Curve& curve) {
    curve.kind = layout.kind;
    if (!in.is_object()) {
        problems.Add(where, "expected a curve object");
        return;
    }
    static const std::set<std::string> allowed = {"lv1", "linear", "geometric", "decimals", "min", "max"};
    for (const auto& [key, value] : in.items())
        if (!allowed.count(key)) problems.Add(where, "unknown curve key '" + key + "'");

    auto lv1 = in.find("lv1");
    if (lv1 == in.end()) {
        problems.Add(where, "missing 'lv1'");
        return;
    }
    // A flag is the same at every level, so growth, rounding and limits make no sense for it. Each
    // of those keys is reported, and the numeric part below is skipped.
    if (layout.kind == FieldKind::Bool) {
        if (!lv1->is_boolean())
            problems.Add(where, "a bool member needs 'lv1' true or false");
        else
            curve.flag = lv1->get<bool>();
        for (const char* key : {"linear", "geometric", "decimals", "min", "max"})
            if (in.contains(key)) problems.Add(where, std::string("a bool member cannot have '") + key + "'");
        return;
    }
    if (auto n = ReadNumber(*lv1))
        curve.lv1 = *n;
    else
        problems.Add(where, "'lv1' must be a number");

    // Presence is tested first because operator[] on a const JSON object requires the key to
    // exist. If both keys are given the conflict is reported and reading continues as linear,
    // which only serves to find further mistakes. With neither key the growth keeps its default.
    bool linear = in.contains("linear"), geometric = in.contains("geometric");
    if (linear && geometric) problems.Add(where, "a curve grows either 'linear' or 'geometric', not both");
    if (linear) {
        curve.growth = Growth::Linear;
        if (auto n = ReadNumber(in["linear"]))
            curve.per = *n;
        else
            problems.Add(where, "'linear' must be a number");
    } else if (geometric) {
        curve.growth = Growth::Geometric;
        auto n = ReadNumber(in["geometric"]);
        // The factor is applied once per level: 0 would wipe the value from level 2 on, and a
        // negative one would flip its sign at each step. A factor below 1 is allowed and makes the
        // stat shrink.
        if (n && *n > 0.0)
            curve.per = *n;
        else
            problems.Add(where, "'geometric' must be a number above 0");
    }

    if (auto it = in.find("decimals"); it != in.end()) {
        if (layout.kind == FieldKind::Int) {
            problems.Add(where, "an int member rounds to whole numbers; 'decimals' is not allowed");
        } else {
            auto n = ReadInt(*it);
            if (n && *n >= 0 && *n <= MAX_DECIMALS)
                curve.decimals = *n;
            else
                problems.Add(where, "'decimals' must be an integer 0.." + std::to_string(MAX_DECIMALS));
        }
    }
    // Both limits are optional and stay unset when absent, which CurveValue reads as no limit on
    // that side.
    for (const char* key : {"min", "max"}) {
        auto it = in.find(key);
        if (it == in.end()) continue;
        auto n = ReadNumber(*it);
        if (!n) {
            problems.Add(where, std::string("'") + key + "' must be a number");
            continue;
        }
        (std::string(key) == "min" ? curve.min : curve.max) = *n;
    }
    // Equal limits are allowed and pin the value. Crossed limits are refused because CurveValue
    // applies max last, so min would silently lose.
    if (curve.min && curve.max && *curve.min > *curve.max) problems.Add(where, "'min' is above 'max'");
}

// Placeholders "{n}" of a path format; false when a brace starts none.
bool PlaceholderIndices(const std::string& format, std::set<int>& indices) {
    // For "a{0}/b{1}" the indices become 0 and 1, while "{}", "{x}" and a lone "}" all return
    // false. On failure the set may already hold the indices found before the bad brace.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '}') return false;
        if (format[i] != '{') continue;
        size_t close = format.find('}', i);
        if (close == std::string::npos || close == i + 1) return false;
        int n = 0;
        for (size_t k = i + 1; k < close; ++k) {
            // The bound is tested before each digit is added, so n never passes 1009 and a long
            // run of digits cannot overflow it.
            if (format[k] < '0' || format[k] > '9' || n > 100) return false;
            n = n * 10 + (format[k] - '0');
        }
        indices.insert(n);
        // Jumps to the closing brace so that the loop's increment steps past it; otherwise the
        // test for a stray "}" would reject every placeholder.
        i = close;
    }
    return true;
}

// Paths stay inside the stat asset folder: no absolute paths, no "..", no
// empty or dot parts, no backslashes.
bool SafeRelativePath(const std::string& path) {
    std::string prefix = std::string(ASSET_ROOT) + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The comparison includes the end of the string so that a trailing slash is caught: for "a/"
    // the second round starts at 2, equal to the size, and yields an empty part, which is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Reads one entry and keeps going after most mistakes, so a single run can list them together. The
// kind is complete only if no problem was added. Messages use the index until a name has been
// read, then the name.
void ParseKind(const Json& in, size_t index, Problems& problems, Kind& kind) {
    std::string where = "kind #" + std::to_string(index);
    if (!in.is_object()) {
        problems.Add(where, "expected an object");
        return;
    }
    static const std::set<std::string> allowed = {"name", "path", "pathArgs", "asset", "levels", "fields"};
    for (const auto& [key, value] : in.items())
        if (!allowed.count(key)) problems.Add(where, "unknown key '" + key + "'");

    if (auto it = in.find("name"); it != in.end() && it->is_string() && !it->get<std::string>().empty()) {
        kind.name = it->get<std::string>();
        where = "kind '" + kind.name + "'";
    } else {
        problems.Add(where, "'name' must be a non-empty string");
    }

    // Has to be read before the path, because the number of arguments decides which placeholder
    // stands for the level.
    if (auto it = in.find("pathArgs"); it != in.end()) {
        if (!it->is_array())
            problems.Add(where, "'pathArgs' must be an array of integers");
        else
            for (const auto& arg : *it) {
                if (auto n = ReadInt(arg))
                    kind.pathArgs.push_back(*n);
                else
                    problems.Add(where, "'pathArgs' must be an array of integers");
            }
    }

    if (auto it = in.find("path"); it != in.end() && it->is_string()) {
        kind.path = it->get<std::string>();
        std::set<int> indices;
        // The level comes right after the fixed arguments: with pathArgs [3, 7] it is {2}. The
        // path must contain {2}, may leave out {0} or {1}, and may not use {3}. Without the level
        // in it, every level would land on the same file.
        int levelIndex = static_cast<int>(kind.pathArgs.size());
        if (!PlaceholderIndices(kind.path, indices))
            problems.Add(where, "'path' has a brace that is not a placeholder \"{n}\"");
        else if (!indices.count(levelIndex))
            problems.Add(where, "'path' must hold the level as {" + std::to_string(levelIndex) + "}");
        else if (*indices.rbegin() > levelIndex)
            problems.Add(where, "'path' names a placeholder beyond the level");
        // Placeholders only ever become digits, so the format itself shows the shape.
        else if (!SafeRelativePath(kind.path))
            problems.Add(where, std::string("'path' must be a relative path under \"") + ASSET_ROOT + "/\"");
    } else {
        problems.Add(where, "'path' must be a string");
    }

    // The array and size tests come first, so the indexing below them is valid. Both ends are
    // inclusive, and [4, 4] describes a single level.
    if (auto it = in.find("levels");
        it != in.end() && it->is_array() && it->size() == 2 && ReadInt((*it)[0]) && ReadInt((*it)[1])) {
        kind.firstLevel = *ReadInt((*it)[0]);
        kind.lastLevel = *ReadInt((*it)[1]);
        if (kind.firstLevel < 1 || kind.lastLevel < kind.firstLevel || kind.lastLevel > MAX_LEVEL)
            problems.Add(where, "'levels' must be [first, last] with 1 <= first <= last <= " +
                                    std::to_string(MAX_LEVEL));
    } else {
        problems.Add(where, "'levels' must be [first, last]");
    }

    const std::vector<FieldLayout>* layouts = nullptr;
    if (auto it = in.find("asset"); it != in.end() && it->is_string()) {
        kind.asset = it->get<std::string>();
        // Null here means an unknown type; the members can then not be checked and the function
        // stops before the loop over the layouts.
        layouts = AssetFields(kind.asset);
        if (!layouts) problems.Add(where, "unknown asset type '" + kind.asset + "'");
    } else {
        problems.Add(where, "'asset' must be a string");
    }

    auto fields = in.find("fields");
    if (fields == in.end() || !fields->is_object()) {
        problems.Add(where, "'fields' must be an object of curves");
        return;
    }
    if (!layouts) return;
    std::set<std::string> known;
    // Walks the table rather than the JSON object, so fields are stored, and later written, in the
    // table's order whatever order the input uses. It also shows up members that are missing,
    // since no default is filled in for them.
    for (const FieldLayout& layout : *layouts) {
        known.insert(layout.name);
        auto curve = fields->find(layout.name);
        std::string at = where + ": field '" + layout.name + "'";
        if (curve == fields->end()) {
            problems.Add(at, std::string("missing (") + kind.asset + " needs every member)");
            continue;
        }
        Curve parsed;
        ParseCurve(*curve, layout, at, problems, parsed);
        kind.fields.emplace_back(layout.name, parsed);
    }
    // The opposite check: a misspelt member is reported here as unknown, as well as above as
    // missing.
    for (const auto& [key, value] : fields->items())
        if (!known.count(key)) problems.Add(where, "field '" + key + "' is not a member of " + kind.asset);
}

// Values at every level must stay printable and inside the game's number types.
void CheckRange(const Kind& kind, Problems& problems) {
    for (const auto& [name, curve] : kind.fields) {
        if (curve.kind == FieldKind::Bool) continue;
        // Tests each level after limits are applied, because growth may leave the range only late.
        // Starting at 1 with a geometric factor of 10, level 10 gives exactly 1e9 and passes,
        // while level 11 gives 1e10 and fails. A 'max' can keep such a curve in range. The break
        // gives one message per field.
        for (int level = kind.firstLevel; level <= kind.lastLevel; ++level) {
            double v = CurveValue(curve, level);
            if (!std::isfinite(v) || std::fabs(v) > MAX_MAGNITUDE) {
                problems.Add("kind '" + kind.name + "': field '" + name + "'",
                             "value out of range at level " + std::to_string(level));
                break;
            }
        }
    }
}

// A parse callback that notes keys written twice in one object: the JSON
// library would silently keep only the last.
class DuplicateKeys {
public:
    explicit DuplicateKeys(std::vector<std::string>& out) : out_(out) {}
    // Keeps a stack with one key set per open object, so the same key in sibling or nested objects
    // is no duplicate. insert() returns false in its second member when the key is already in the
    // innermost set.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                open_.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!open_.empty()) open_.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!open_.empty() && !open_.back().insert(parsed.get<std::string>()).second)
                    out_.push_back("key '" + parsed.get<std::string>() + "' appears twice in one object");
                break;
            default:
                break;
        }
        // True tells the parser to keep the value; the callback only watches and filters nothing.
        return true;
    }

private:
    // A reference, because the parser takes the callback by value: notes kept in a member vector
    // would stay in that copy and never reach the caller.
    std::vector<std::string>& out_;
    std::vector<std::set<std::string>> open_;
};

}  // namespace

// Returns null for an unknown type. The pointer leads into the static table, so the caller must
// not free it.
const std::vector<FieldLayout>* AssetFields(std::string_view assetType) {
    const auto& table = AssetTable();
    auto it = table.find(assetType);
    return it == table.end() ? nullptr : &it->second;
}

// The names come out sorted, as the table is an ordered map.
std::vector<std::string> AssetTypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, fields] : AssetTable()) names.push_back(name);
    return names;
}

// Level 1 gives the starting value for each kind of growth, since steps is 0. With lv1 10 and a
// linear step of 2.5, level 4 gives 10 + 3 * 2.5 = 17.5; with lv1 100 and a factor of 1.5, level 3
// gives 225. Levels are expected to be 1 or higher.
double CurveValue(const Curve& curve, int level) {
    double v = curve.lv1;
    int steps = level - 1;
    switch (curve.growth) {
        case Growth::Constant:
            break;
        case Growth::Linear:
            v = curve.lv1 + curve.per * static_cast<double>(steps);
            break;
        case Growth::Geometric:
            // Repeated products rather than pow(): the same bits on every libm.
            for (int i = 0; i < steps; ++i) v *= curve.per;
            break;
    }
    // Limits apply to the finished value, not inside the growth loop, so a clamped level has no
    // effect on later ones. A max of 15 turns the 17.5 above into 15.
    if (curve.min) v = std::max(v, *curve.min);
    if (curve.max) v = std::min(v, *curve.max);
    return v;
}

// Produces the exact text that goes into the asset. CheckAssets and WriteAssets compare bytes, so
// a change in rounding or trimming here makes existing files count as changed.
std::string FormatValue(const Curve& curve, int level) {
    if (curve.kind == FieldKind::Bool) return curve.flag ? "true" : "false";
    double v = CurveValue(curve, level);
    if (curve.kind == FieldKind::Int) {
        // Rounds halves away from zero, the same on both sides: 2.5 becomes 3 and -2.5 becomes -3.
        // The cast below needs a finite value in 64-bit range, which CheckRange has established
        // for parsed curves.
        double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
        if (r == 0.0) r = 0.0;  // no "-0"
        return std::to_string(static_cast<int64_t>(r));
    }
    // A checked value is at most 1e9 in size, so even with a sign and six decimals it takes 18
    // characters.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", curve.decimals, v);
    std::string text = buf;
    // Trims only after a decimal point: "1.50" becomes "1.5" and "20.00" becomes "20", but "100"
    // printed with no decimals must keep its zeros.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.004 at two decimals prints as "-0.00" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

// Broken syntax or a missing 'kinds' array ends the work at once; other problems are gathered
// across all kinds. The caller has to look at errors, because an empty list of kinds may also come
// from valid input with no entries.
ParsedCurves ParseCurves(const std::string& text) {
    ParsedCurves out;
    Problems problems(out.errors);
    std::vector<std::string> duplicates;
    Json root;
    try {
        root = Json::parse(text, DuplicateKeys(duplicates));
    } catch (const Json::parse_error& e) {
        problems.Add("curves", std::string("not valid JSON: ") + e.what());
        return out;
    }
    for (const std::string& d : duplicates) problems.Add("curves", d);
    if (!root.is_object() || !root.contains("kinds") || !root["kinds"].is_array()) {
        problems.Add("curves", "expected an object with a 'kinds' array");
        return out;
    }
    for (const auto& [key, value] : root.items())
        if (key != "kinds" && key != "comment") problems.Add("curves", "unknown key '" + key + "'");

    std::set<std::string> names;
    std::map<std::string, std::string> owners;  // output path → kind
    const Json& kinds = root["kinds"];
    for (size_t i = 0; i < kinds.size(); ++i) {
        Kind kind;
        // The count before the entry shows afterwards whether this entry added a problem,
        // including a repeated name. Such a kind skips the range and path checks, which need valid
        // levels, placeholders and curves.
        size_t before = out.errors.size();
        ParseKind(kinds[i], i, problems, kind);
        if (!kind.name.empty() && !names.insert(kind.name).second)
            problems.Add("kind '" + kind.name + "'", "name used twice");
        if (out.errors.size() != before) continue;
        CheckRange(kind, problems);
        // Two kinds may share a path pattern as long as no level gives the same file. The first
        // kind to claim a path stays its owner, and a clash is reported once per kind rather than
        // for each level.
        for (int level = kind.firstLevel; level <= kind.lastLevel; ++level) {
            std::string path = ResourcePath(kind, level);
            auto [it, fresh] = owners.emplace(path, kind.name);
            if (!fresh) {
                problems.Add("kind '" + kind.name + "'",
                             "writes \"" + path + "\", already written by kind '" + it->second + "'");
                break;
            }
        }
        out.curves.kinds.push_back(std::move(kind));
    }
    // All or nothing: one problem empties the list, so a partial set is never rendered.
    // CheckAssets would otherwise list the files of the dropped kinds as extra.
    if (!out.errors.empty()) out.curves.kinds.clear();
    return out;
}

// Appends the level to the fixed arguments and replaces each {n} with the argument at that index.
// With pathArgs [3] and level 5, "a{0}/b{1}" becomes "a3/b5". The result has no extension;
// RenderAssets adds ".json".
std::string ResourcePath(const Kind& kind, int level) {
    std::vector<int> args = kind.pathArgs;
    args.push_back(level);
    std::string out;
    const std::string& f = kind.path;
    for (size_t i = 0; i < f.size(); ++i) {
        size_t close = f[i] == '{' ? f.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += f[i];
            continue;
        }
        // stoul throws when no digits follow the brace, so the format must have passed
        // PlaceholderIndices. An index beyond the arguments is copied as it stands.
        size_t n = std::stoul(f.substr(i + 1, close - i - 1));
        out += n < args.size() ? std::to_string(args[n]) : f.substr(i, close - i + 1);
        i = close;
    }
    return out;
}

// Writes the JSON by hand to fix field order, spacing and number text down to the byte. Names need
// no escaping because parsed kinds take them from the table. Paths are unique after ParseCurves; a
// repeated one would replace the earlier text.
std::map<std::string, std::string> RenderAssets(const Curves& curves) {
    std::map<std::string, std::string> files;
    for (const Kind& kind : curves.kinds) {
        for (int level = kind.firstLevel; level <= kind.lastLevel; ++level) {
            std::string text = "{\n";
            for (size_t i = 0; i < kind.fields.size(); ++i) {
                const auto& [name, curve] = kind.fields[i];
                text += "  \"" + name + "\": " + FormatValue(curve, level);
                // The last field gets no comma, which JSON does not permit there.
                text += i + 1 < kind.fields.size() ? ",\n" : "\n";
            }
            text += "}\n";
            files[ResourcePath(kind, level) + ".json"] = std::move(text);
        }
    }
    return files;
}

const char* IssueName(CheckIssue::What what) {
    switch (what) {
        case CheckIssue::What::Stale:
            return "stale";
        case CheckIssue::What::Missing:
            return "missing";
        case CheckIssue::What::Extra:
            return "extra";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

namespace {

// Returns nothing if the path is no regular file or cannot be opened, whereas an empty file gives
// an empty string. Binary mode keeps line ends untranslated for the byte comparison.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Works in two passes: the expected files are looked up on disk, then the disk is searched for
// files nobody expects. A file that cannot be opened counts as missing.
std::vector<CheckIssue> CheckAssets(const fs::path& contentRoot,
                                    const std::map<std::string, std::string>& expected) {
    std::vector<CheckIssue> issues;
    fs::path resources = contentRoot / "Resources";
    for (const auto& [path, bytes] : expected) {
        auto old = ReadFile(resources / path);
        if (!old)
            issues.push_back({CheckIssue::What::Missing, path});
        else if (*old != bytes)
            issues.push_back({CheckIssue::What::Stale, path});
    }
    std::error_code ec;
    fs::path tree = resources / ASSET_ROOT;
    // If the folder does not exist there can be no extra files, and the first pass has already
    // listed the expected ones as missing.
    if (fs::is_directory(tree, ec)) {
        for (auto it = fs::recursive_directory_iterator(tree, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec)) continue;
            // Made relative to Resources with forward slashes, the form of the map's keys;
            // otherwise the lookup below would fail to match.
            std::string path = fs::relative(it->path(), resources, ec).generic_string();
            if (!expected.count(path)) issues.push_back({CheckIssue::What::Extra, path});
        }
    }
    // Merges the results of both passes into one order, since directory iteration has no fixed
    // order.
    std::sort(issues.begin(), issues.end(),
              [](const CheckIssue& a, const CheckIssue& b) { return a.path < b.path; });
    return issues;
}

// Handles each file on its own, so one failure is recorded and the rest still get written. Files
// on disk that are not in the map are left alone.
WriteReport WriteAssets(const fs::path& contentRoot, const std::map<std::string, std::string>& expected) {
    WriteReport report;
    fs::path resources = contentRoot / "Resources";
    for (const auto& [path, bytes] : expected) {
        fs::path file = resources / path;
        auto old = ReadFile(file);
        // Equal files are not touched, which keeps their modification times and makes a second run
        // write nothing.
        if (old && *old == bytes) {
            ++report.unchanged;
            continue;
        }
        std::error_code ec;
        // An error here needs no test of its own: without the folder the stream below fails to
        // open and the file is reported as failed.
        fs::create_directories(file.parent_path(), ec);
        // The temporary file lies beside the target, so the rename stays within one folder and the
        // target is replaced only after the full text was written.
        fs::path temp = file;
        temp += ".tmp";
        bool ok = false;
        {
            // The inner block closes the stream before the rename. Flushing first brings a write
            // error into the stream state while it can still be read into ok.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            ok = static_cast<bool>(out);
        }
        if (ok) {
            fs::rename(temp, file, ec);
            ok = !ec;
        }
        if (!ok) {
            // Clears away a half-written temporary file, which CheckAssets would otherwise report
            // as extra. The target itself keeps its old content.
            fs::remove(temp, ec);
            report.failed.push_back(path);
            continue;
        }
        ++report.written;
    }
    return report;
}

}  // namespace zivad::statgen
