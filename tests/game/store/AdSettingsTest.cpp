// The advert settings: the "ads" part of settings.json, the variables over
// it, and bad values that fall back to the defaults without quoting the key.
#include "game/store/AdSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/core/BootTestSupport.h"
#include "game/store/IronSrcAdController.h"
#include "game/store/LocalAdBackend.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// The JSON texts below spell this value out by hand, because a raw string cannot take a constant.
// Change both together, or the searches for the key would look for text that was never in the
// input.
constexpr const char* SECRET = "sekrit-key-77";

struct SettingsCase {
    const char* name;
    const char* file;  // null: no file
    std::map<std::string, std::string> env;
    std::string apiKey;
    bool fill;
    double loadSeconds;
    // One for each value turned down, so the BadValues row with three wrong fields expects 3. A
    // file that cannot be parsed at all counts as 1.
    size_t problems;
};

class AdSettingsLoad : public ::testing::TestWithParam<SettingsCase> {
protected:
    TempDir dir;
};

TEST_P(AdSettingsLoad, ReadsWhatIsThereAndKeepsTheDefaultsForTheRest) {
    const SettingsCase& c = GetParam();
    const auto file = dir.path() / AdSettings::SETTINGS_FILE;
    // The stream is a temporary, so it closes at the end of this statement and the text is on disk
    // before Load opens the file. A null text leaves the path without a file, which must not count
    // as a problem.
    if (c.file) std::ofstream(file) << c.file;
    std::vector<std::string> problems;
    const AdSettings settings = AdSettings::Load(file, FakeEnv(c.env), &problems);
    EXPECT_EQ(settings.apiKey, c.apiKey);
    EXPECT_EQ(settings.fill, c.fill);
    EXPECT_DOUBLE_EQ(settings.loadSeconds, c.loadSeconds);
    EXPECT_EQ(problems.size(), c.problems);
    // The rows that hold the key and still report something, NotJson and LoadTooLong, are the ones
    // that put the search for the key to use.
    for (const std::string& problem : problems) {
        EXPECT_EQ(problem.find(SECRET), std::string::npos) << problem;
        EXPECT_NE(problem.find(AdSettings::SETTINGS_FILE), std::string::npos) << problem;
    }
}

// A bad value costs only itself: LoadTooLong drops 1e9 for the default 1.0 but keeps the key
// beside it. Text that does not parse gives nothing, so NotJson expects an empty key although one
// can be read in it. In VariablesWin both variables beat the file.
INSTANTIATE_TEST_SUITE_P(
    Files, AdSettingsLoad,
    ::testing::Values(
        SettingsCase{"NoFile", nullptr, {}, "", true, 1.0, 0},
        SettingsCase{"NoAdsPart", R"({"profile":{"salt":"abcdefgh"}})", {}, "", true, 1.0, 0},
        SettingsCase{"AllSet",
                     R"({"ads":{"apiKey":"sekrit-key-77","fill":"nofill","loadSeconds":2.5}})",
                     {},
                     SECRET,
                     false,
                     2.5,
                     0},
        SettingsCase{"VariablesWin",
                     R"({"ads":{"apiKey":"file-key","fill":"nofill"}})",
                     {{"ZIVAD_ADS", "fill"}, {"ZIVAD_ADS_API_KEY", SECRET}},
                     SECRET,
                     true,
                     1.0,
                     0},
        SettingsCase{"NotJson", "{\"ads\": {\"apiKey\": \"sekrit-key-77\"", {}, "", true, 1.0, 1},
        SettingsCase{"AdsNotAnObject", R"({"ads":"nofill"})", {}, "", true, 1.0, 1},
        SettingsCase{
            "BadValues", R"({"ads":{"apiKey":7,"fill":"some","loadSeconds":-1}})", {}, "", true, 1.0, 3},
        SettingsCase{"LoadTooLong",
                     R"({"ads":{"loadSeconds":1e9,"apiKey":"sekrit-key-77"}})",
                     {},
                     SECRET,
                     true,
                     1.0,
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettingsVariables, AnUnknownModeIsReportedAndIgnored) {
    std::vector<std::string> problems;
    const AdSettings settings = AdSettings::Load({}, FakeEnv({{"ZIVAD_ADS", "sometimes"}}), &problems);
    EXPECT_TRUE(settings.fill);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(AdSettings::MODE_VARIABLE), std::string::npos);
    // The list of problems may be left out, and the mode is still read.
    EXPECT_FALSE(AdSettings::Load({}, FakeEnv({{"ZIVAD_ADS", "nofill"}})).fill);
}

TEST(AdSettingsGame, TheControllerTakesTheDataFoldersSettingsAndNeverLogsTheKey) {
    TempDir dir;
    // The load time is a string where a number belongs, which gives the controller something to
    // complain about right next to a good key.
    std::ofstream(dir.path() / AdSettings::SETTINGS_FILE)
        << R"({"ads":{"apiKey":"sekrit-key-77","fill":"nofill","loadSeconds":"soon"}})";
    EngineConfig config;
    config.dataDir = dir.str();
    Engine engine(config);
    ::testing::internal::CaptureStderr();
    // The controller is first asked for after the capture has begun, so what it logs while reading
    // its settings is caught.
    IronSrcAdController& ads = IronSrcAdController::Instance();
    engine.RunFrame();
    ads.ShowInterstitialAd({});
    // Two seconds outlast the default load time of one, so the end of the load started by the
    // request falls inside the capture too.
    engine.Step(2.0);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ads.apiKey, SECRET);
    auto* local = dynamic_cast<LocalAdBackend*>(ads.backend());
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->fill());
    EXPECT_DOUBLE_EQ(local->loadSeconds(), AdSettings::DEFAULT_LOAD_SECONDS);
    // Shows that the bad value was logged at all; without it, the missing key below would prove
    // nothing.
    EXPECT_NE(logged.find("loadSeconds"), std::string::npos);
    EXPECT_EQ(logged.find(SECRET), std::string::npos) << logged;
}

}  // namespace
}  // namespace zivad::test
