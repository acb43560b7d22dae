#pragma once
// The per-level stat assets made from level curves: each kind of unit or
// weapon names its asset type, its path format and its level range, and
// every member of the asset gets a curve (value at level 1, growth per
// level, rounding). The output is a pure function of the curves, so the
// committed files can be checked against a fresh render byte for byte.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zivad::statgen {

enum class FieldKind { Float, Int, Bool };

struct FieldLayout {
    std::string name;
    FieldKind kind;
};

// The members of a stat asset type in the order the game's reader reads
// them, which is also the order they are written in; nullptr for an
// unknown type.
const std::vector<FieldLayout>* AssetFields(std::string_view assetType);
std::vector<std::string> AssetTypeNames();

enum class Growth { Constant, Linear, Geometric };

struct Curve {
    FieldKind kind = FieldKind::Float;
    double lv1 = 0.0;
    bool flag = false;  // the value of a bool member
    Growth growth = Growth::Constant;
    double per = 0.0;  // step (linear) or factor (geometric) per level
    int decimals = 2;  // float members only; ints round to whole numbers
    std::optional<double> min;
    std::optional<double> max;
};

// The member's text at a level: "2.35", "12", "true". Floats are rounded to
// the curve's decimals and lose trailing zeros; ints round half away from
// zero. Clamping to min/max happens before rounding.
std::string FormatValue(const Curve& curve, int level);
double CurveValue(const Curve& curve, int level);

struct Kind {
    std::string name;
    std::string path;           // resource path format, "{0}", "{1}" ...
    std::vector<int> pathArgs;  // arguments before the level, e.g. the soldier id
    std::string asset;
    int firstLevel = 1;
    int lastLevel = 1;
    std::vector<std::pair<std::string, Curve>> fields;  // in the asset's member order
};

struct Curves {
    std::vector<Kind> kinds;
};

struct ParsedCurves {
    Curves curves;
    std::vector<std::string> errors;  // every fault found, "kind 'X': field '_hp': ..."
};

// Reads a curves file. Any fault leaves `errors` non-empty; nothing is
// guessed, so a typo never silently drops or invents a member.
ParsedCurves ParseCurves(const std::string& text);

// The resource path of one level: the format with the path arguments and the level.
std::string ResourcePath(const Kind& kind, int level);

// Every asset file: path relative to the content root's "Resources" folder
// ("Scriptable Object/Gun/Uzi/gun_uzi_lv1.json") → exact bytes.
std::map<std::string, std::string> RenderAssets(const Curves& curves);

// The folder under "Resources" that holds every stat asset and nothing else.
inline constexpr const char* ASSET_ROOT = "Scriptable Object";

struct CheckIssue {
    enum class What { Stale, Missing, Extra };
    What what;
    std::string path;  // relative to "Resources"
};

const char* IssueName(CheckIssue::What what);

// Compares the content root's "Resources/Scriptable Object" tree with the
// expected files: a file that differs is stale, one absent missing, and any
// other file under the tree extra. Sorted by path.
std::vector<CheckIssue> CheckAssets(const std::filesystem::path& contentRoot,
                                    const std::map<std::string, std::string>& expected);

struct WriteReport {
    int written = 0;
    int unchanged = 0;
    std::vector<std::string> failed;  // paths that could not be written
};

// Writes every file whose bytes differ, each through a temporary name so an
// interrupted run never leaves half a file.
WriteReport WriteAssets(const std::filesystem::path& contentRoot,
                        const std::map<std::string, std::string>& expected);

}  // namespace zivad::statgen
