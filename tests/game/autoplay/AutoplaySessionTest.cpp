// What an autoplay run checks and prints: the stage id and difficulty of the
// command line, the zone and result lines, the referee that hears them from
// the stage's reports, and the scene hook that passes the menu straight on to
// the stage scene with a bot and a referee in it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/core/BootTestSupport.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticTables.h"
#include "game/stage/StageReport.h"

namespace zivad::test {
namespace {

using S = StaticValue;

// The match is exact and case-sensitive: "normal", "Easy" and an empty text all give nullopt
// rather than falling back to a default difficulty.
TEST(AutoplayLines, DifficultiesAreTheMenusNamesExactly) {
    struct Case {
        const char* text;
        std::optional<Difficulty> parsed;
    };
    for (const Case& c : {Case{"Normal", Difficulty::Normal}, Case{"Hard", Difficulty::Hard},
                          Case{"Crazy", Difficulty::Crazy}, Case{"normal", std::nullopt},
                          Case{"", std::nullopt}, Case{"Easy", std::nullopt}})
        EXPECT_EQ(ParseAutoplayDifficulty(c.text), c.parsed) << "'" << c.text << "'";
}

TEST(AutoplayLines, ZoneAndResultLinesReadAsTheRunPrintsThem) {
    // Clock times are cut down to whole seconds, not rounded: 41.9 reads 0:41. 725 seconds are 12
    // * 60 + 5, and the seconds keep two digits, so they read 12:05.
    EXPECT_EQ(ZoneClearedLine(2, 41.9), "zone 2 cleared at 0:41");
    EXPECT_EQ(ZoneClearedLine(10, 725.0), "zone 10 cleared at 12:05");
    // A negative time is held at zero, so no minus sign reaches a printed line.
    EXPECT_EQ(AutoplayClock(-3.0), "0:00");
    EXPECT_EQ(ResultLine({true, "1.1", Difficulty::Normal, 192.4, 41, 530}),
              "result: win stage=1.1 difficulty=Normal time=3:12 kills=41 coins=530");
    // 59.99 stays 0:59. Rounding it up would print 1:00 for a minute that had not passed.
    EXPECT_EQ(ResultLine({false, "0.2", Difficulty::Crazy, 59.99, 0, 0}),
              "result: lose stage=0.2 difficulty=Crazy time=0:59 kills=0 coins=0");
}

class AutoplayStage : public GameTest {
protected:
    // Stage ids are checked against the static tables, so they have to be loaded first. A fatal
    // failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(LoadStaticTables()); }
};

TEST_F(AutoplayStage, AStageIsACampaignRecordOrAPracticeMap) {
    EXPECT_EQ(CheckAutoplayStage("1.1"), std::nullopt);
    EXPECT_EQ(CheckAutoplayStage("0.1"), std::nullopt)
        << "the on-foot practice stage has a map and no record";
    // Besides empty and unknown ids, a known id with something added before or after it must be
    // refused, so an id cannot be used to walk to another path. The answer is the reason for the
    // refusal, and it may not be blank.
    for (const char* bad : {"", "9.99", "1.1x", "../Map/1.1", "Map/1.1"}) {
        auto why = CheckAutoplayStage(bad);
        ASSERT_TRUE(why.has_value()) << "'" << bad << "' was taken for a stage";
        EXPECT_FALSE(why->empty());
    }
}

class AutoplayRefereeTest : public GameTest {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("referee");
        referee = object->AddComponent<AutoplayReferee>();
        // Both hooks only record what they are given, which lets a test check the order and the
        // number of calls. They are set before the first frame runs.
        referee->print = [this](const std::string& line) { lines.push_back(line); };
        referee->onFinished = [this](const std::optional<AutoplayResult>& r) { results.push_back(r); };
    }

    AutoplayReferee* referee = nullptr;
    std::vector<std::string> lines;
    std::vector<std::optional<AutoplayResult>> results;
};

TEST_F(AutoplayRefereeTest, PrintsEachZoneThenTheStagesResultOnceAndThenNothing) {
    // Zone times come from the referee's own clock: 1.5 s prints as 0:01, and 40 s more makes 41.5
    // s, printed as 0:41. The result line takes its time from the report instead, where 62 s reads
    // 1:02.
    Seconds(1.5);
    StageReports::ZoneCleared(1);
    Seconds(40.0);
    StageReports::ZoneCleared(2);
    StageReports::Result({true, "1.2", Difficulty::Hard, 62, 17, 340});
    // The first result closes the run. Neither a contradicting result nor a late zone may add a
    // line or call onFinished again.
    StageReports::Result({false, "1.2", Difficulty::Hard, 63, 17, 0});
    StageReports::ZoneCleared(3);

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "zone 1 cleared at 0:01");
    EXPECT_EQ(lines[1], "zone 2 cleared at 0:41");
    EXPECT_EQ(lines[2], "result: win stage=1.2 difficulty=Hard time=1:02 kills=17 coins=340");
    ASSERT_EQ(results.size(), 1u) << "a second report changes nothing";
    ASSERT_TRUE(results[0].has_value());
    EXPECT_TRUE(results[0]->won);
}

TEST_F(AutoplayRefereeTest, AGoneRefereeHearsNoMoreReports) {
    // The frame after Destroy lets the removal take effect before the reports are sent. A referee
    // that stayed connected would be called after its object is gone.
    GameObject::Destroy(referee->gameObject());
    Frames(1);
    StageReports::ZoneCleared(1);
    StageReports::Result({true, "1.1", Difficulty::Normal, 10, 1, 1});
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(results.empty());
}

TEST_F(AutoplayRefereeTest, AStageThatNeverEndsIsGivenUpWithoutAResultLine) {
    // The two steps add up to one second more than the limit. The cap on a frame's delta is raised
    // first, because with a cap of a third of a second two steps would count for less than one
    // second.
    Time::SetMaximumDeltaTime(1000.f);
    engine.Step(AutoplayReferee::MAX_STAGE_SECONDS / 2.0);
    engine.Step(AutoplayReferee::MAX_STAGE_SECONDS / 2.0 + 1.0);
    Frames(2);
    // The cap is global, so it is put back before the first ASSERT, which could leave the test
    // early and pass the raised value on to later tests.
    Time::SetMaximumDeltaTime(1.f / 3.f);
    ASSERT_EQ(results.size(), 1u);
    // An empty optional tells a run that was given up from a lost one, which carries a result with
    // won set to false.
    EXPECT_FALSE(results[0].has_value());
    EXPECT_TRUE(lines.empty()) << "a run that timed out is no loss";
}

TEST_F(GameTest, TheMenuGoesStraightOnToTheStageSceneWhichGetsTheBotAndTheReferee) {
    std::vector<std::string> loaded;
    engine.scenes().Register(S::SCENE_MENU, [&](Scene&) { GameObject::Create("menu"); });
    engine.scenes().Register(S::SCENE_GAME_PLAY, [&](Scene&) { GameObject::Create("stage"); });
    engine.scenes().sceneLoaded.Connect([&](const Scene& scene) { loaded.push_back(scene.name()); });
    std::vector<std::string> printed;
    std::vector<int> exits;
    InstallAutoplay(
        engine, {"1.1", Difficulty::Crazy, ""}, [&](const std::string& line) { printed.push_back(line); },
        [&](int code) { exits.push_back(code); });
    // The stage is already chosen when InstallAutoplay returns, before any scene has loaded.
    EXPECT_EQ(GameData::currentStage.id, "1.1");
    GameData::currentStage = {};  // the menu may have chosen another; the run's stage wins
    ASSERT_TRUE(engine.scenes().LoadScene(S::SCENE_MENU));
    Frames(3);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), S::SCENE_GAME_PLAY);
    EXPECT_EQ(GameData::currentStage.id, "1.1");
    EXPECT_EQ(GameData::currentStage.difficulty, Difficulty::Crazy);
    GameObject* autoplay = GameObject::Find("Autoplay");
    ASSERT_NE(autoplay, nullptr);
    EXPECT_NE(autoplay->GetComponent<AutoplayBot>(), nullptr);
    ASSERT_NE(autoplay->GetComponent<AutoplayReferee>(), nullptr);

    // The report goes through the same static door a stage uses, so this covers the whole chain
    // from report to printed line to exit code. A lost stage still exits with 0, since the run
    // itself finished.
    StageReports::Result({false, GameData::currentStage.id, GameData::currentStage.difficulty, 75, 3, 20});
    ASSERT_EQ(printed.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(printed[0].rfind("result: lose stage=1.1 difficulty=Crazy", 0), 0u) << printed[0];
    EXPECT_EQ(exits, std::vector<int>{0});
}

}  // namespace
}  // namespace zivad::test
