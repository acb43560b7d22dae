// The generator's own faults: bad curves must be refused with a message that
// names the place, numbers must print the same way every time, and the
// check must tell stale, missing and extra files apart.
#include "tools/statgen/StatGen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

namespace zivad::statgen {
namespace {

namespace fs = std::filesystem;

// A grenade kind: the smallest asset type, five float members.
std::string GrenadeKind(const std::string& fields, const std::string& extra = "",
                        const std::string& path = "Scriptable Object/G/g_lv{0}") {
    // The kind covers levels 1 to 3, so it renders three files. The text in extra lands between
    // the levels and the fields, so it must start with its own comma, as in `, "pathArgs": [0]`.
    return R"({"name": "G", "path": ")" + path + R"(", "asset": "SO_GrenadeStats", "levels": [1, 3])" +
           extra + R"(, "fields": {)" + fields + "}}";
}

// A full, valid set of grenade members that the bad cases damage one piece at a time. They find
// their target by exact text, so spacing and order matter here: 1.5 stands both as the _damage
// factor and as the _radius start, and only the longer text `1.5, "decimals"` picks out the
// factor.
const std::string GRENADE_FIELDS =
    R"("_damage": {"lv1": 10, "geometric": 1.5, "decimals": 1}, "_radius": {"lv1": 1.5, "linear": 0.25},)"
    R"( "_cooldown": {"lv1": 5, "linear": -1}, "_criticalRate": {"lv1": 5}, "_criticalDamageBonus": {"lv1": 50})";

// Takes one kind, or several joined with commas by the caller, as the TwoKindsOneFile case does.
std::string Wrap(const std::string& kinds) {
    return R"({"kinds": [)" + kinds + "]}";
}

// One faulty curves file. The name becomes part of the test's name, where GoogleTest accepts only
// letters, digits and underscores and needs each to be unique.
struct BadCurvesCase {
    const char* name;
    std::string text;
    std::string expected;  // words the error must contain
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadCurvesCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const BadCurvesCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCurves : public ::testing::TestWithParam<BadCurvesCase> {};

TEST_P(BadCurves, AreRefusedWithThePlaceNamed) {
    ParsedCurves parsed = ParseCurves(GetParam().text);
    ASSERT_FALSE(parsed.errors.empty()) << "accepted";
    // Refusal covers the whole file: in TwoKindsOneFile the first kind has no fault of its own,
    // yet it must not come through either.
    EXPECT_TRUE(parsed.curves.kinds.empty()) << "a refused file still yields kinds";
    std::string all;
    // One fault may raise more than one message, so the expected words are looked for in all of
    // them joined rather than in the first.
    for (const std::string& e : parsed.errors) all += e + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// Changes the first match only and works on a copy, so the shared field text stays intact. The
// searched text must be present: otherwise find gives npos and std::string::replace throws
// std::out_of_range, so an edit that no longer matches cannot slip by as an unchanged, valid file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Most cases start from the valid grenade kind and break one thing; the int and bool cases spell
// out a gun kind because the grenade has float members only. In ValueOverflows _damage goes 10,
// 10^4, 10^7, 10^10, so level 4 is the first refused. In PathArgsShiftTheLevel the one argument
// takes {0}, which moves the level to {1}. The last lambda turns each case's name into the test's
// suffix.
INSTANTIATE_TEST_SUITE_P(
    StatGen, BadCurves,
    ::testing::Values(
        BadCurvesCase{"NotJson", "{\"kinds\": [", "not valid JSON"},
        BadCurvesCase{"MissingMember",
                      Wrap(GrenadeKind(Replace(GRENADE_FIELDS, R"(, "_criticalRate": {"lv1": 5})", ""))),
                      "kind 'G': field '_criticalRate': missing"},
        BadCurvesCase{"MemberTheAssetLacks", Wrap(GrenadeKind(GRENADE_FIELDS + R"(, "_hp": {"lv1": 3})")),
                      "field '_hp' is not a member of SO_GrenadeStats"},
        BadCurvesCase{"UnknownAssetType",
                      Wrap(Replace(GrenadeKind(GRENADE_FIELDS), "SO_GrenadeStats", "SO_Grenade")),
                      "unknown asset type 'SO_Grenade'"},
        BadCurvesCase{"MisspeltGrowth", Wrap(GrenadeKind(Replace(GRENADE_FIELDS, "geometric", "geometirc"))),
                      "field '_damage': unknown curve key 'geometirc'"},
        BadCurvesCase{"TwoGrowths",
                      Wrap(GrenadeKind(Replace(GRENADE_FIELDS, R"("linear": 0.25)",
                                               R"("linear": 0.25, "geometric": 1.1)"))),
                      "field '_radius': a curve grows either"},
        BadCurvesCase{"GeometricFactorNotPositive",
                      Wrap(GrenadeKind(Replace(GRENADE_FIELDS, "1.5, \"decimals\"", "0, \"decimals\""))),
                      "'geometric' must be a number above 0"},
        BadCurvesCase{
            "DecimalsOnAnInt",
            Wrap(R"({"name": "T", "path": "Scriptable Object/T/t_lv{0}", "asset": "SO_GunTeslaStats",)"
                 R"( "levels": [1, 2], "fields": {"_hasCartouche": {"lv1": false},)"
                 R"( "_damage": {"lv1": 1}, "_attackTimePerSecond": {"lv1": 1}, "_bulletSpeed": {"lv1": 9},)"
                 R"( "_bulletPerShoot": {"lv1": 1}, "_ammo": {"lv1": 9}, "_criticalRate": {"lv1": 5},)"
                 R"( "_criticalDamageBonus": {"lv1": 50}, "_timeApplyDamage": {"lv1": 0.2},)"
                 R"( "_numberEnemyChain": {"lv1": 1, "decimals": 1}}})"),
            "field '_numberEnemyChain': an int member rounds to whole numbers"},
        BadCurvesCase{
            "GrowthOnABool",
            Wrap(R"({"name": "U", "path": "Scriptable Object/U/u_lv{0}", "asset": "SO_GunStats",)"
                 R"( "levels": [1, 2], "fields": {"_hasCartouche": {"lv1": true, "linear": 1},)"
                 R"( "_damage": {"lv1": 1}, "_attackTimePerSecond": {"lv1": 1}, "_bulletSpeed": {"lv1": 9},)"
                 R"( "_bulletPerShoot": {"lv1": 1}, "_ammo": {"lv1": 0}, "_criticalRate": {"lv1": 5},)"
                 R"( "_criticalDamageBonus": {"lv1": 50}}})"),
            "field '_hasCartouche': a bool member cannot have 'linear'"},
        BadCurvesCase{"PathOutsideTheAssetFolder",
                      Wrap(GrenadeKind(GRENADE_FIELDS, "", "Scriptable Object/../../etc/g_lv{0}")),
                      "must be a relative path under \"Scriptable Object/\""},
        BadCurvesCase{"PathWithoutTheLevel", Wrap(GrenadeKind(GRENADE_FIELDS, "", "Scriptable Object/G/g")),
                      "'path' must hold the level as {0}"},
        BadCurvesCase{
            "PathArgsShiftTheLevel",
            Wrap(GrenadeKind(GRENADE_FIELDS, R"(, "pathArgs": [0])", "Scriptable Object/G/g_lv{0}")),
            "'path' must hold the level as {1}"},
        BadCurvesCase{"LevelsReversed", Wrap(Replace(GrenadeKind(GRENADE_FIELDS), "[1, 3]", "[3, 1]")),
                      "'levels' must be [first, last]"},
        BadCurvesCase{"ValueOverflows",
                      Wrap(Replace(Replace(GrenadeKind(GRENADE_FIELDS), "[1, 3]", "[1, 40]"),
                                   "1.5, \"decimals\"", "1000, \"decimals\"")),
                      "field '_damage': value out of range at level 4"},
        BadCurvesCase{"KeyWrittenTwice", Wrap(GrenadeKind(GRENADE_FIELDS + R"(, "_radius": {"lv1": 9})")),
                      "key '_radius' appears twice"},
        BadCurvesCase{"TwoKindsOneFile",
                      Wrap(GrenadeKind(GRENADE_FIELDS) + "," +
                           Replace(GrenadeKind(GRENADE_FIELDS), "\"name\": \"G\"", "\"name\": \"H\"")),
                      "kind 'H': writes \"Scriptable Object/G/g_lv1\", already written by kind 'G'"}),
    [](const ::testing::TestParamInfo<BadCurvesCase>& info) { return std::string(info.param.name); });

// One row of the table below: a curve, the level to print it at and the exact text wanted. The
// field what is only shown when the row fails.
struct FormatCase {
    const char* what;
    Curve curve;
    int level;
    const char* text;
};

// Builds a curve for the number kinds; flag keeps its default, so bool members are not covered
// through here. An empty min or max means no bound on that side.
Curve MakeCurve(FieldKind kind, double lv1, Growth growth, double per, int decimals = 2,
                std::optional<double> min = {}, std::optional<double> max = {}) {
    Curve c;
    c.kind = kind;
    c.lv1 = lv1;
    c.growth = growth;
    c.per = per;
    c.decimals = decimals;
    c.min = min;
    c.max = max;
    return c;
}

TEST(StatGenFormat, RoundsAndPrintsOneWay) {
    using G = Growth;
    const FieldKind F = FieldKind::Float, I = FieldKind::Int;
    // Growth counts from level 1, so level n has n - 1 steps behind it. The linear row gives 0.9 -
    // 9 * 0.0333 = 0.6003, printed as 0.6; the geometric row gives 10 * 1.5^2 = 22.5. The int rows
    // sit on both sides of a half: 1 + 2 * 0.25 = 1.5 becomes 2, while 2 + 8 * 0.06 = 2.48 stays
    // 2. The upper bound turns 1 + 19 * 0.25 = 5.75 into 3.
    const FormatCase cases[] = {
        {"trailing zeros dropped", MakeCurve(F, 2.2, G::Constant, 0), 5, "2.2"},
        {"whole float prints bare", MakeCurve(F, 13, G::Constant, 0), 1, "13"},
        {"linear step", MakeCurve(F, 0.9, G::Linear, -0.0333), 10, "0.6"},
        {"geometric factor per level", MakeCurve(F, 10, G::Geometric, 1.5, 1), 3, "22.5"},
        {"rounded to the decimals", MakeCurve(F, 13, G::Geometric, 1.12, 1), 20, "112"},
        {"no minus zero", MakeCurve(F, -0.001, G::Constant, 0), 1, "0"},
        {"int half away from zero", MakeCurve(I, 1, G::Linear, 0.25), 3, "2"},
        {"int below half rounds down", MakeCurve(I, 2, G::Linear, 0.06), 9, "2"},
        {"int clamped before rounding", MakeCurve(I, 1, G::Linear, 0.25, 2, {}, 3), 20, "3"},
        {"clamped from below", MakeCurve(I, -1, G::Linear, 1, 2, 1), 1, "1"},
        {"negative int", MakeCurve(I, -2.5, G::Constant, 0), 1, "-3"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure.
    for (const FormatCase& c : cases) EXPECT_EQ(FormatValue(c.curve, c.level), c.text) << c.what;
}

TEST(StatGenRender, WritesTheAssetsMembersInReaderOrderOnePerLevel) {
    // Curves listed out of order; the file follows the asset's member order.
    const std::string text = Wrap(
        R"({"name": "S", "path": "Scriptable Object/Zivad/{0}/zivad_{0}_lv{1}", "pathArgs": [7],)"
        R"( "asset": "SO_MeleeWeaponStats", "levels": [2, 3], "fields": {"_criticalDamageBonus": {"lv1": 50},)"
        R"( "_criticalRate": {"lv1": 10, "linear": 2}, "_damage": {"lv1": 30, "geometric": 1.1, "decimals": 1},)"
        R"( "_attackTimePerSecond": {"lv1": 1.5}}})");
    ParsedCurves parsed = ParseCurves(text);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    auto files = RenderAssets(parsed.curves);
    // Levels 2 and 3 are both included, hence two files.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.count("Scriptable Object/Zivad/7/zivad_7_lv1.json"), 0u) << "levels start at 2";
    // The argument 7 fills both {0} places and the level fills {1}; the .json ending is not in the
    // format and comes from rendering. Growth still counts from level 1 although the first file is
    // level 2: _damage is 30 * 1.1^2 = 36.3 and _criticalRate is 10 + 2 * 2 = 14.
    EXPECT_EQ(files.at("Scriptable Object/Zivad/7/zivad_7_lv3.json"),
              "{\n"
              "  \"_damage\": 36.3,\n"
              "  \"_attackTimePerSecond\": 1.5,\n"
              "  \"_criticalRate\": 14,\n"
              "  \"_criticalDamageBonus\": 50\n"
              "}\n");
}

TEST(StatGenRender, ShippedCurvesAreValidAndStable) {
    // Opened as binary so the parser gets the file's bytes without line-ending translation, the
    // same way the tool reads it.
    std::ifstream in(ZIVAD_STATGEN_CURVES, std::ios::binary);
    ASSERT_TRUE(in) << ZIVAD_STATGEN_CURVES;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ParsedCurves parsed = ParseCurves(text);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    auto first = RenderAssets(parsed.curves);
    // Parses the text a second time as well, so a difference arising in either parsing or
    // rendering would show.
    EXPECT_EQ(first, RenderAssets(ParseCurves(text).curves));
    for (const auto& [path, bytes] : first) {
        // rfind with start position 0 can match only at the front, so this is a prefix test. It
        // matters because CheckAssets looks at that tree alone.
        ASSERT_EQ(path.rfind(std::string(ASSET_ROOT) + "/", 0), 0u) << path;
        // Must come before the next line, since back() on an empty string is undefined.
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.back(), '\n') << path;
    }
}

// Gives each test an empty content root of its own and the three expected grenade files in memory.
// Nothing is written under Resources until the test does it.
class StatGenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process; the random number separates processes
        // that run at the same time.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("zivad-statgen-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        fs::create_directories(root_);
        ParsedCurves parsed = ParseCurves(Wrap(GrenadeKind(GRENADE_FIELDS)));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty files_.
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
        files_ = RenderAssets(parsed.curves);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(root_, ec);
    }
    fs::path File(const std::string& path) const { return root_ / "Resources" / path; }

    fs::path root_;
    std::map<std::string, std::string> files_;
};

// Follows one tree through its states: empty, freshly written, damaged in each of the three ways,
// then written again.
TEST_F(StatGenFiles, CheckTellsStaleMissingAndExtraApart) {
    auto none = CheckAssets(root_, files_);
    ASSERT_EQ(none.size(), 3u) << "nothing written yet: all missing";
    for (const CheckIssue& issue : none) EXPECT_EQ(issue.what, CheckIssue::What::Missing);

    WriteReport first = WriteAssets(root_, files_);
    EXPECT_EQ(first.written, 3);
    EXPECT_TRUE(first.failed.empty());
    EXPECT_TRUE(CheckAssets(root_, files_).empty());

    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // CheckAssets reads them. The same holds for the other files made this way.
    std::ofstream(File("Scriptable Object/G/g_lv2.json")) << "{}\n";
    fs::remove(File("Scriptable Object/G/g_lv3.json"));
    std::ofstream(File("Scriptable Object/G/g_lv9.json")) << "{}\n";
    fs::create_directories(File("Scriptable Object/Old"));
    // An extra file in a folder that no kind writes to, so the search has to cover the whole tree
    // and not just the folders of expected files.
    std::ofstream(File("Scriptable Object/Old/left.json")) << "{}\n";
    // Outside the stat asset tree nothing is ours to judge.
    fs::create_directories(File("JSON"));
    std::ofstream(File("JSON/table.json")) << "{}\n";

    auto issues = CheckAssets(root_, files_);
    // The untouched g_lv1 and the file under JSON must both stay out of the list. The checks by
    // index below rely on the issues being sorted by path.
    ASSERT_EQ(issues.size(), 4u);
    EXPECT_EQ(issues[0].path, "Scriptable Object/G/g_lv2.json");
    EXPECT_EQ(issues[0].what, CheckIssue::What::Stale);
    EXPECT_EQ(issues[1].path, "Scriptable Object/G/g_lv3.json");
    EXPECT_EQ(issues[1].what, CheckIssue::What::Missing);
    EXPECT_EQ(issues[2].path, "Scriptable Object/G/g_lv9.json");
    EXPECT_EQ(issues[2].what, CheckIssue::What::Extra);
    EXPECT_EQ(issues[3].path, "Scriptable Object/Old/left.json");
    EXPECT_EQ(issues[3].what, CheckIssue::What::Extra);

    WriteReport again = WriteAssets(root_, files_);
    EXPECT_EQ(again.written, 2) << "only the stale and the missing file";
    // g_lv1 still has the right bytes, so it is counted but not rewritten.
    EXPECT_EQ(again.unchanged, 1);
    auto left = CheckAssets(root_, files_);
    // The two left are g_lv9 and Old/left.json; removing such files is a separate step that the
    // tool does under --prune.
    ASSERT_EQ(left.size(), 2u) << "writing never deletes";
    EXPECT_EQ(left[0].what, CheckIssue::What::Extra);
}

TEST_F(StatGenFiles, AWriteThatCannotLandIsReportedAndLeavesNoTemporary) {
    // A folder where the file should go: the rename fails.
    fs::create_directories(File("Scriptable Object/G/g_lv1.json"));
    WriteReport report = WriteAssets(root_, files_);
    // One failure must not stop the run: the other two levels are still written, as the count
    // below shows.
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0], "Scriptable Object/G/g_lv1.json");
    EXPECT_EQ(report.written, 2);
    // The temporary is named here as the target plus .tmp, so this name has to keep in step with
    // the one WriteAssets uses.
    EXPECT_FALSE(fs::exists(File("Scriptable Object/G/g_lv1.json.tmp")));
}

}  // namespace
}  // namespace zivad::statgen
