// The revive offer: what it offers for the player's gems, its count-down of
// real seconds, the two revives (and what the world looks like when the
// soldier hears of them), and that the offer ends exactly once whatever
// comes after.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/core/StaticValue.h"
#include "game/hud/HudSaveMe.h"
#include "tests/game/hud/screens_test_support.h"

namespace zivad::test {
namespace {

using Events = std::vector<std::string>;

// Creates the revive offer over a stage held as a death holds it. Tests open it, let real seconds
// pass or pick a way out, then read the ear's list of stage events, which must hold one outcome
// for each offer.
class SaveMeTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Logs each show or hide of the in-play controls in order, so a test can check that they
        // go once and come back once.
        HudHooks::showIngameControls = [this](bool shown) { controls.push_back(shown); };
        saveMe = HudSaveMe::Create(hud->transform());
        // The world is held before any offer opens, so a revive has something to undo and a lost
        // stage can be seen to stay held.
        HoldLikeADeath();
    }

    HudSaveMe* saveMe = nullptr;
    std::vector<bool> controls;
};

// ---------------------------------------------------------------- the offer

struct GemCase {
    const char* name;
    friend void PrintTo(const GemCase& c, std::ostream* os) { *os << c.name; }
    int gems;
    bool offered;
    // The balance after the price of 30 is taken at most once: 75 gives 45, while 29 stays 29.
    int gemsAfter;
};

class GemOffer : public SaveMeTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(GemOffer, IsMadeOnlyToAPlayerWhoCanPayAndChargesThePriceOnce) {
    const GemCase& c = GetParam();
    // Set before Open, so that the price's colour and the button's state are checked against this
    // balance.
    SetGems(c.gems);
    saveMe->Open(0.5f);
    EXPECT_EQ(saveMe->textPrice()->text(), "30");
    const Color shown = saveMe->textPrice()->color;
    const Color expected = c.offered ? saveMe->colorEnoughCoin : StaticValue::colorNotEnoughMoney;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(saveMe->btnReviveByGem()->interactable(), c.offered);

    // Expected to hold for the disabled button as well, so a true Click does not mean that the
    // revive ran.
    ASSERT_TRUE(Click(saveMe->btnReviveByGem()));
    // The offer closes exactly when it could be paid: with 29 gems it must still be open, with 30
    // it must not.
    ASSERT_TRUE(saveMe->IsOpen() != c.offered);
    if (!c.offered) saveMe->ReviveByGem();  // even when asked directly
    Frames(1);
    saveMe->ReviveByGem();  // a second tap

    // A second charge would show here: 75 gems would end at 15 instead of 45.
    EXPECT_EQ(Gems(), c.gemsAfter);
    EXPECT_EQ(ear->Events(), c.offered ? Events{"ReviveByGem"} : Events{});
    EXPECT_EQ(saveMe->IsOpen(), !c.offered) << "too few gems leave the offer running";
}

INSTANTIATE_TEST_SUITE_P(Gems, GemOffer,
                         ::testing::Values(GemCase{"ExactlyThePrice", 30, true, 0},
                                           GemCase{"MoreThanThePrice", 75, true, 45},
                                           GemCase{"OneShort", 29, false, 29}, GemCase{"None", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveMeTest, TheBarAndItsHeadShowHowFarTheSoldierGot) {
    struct Case {
        float progress, fill, headX;
    };
    // The head travels 500 units, so 0.25 puts it at 125. Values past either end are clamped, 1.7
    // to 1 and -0.3 to 0, and NaN counts as 0.
    for (Case c : {Case{0.25f, 0.25f, 125.f}, Case{1.f, 1.f, 500.f}, Case{1.7f, 1.f, 500.f},
                   Case{-0.3f, 0.f, 0.f}, Case{NAN, 0.f, 0.f}}) {
        SCOPED_TRACE(c.progress);
        saveMe->Open(c.progress);
        EXPECT_FLOAT_EQ(saveMe->progress()->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(GetRectTransform(*saveMe->head()).anchoredPosition().x, c.headX);
        // Closed before the next case, so each value is shown by a newly opened offer.
        saveMe->Close();
    }
}

// ---------------------------------------------------------------- count-down

class CountDown : public SaveMeTest, public ::testing::WithParamInterface<float> {};

TEST_P(CountDown, CountsTenRealSecondsThenLosesTheStageOnce) {
    // Set before Open, so the whole count-down runs under the scale being tested.
    Time::SetTimeScale(GetParam());
    saveMe->Open(0.4f);
    EXPECT_EQ(controls, std::vector<bool>{false}) << "the in-play controls go while it shows";
    // The reading at opening, 10, comes first; the nine one-second steps then add 9 down to 1.
    std::vector<int> shown{saveMe->CountDownShown()};
    for (int second = 0; second < 9; ++second) {
        Seconds(1.0);
        shown.push_back(saveMe->CountDownShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(ear->Events().empty());

    // The tenth second ends the offer. Up to here no event may have been posted.
    Seconds(1.0);
    EXPECT_FALSE(saveMe->IsOpen());
    EXPECT_EQ(saveMe->CountDownShown(), 0);
    EXPECT_FALSE(saveMe->panel()->activeSelf());
    EXPECT_EQ(controls, (std::vector<bool>{false, true}));
    // Longer than a whole count-down, so a timer left running would post a second lost stage.
    Seconds(12.0);
    EXPECT_EQ(ear->Events(), Events{"GameEnd(false)"});
}

// Held (a pause), slowed (the death's slow motion) and running: always real seconds.
INSTANTIATE_TEST_SUITE_P(TimeScales, CountDown, ::testing::Values(0.f, 0.2f, 1.f));

TEST_F(SaveMeTest, TheCloseButtonLosesTheStageAtOnce) {
    saveMe->Open(0.4f);
    Seconds(3.0);
    ASSERT_TRUE(Click(saveMe->btnClose()));
    EXPECT_EQ(ear->Events(), Events{"GameEnd(false)"});
    // Seven seconds were left when the button was clicked, so ten more go past the moment the
    // count-down would have ended.
    Seconds(10.0);
    EXPECT_EQ(ear->Events(), Events{"GameEnd(false)"});
}

// ---------------------------------------------------------------- revives

enum class Way { Gems, Advert };

class Revive : public SaveMeTest, public ::testing::WithParamInterface<Way> {};

TEST_P(Revive, BringsTimeAndUnitsBackBeforeTheSoldierHearsAndStopsTheCountDown) {
    FakeAdBackend& ads = UseFakeAds();
    // Exactly one price, so the gem way ends at 0 and the advert way must leave all 30.
    SetGems(30);
    saveMe->Open(0.6f);
    Seconds(4.0);
    if (GetParam() == Way::Gems) {
        ASSERT_TRUE(Click(saveMe->btnReviveByGem()));
    } else {
        ASSERT_TRUE(Click(saveMe->btnWatchAds()));
        EXPECT_FALSE(saveMe->btnWatchAds()->interactable()) << "one advert at a time";
        // The advert plays on the offer's time: with the 4 s before it, 6 of the 10 seconds are
        // gone when the reward comes.
        Seconds(2.0);
        ads.listener->OnRewardedVideoAdRewarded();
        ads.listener->OnRewardedVideoAdClosed();
        Frames(1);
    }
    const char* event = GetParam() == Way::Gems ? "ReviveByGem" : "ReviveByAds";
    // An ASSERT, because front() below needs an entry to exist.
    ASSERT_EQ(ear->Events(), Events{event});
    // What the ear noted when the event arrived. Looking at the world now would not tell whether
    // time and units came back before the event or after it.
    const StageEar::Heard& heard = ear->heard.front();
    EXPECT_TRUE(heard.unitEnabled) << "the soldier revives with every unit running";
    EXPECT_EQ(heard.timeScale, 1.f);
    EXPECT_EQ(heard.fixedStep, HudSaveMe::FIXED_STEP);
    EXPECT_FALSE(saveMe->IsOpen());
    EXPECT_EQ(Gems(), GetParam() == Way::Gems ? 0 : 30);

    // Longer than what was left of the count-down, so a timer that survived the revive would be
    // heard.
    Seconds(15.0);
    EXPECT_EQ(ear->Events(), Events{event}) << "a revived stage is not lost later";
}

INSTANTIATE_TEST_SUITE_P(Ways, Revive, ::testing::Values(Way::Gems, Way::Advert),
                         [](const auto& info) { return info.param == Way::Gems ? "Gems" : "Advert"; });

struct UnfinishedCase {
    const char* name;
    friend void PrintTo(const UnfinishedCase& c, std::ostream* os) { *os << c.name; }
    bool available;  // false: nothing to show, Failed at once
    bool showFails;
    // Decides what the test plays: a Skipped advert needs a close from the listener, while both
    // failures are answered without one.
    ShowResult expected;
};

class UnfinishedAdvert : public SaveMeTest, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(UnfinishedAdvert, GivesTheButtonBackAndTheCountDownGoesOn) {
    const UnfinishedCase& c = GetParam();
    FakeAdBackend& ads = UseFakeAds();
    ads.rewardedReady = c.available;
    ads.failShows = c.showFails;
    saveMe->Open(0.3f);
    ASSERT_TRUE(Click(saveMe->btnWatchAds()));
    if (c.expected == ShowResult::Skipped) {
        ads.listener->OnRewardedVideoAdClosed();  // closed before its reward
        // A close alone does not settle the advert, as its reward may still come, so the button
        // stays off until the wait below is over.
        EXPECT_FALSE(saveMe->btnWatchAds()->interactable());
    }
    Seconds(2.0);
    EXPECT_TRUE(saveMe->btnWatchAds()->interactable());
    EXPECT_FALSE(saveMe->IsWaitingForAdvert());
    // 10 less the 2 s waited: the count-down went on while the advert's answer was pending.
    EXPECT_EQ(saveMe->CountDownShown(), 8);
    EXPECT_TRUE(ear->Events().empty());

    // The player may try again; the offer still runs out on time.
    ads.rewardedReady = true;
    ads.failShows = false;
    ASSERT_TRUE(Click(saveMe->btnWatchAds()));
    // A show that fails still counts as a show, so available adverts make two, and the case with
    // nothing to show makes only the later one.
    EXPECT_EQ(ads.rewardedShows, c.available ? 2 : 1);
    // With the 2 s before, this fills the ten seconds. The second advert gets no answer, so the
    // time-out ends the offer.
    Seconds(8.0);
    EXPECT_EQ(ear->Events(), Events{"GameEnd(false)"});
}

INSTANTIATE_TEST_SUITE_P(Results, UnfinishedAdvert,
                         ::testing::Values(UnfinishedCase{"Skipped", true, false, ShowResult::Skipped},
                                           UnfinishedCase{"ShowFailed", true, true, ShowResult::Failed},
                                           UnfinishedCase{"NoFill", false, false, ShowResult::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- exactly one end

enum class Step { Gems, AdvertFinishes, CloseButton, TimeOut };

struct OneEndCase {
    const char* name;
    friend void PrintTo(const OneEndCase& c, std::ostream* os) { *os << c.name; }
    // Played in order, with one frame after each step, while an advert is already pending.
    std::vector<Step> steps;
    // The one event expected in the whole test, decided by the first step.
    std::string event;
    int gemsAfter;
};

class OneEnd : public SaveMeTest, public ::testing::WithParamInterface<OneEndCase> {};

TEST_P(OneEnd, TheFirstOutcomeWinsAndLaterOnesDoNothing) {
    const OneEndCase& c = GetParam();
    FakeAdBackend& ads = UseFakeAds();
    // Enough for two revives, so a second charge could go through and would show as 0 instead of
    // 30.
    SetGems(60);
    saveMe->Open(0.5f);
    // An advert is on its way in every case: it may finish at any point.
    saveMe->WatchAdsToRevive();
    ASSERT_EQ(ads.rewardedShows, 1);
    for (Step step : c.steps) {
        switch (step) {
            case Step::Gems:
                saveMe->ReviveByGem();
                break;
            case Step::AdvertFinishes:
                ads.listener->OnRewardedVideoAdRewarded();
                ads.listener->OnRewardedVideoAdClosed();
                break;
            case Step::CloseButton:
                saveMe->Close();
                break;
            case Step::TimeOut:
                // The full count-down, so the offer runs out before the next step.
                Seconds(10.0);
                break;
        }
        Frames(1);
    }
    // Outlasts the whole count-down, so a timer still alive after the first outcome would add its
    // own event.
    Seconds(12.0);
    // Late taps on every way out, straight at the screen.
    saveMe->ReviveByGem();
    saveMe->ReviveByAds();
    saveMe->Close();
    EXPECT_EQ(ear->Events(), Events{c.event});
    EXPECT_EQ(Gems(), c.gemsAfter);
    EXPECT_FALSE(saveMe->IsOpen());
    // A late advert or gem revive that got through would switch the unit back on and set the clock
    // to 1.
    if (c.event == "GameEnd(false)") {
        EXPECT_FALSE(unit->enabled()) << "a lost stage is never revived";
        EXPECT_NE(Time::timeScale(), 1.f);
    }
}

// Each outcome is followed by a rival or by itself. Only the gem revives pay, taking 60 to 30; the
// other cases keep all 60.
INSTANTIATE_TEST_SUITE_P(
    Orders, OneEnd,
    ::testing::Values(
        OneEndCase{"GemsTwice", {Step::Gems, Step::Gems}, "ReviveByGem", 30},
        OneEndCase{"GemsThenAdvert", {Step::Gems, Step::AdvertFinishes}, "ReviveByGem", 30},
        OneEndCase{"AdvertThenGems", {Step::AdvertFinishes, Step::Gems}, "ReviveByAds", 60},
        OneEndCase{"AdvertThenClose", {Step::AdvertFinishes, Step::CloseButton}, "ReviveByAds", 60},
        OneEndCase{"TimeOutThenAdvert", {Step::TimeOut, Step::AdvertFinishes}, "GameEnd(false)", 60},
        OneEndCase{"TimeOutThenGems", {Step::TimeOut, Step::Gems}, "GameEnd(false)", 60},
        OneEndCase{"CloseThenAdvert", {Step::CloseButton, Step::AdvertFinishes}, "GameEnd(false)", 60},
        OneEndCase{"CloseTwice", {Step::CloseButton, Step::CloseButton}, "GameEnd(false)", 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveMeTest, AnAdvertAskedForByAnEarlierOfferRevivesNothingLater) {
    FakeAdBackend& ads = UseFakeAds();
    saveMe->Open(0.5f);
    saveMe->WatchAdsToRevive();
    // Ends the first offer with its advert still pending, and posts the only event this test
    // expects.
    saveMe->Close();
    saveMe->Open(0.5f);  // the same screen offers again
    // The answer belongs to the first offer's advert. It must neither revive the stage nor close
    // the second offer or lock its advert button.
    ads.listener->OnRewardedVideoAdRewarded();
    ads.listener->OnRewardedVideoAdClosed();
    Frames(1);
    EXPECT_EQ(ear->Events(), Events{"GameEnd(false)"});
    EXPECT_TRUE(saveMe->IsOpen());
    EXPECT_TRUE(saveMe->btnWatchAds()->interactable());
}

TEST_F(SaveMeTest, ARevivePostedBySomeoneElseEndsTheOfferQuietly) {
    // Exactly the price, so a charge made by the screen would leave 0.
    SetGems(30);
    saveMe->Open(0.5f);
    Seconds(2.0);
    // The ear hears this post as well, so the single event expected below is this one and not one
    // from the screen.
    PostEvent(ear, EventID::ReviveByGem);  // the autoplay bot paid by itself
    EXPECT_FALSE(saveMe->IsOpen());
    // Eight seconds were left, so twelve go well past the end of the count-down.
    Seconds(12.0);
    EXPECT_EQ(ear->Events(), Events{"ReviveByGem"}) << "no lost stage after the revive";
    EXPECT_EQ(Gems(), 30) << "the screen charged nothing";
}

// ---------------------------------------------------------------- look

class SaveMeLook : public SaveMeTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(SaveMeLook, EveryTextIsReadableAndInsideTheWindow) {
    RecordingPainter painter;
    shell.ui->SetPainter(&painter);
    // The output size can be set only on the null renderer, so the test stops here if the shell
    // runs with another one.
    auto* screenOut = dynamic_cast<NullRenderer*>(&shell.render->renderer());
    ASSERT_NE(screenOut, nullptr);
    // Set before Open, so the window is laid out for the size under test.
    screenOut->SetOutputSize({static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)});
    // Below the price of 30, so the texts are checked as a player who cannot pay sees them.
    SetGems(12);
    saveMe->Open(0.5f);
    Frames(30);  // the number has settled from its pop
    shell.ui->Paint();
    const Rect window = saveMe->panel()
                            ->transform()
                            .Find("Window")
                            ->gameObject()
                            ->GetComponent<RectTransform>()
                            ->screenRect();
    const Rect screen{0.f, 0.f, GetParam().x, GetParam().y};
    // Half a pixel of slack on each side keeps rounding in the layout from failing the check.
    auto inside = [](const Rect& outer, const Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
               r.x + r.width <= outer.x + outer.width + 0.5f &&
               r.y + r.height <= outer.y + outer.height + 0.5f;
    };
    EXPECT_TRUE(inside(screen, window))
        << window.x << "," << window.y << " " << window.width << "x" << window.height;
    std::vector<std::string> texts;
    // Goes through every text painted, so a label added later must also be at least 10 pixels high
    // and fit inside the window.
    for (const PaintCommand* text : painter.OfKind(PaintCommand::Kind::Text)) {
        texts.push_back(text->text);
        EXPECT_GE(text->pixelSize, 10.f) << text->text;
        EXPECT_TRUE(inside(window, text->rect))
            << text->text << " " << text->rect.x << "," << text->rect.y << " " << text->rect.width << " in "
            << window.x << "," << window.y << " " << window.width << "x" << window.height;
        EXPECT_EQ(text->text.find("\xE2\x80\xA6"), std::string::npos) << "cut short: " << text->text;
    }
    // "10" is the count-down's first number, so the 30 frames above must take less than a second;
    // "30" is the price.
    for (const char* expected : {"REVIVE?", "10", "30", "GEMS", "WATCH AD", "NO THANKS"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // The painter is local to this test, so the UI must let go of it before it is destroyed.
    shell.ui->SetPainter(nullptr);
}

// Both sizes have the same 16:9 shape, so the second tests how small the window may get rather
// than another proportion.
INSTANTIATE_TEST_SUITE_P(Screens, SaveMeLook, ::testing::Values(Vec2{1280.f, 720.f}, Vec2{480.f, 270.f}),
                         [](const auto& info) {
                             // Named by width alone, so a new size needs a width not yet in the
                             // list.
                             return "W" + std::to_string(static_cast<int>(info.param.x));
                         });

}  // namespace
}  // namespace zivad::test
