// Analytics: only first- and second-day events are sent, with "." made "_"
// and numbered parameters; the backend cannot disturb the game; the local
// backend writes what would be sent.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/online/MasterInfo.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Owns copies of what LogEvent was handed, because the name comes in as a view and the parameters
// as a reference, and neither has to outlive the call.
struct Sent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Keeps the calls in memory in order of arrival. With fail set, both methods throw before
// recording, so a failed call leaves both lists unchanged.
class RecordingBackend final : public AnalyticsBackend {
public:
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        if (fail) throw std::runtime_error("service down");
        sent.push_back({std::string(name), parameters});
    }
    void SetCurrentScreen(std::string_view name, std::string_view screenClass) override {
        if (fail) throw std::runtime_error("service down");
        screens.push_back(std::string(name) + "|" + std::string(screenClass));
    }
    std::vector<Sent> sent;
    std::vector<std::string> screens;
    bool fail = false;
};

// The backend is set on the helper class itself, not on an object, so TearDown has to take it out
// or it would stay installed for later tests.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override { FirebaseAnalyticsHelper::SetBackend(backend); }
    void TearDown() override { FirebaseAnalyticsHelper::SetBackend(nullptr); }

    // A server clock installed `daysAgo` days before its device time.
    MasterInfo* InstalledDaysAgo(int daysAgo) {
        auto store = std::make_unique<MemoryKeyValueStore>();
        DateTime now = MakeDateTime(2025, 12, 17, 12, 0, 0);
        (void)store->Set(MasterInfo::KEY_INSTALLED_TIME,
                         FormatGeneralDateTime(now - std::chrono::days{daysAgo}));
        // The install time must be in the settings before the clock component is created, because
        // creation already acts on it: on day 0 it logs an event.
        engine.SetSettings(std::move(store));
        MasterInfo::Settings settings;
        // Both clocks stand still at noon on 17 December 2025, so daysAgo = 1 stores a time
        // exactly 24 hours old and the day cannot change during a test.
        settings.deviceNow = [now] { return now; };
        settings.utcNow = [now] { return now; };  // offline, the day is read on the UTC clock
        return GameObject::Create("MasterInfo")->AddComponent<MasterInfo>(settings);
    }

    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    Engine engine{EngineConfig{}};
};

TEST_F(Analytics, NamesAndParameters) {
    InstalledDaysAgo(0);
    backend->sent.clear();  // the clock's own "flashscreen_end"
    // Only the int and int64_t values arrive as numbers; the others arrive as text. 1 << 40 does
    // not fit in 32 bits, so it shows that nothing is narrowed. 0.5 and 2.25 are exact in binary,
    // so their text has no rounding digits.
    FirebaseAnalyticsHelper::LogEventFirstDay(
        "firstday_win_1.1", {7, int64_t{1} << 40, 0.5f, 2.25, true, "1.3", std::string("text"), 4000000000u,
                             static_cast<short>(3)});
    ASSERT_EQ(backend->sent.size(), 1u);
    EXPECT_EQ(backend->sent[0].name, "firstday_win_1_1");
    using V = std::variant<int64_t, std::string>;
    // Names count from Param0 in argument order. The variant's type is compared too: the short 3
    // must be the string "3".
    std::vector<AnalyticsParameter> expected = {
        {"Param0", V{int64_t{7}}},          {"Param1", V{int64_t{1} << 40}},
        {"Param2", V{std::string("0.5")}},  {"Param3", V{std::string("2.25")}},
        {"Param4", V{std::string("True")}}, {"Param5", V{std::string("1.3")}},
        {"Param6", V{std::string("text")}}, {"Param7", V{std::string("4000000000")}},
        {"Param8", V{std::string("3")}},
    };
    EXPECT_EQ(backend->sent[0].parameters, expected);
}

TEST_F(Analytics, OnlyFirstAndSecondDayEventsAreSent) {
    struct Case {
        int daysAgo;
        bool firstSent, secondSent;
    };
    for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.daysAgo);
        MasterInfo* info = InstalledDaysAgo(c.daysAgo);
        // The clock reports its own start on the first day.
        ASSERT_EQ(backend->sent.size(), c.firstSent ? 1u : 0u);
        if (c.firstSent) {
            EXPECT_EQ(backend->sent[0].name, "flashscreen_end");
        }
        backend->sent.clear();
        // A plain LogEvent is not among the expected names on any of the three days, day 0
        // included.
        FirebaseAnalyticsHelper::LogEvent("N_EnterMenuTournament", {});
        FirebaseAnalyticsHelper::LogEventFirstDay("loading_start", {1.5f});
        FirebaseAnalyticsHelper::LogEventSecondDay("2.3");
        std::vector<std::string> names;
        for (auto& s : backend->sent) names.push_back(s.name);
        std::vector<std::string> expected;
        if (c.firstSent) expected.push_back("loading_start");
        if (c.secondSent) expected.push_back("2_3");
        EXPECT_EQ(names, expected);
        // The old clock has to be gone before the next pass creates one, and its removal needs the
        // frame that follows.
        GameObject::Destroy(info->gameObject());
        engine.RunFrame();
        backend->sent.clear();
    }
    // Without a server clock nobody knows the day: nothing is sent.
    FirebaseAnalyticsHelper::LogEventFirstDay("loading_start", {1.5f});
    EXPECT_TRUE(backend->sent.empty());
}

TEST_F(Analytics, BackendErrorsAreSwallowed) {
    InstalledDaysAgo(0);
    backend->fail = true;
    EXPECT_NO_THROW(FirebaseAnalyticsHelper::LogEventFirstDay("loading_end", {3}));
    EXPECT_NO_THROW(FirebaseAnalyticsHelper::LogScreen("Menu"));
    backend->fail = false;
    FirebaseAnalyticsHelper::LogScreen("Menu");
    // One entry, not two: the LogScreen call made while fail was set threw before it could record.
    EXPECT_EQ(backend->screens, (std::vector<std::string>{"Menu|Menu"}));
    FirebaseAnalyticsHelper::SetBackend(nullptr);
    EXPECT_NO_THROW(FirebaseAnalyticsHelper::Send("x", {1}));
}

TEST(LocalAnalytics, WritesOneJsonLinePerEvent) {
    TempDir dir;
    LocalAnalyticsBackend local(dir.path());
    using V = std::variant<int64_t, std::string>;
    local.LogEvent("firstday_tournament_play",
                   {{"Param0", V{int64_t{42}}}, {"Param1", V{std::string("a\"b")}}});
    local.SetCurrentScreen("Menu", "Menu");

    // The backend still exists here, so both lines must already be in the file without waiting for
    // its destructor.
    std::ifstream in(dir.path() / LocalAnalyticsBackend::FILE_NAME);
    std::vector<nlohmann::json> lines;
    // parse throws on a broken line, so this also checks that the quote in the second parameter
    // was escaped.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "firstday_tournament_play");
    EXPECT_EQ(lines[0]["params"]["Param0"], 42);
    EXPECT_EQ(lines[0]["params"]["Param1"], "a\"b");
    EXPECT_TRUE(ParseIso8601(lines[0]["time"].get<std::string>()));
    EXPECT_EQ(lines[1]["screen"], "Menu");

    // A folder that cannot be written loses the event without a word.
    LocalAnalyticsBackend nowhere(dir.path() / "missing" / "folder");
    EXPECT_NO_THROW(nowhere.LogEvent("x", {}));
}

}  // namespace
}  // namespace zivad::test
