// The combo count (its sounds and its window) and the boss's part of the HUD.
#include <string>
#include <vector>

#include "game/hud/HudBoss.h"
#include "game/hud/HudComboKill.h"
#include "hud_test_support.h"

namespace zivad::test {
namespace {

// Posts events and calls the HUD directly, then reads back text, active flags, alpha and the posts
// the ear heard. The combo fixture runs the base setup first, since that makes the HUD and the ear
// it goes on to use, and swaps the sound callback for one that records clip and volume. Kills then
// go in as events, and expiry is seen as a time-out event while the tests move time on. The boss
// tests need no such recording and run on the plain HUD fixture.
class Combo : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        combo = hud->hudComboKill();
        combo->sfxComboKills = {"one", "two", "three"};
        combo->comboKillMax = "max";
        // The clip arrives as a view, so it is copied into a string that stays valid until the
        // test compares it.
        combo->playSound = [this](std::string_view clip, float db) {
            played.push_back({std::string(clip), db});
        };
        ear->Listen({EventID::TimeOutComboKill});
    }
    void Kill(int count) { PostEvent(hud, EventID::GetComboKill, count); }

    struct Played {
        std::string clip;
        float db;
        // Equality over both fields lets one vector comparison check clip, exact volume and order
        // together.
        bool operator==(const Played&) const = default;
    };
    HudComboKill* combo = nullptr;
    std::vector<Played> played;
};

TEST_F(Combo, EachCountPlaysItsClipAndCountsBeyondTheListTheLastOne) {
    // Volume follows parity, odd counts at -15 and even ones at 0, and goes on past the three
    // listed clips: count 4 plays "max" at 0, count 5 plays it at -15.
    for (int count = 1; count <= 6; ++count) Kill(count);
    EXPECT_EQ(
        played,
        (std::vector<Played>{
            {"one", -15.f}, {"two", 0.f}, {"three", -15.f}, {"max", 0.f}, {"max", -15.f}, {"max", 0.f}}));
    EXPECT_EQ(combo->textComboKill()->text(), "6");
    EXPECT_TRUE(combo->isShowing());

    played.clear();
    Kill(0);
    EXPECT_TRUE(played.empty()) << "no combo, no sound";
}

TEST_F(Combo, TheCountFadesOverTheWindowThenTimesOutAndANewKillStartsOver) {
    const float window = HudComboKill::TIME_OUT_RESET_COMBO;
    EXPECT_FLOAT_EQ(combo->timeOutResetCombo, window);
    Kill(1);
    EXPECT_FLOAT_EQ(combo->alpha(), 1.f);
    Seconds(window / 2.f);
    EXPECT_NEAR(combo->alpha(), 0.5f, 0.02f);
    Kill(2);
    EXPECT_FLOAT_EQ(combo->alpha(), 1.f) << "restarted";
    // This ends 1.5 windows less 0.1 after the first kill, so a timer still running from that kill
    // would already have posted. The next 0.2 crosses the end of the second kill's window.
    Seconds(window - 0.1);
    EXPECT_EQ(ear->Count(EventID::TimeOutComboKill), 0) << "the window counts from the latest kill";
    EXPECT_TRUE(combo->isShowing());
    Seconds(0.2);
    EXPECT_EQ(ear->Count(EventID::TimeOutComboKill), 1);
    EXPECT_FALSE(combo->isShowing());
    Seconds(window * 2.f);
    EXPECT_EQ(ear->Count(EventID::TimeOutComboKill), 1) << "once";
}

using Boss = HudTest;

TEST_F(Boss, TheBarShowsWithTheBossAndGoesWithIt) {
    HudBoss* boss = hud->hudBoss();
    EXPECT_FALSE(boss->hpBar()->activeSelf());
    // The fill is clamped to 0..1, so 1.5 gives 1 and -1 gives 0. An update shows the bar even
    // when the fill is empty.
    const std::pair<float, float> cases[] = {{1.f, 1.f}, {0.45f, 0.45f}, {1.5f, 1.f}, {-1.f, 0.f}};
    for (auto [percent, fill] : cases) {
        IngameHud::Current().UpdateBossHpBar(percent);
        EXPECT_TRUE(boss->hpBar()->activeSelf());
        EXPECT_FLOAT_EQ(boss->hpBoss()->fillAmount(), fill) << percent;
    }
    boss->HideUI();
    EXPECT_FALSE(boss->hpBar()->activeSelf());
    // Shown again first, so that the hidden bar below can only be the event's doing.
    IngameHud::Current().UpdateBossHpBar(1.f);
    PostEvent(hud, EventID::FinalBossDie, 1000);
    EXPECT_FALSE(boss->hpBar()->activeSelf()) << "the final boss's death takes it away";
}

TEST_F(Boss, IconsByBossIdAndADrawnBadgeWithoutOne) {
    HudBoss* boss = hud->hudBoss();
    boss->SetIconBoss(1000);
    EXPECT_TRUE(boss->iconBoss()->gameObject()->activeSelf());
    EXPECT_EQ(boss->iconBoss()->picture, "Sprites/Enemy Icon/1000");
    boss->SetIconBoss(42);
    EXPECT_FALSE(boss->iconBoss()->gameObject()->activeSelf());
}

TEST_F(Boss, TheWarningBannerAndTheInformationPanel) {
    HudBoss* boss = hud->hudBoss();
    ear->Listen({EventID::ShowInfoBossDone});
    IngameHud::Current().ShowWarningBoss(true);
    EXPECT_TRUE(boss->warning()->activeSelf());
    IngameHud::Current().ShowWarningBoss(false);
    EXPECT_FALSE(boss->warning()->activeSelf());
    // The banner was just switched off, so finding it active shows that this call turns it on as
    // well as playing the sound.
    boss->WarningBoss();
    EXPECT_TRUE(boss->warning()->activeSelf());
    EXPECT_EQ(LastSfx(), HudBoss::SFX_WARNING);

    EXPECT_FALSE(boss->infoBossMegatron()->activeSelf());
    PostEvent(hud, EventID::ShowInfoBossMegatron);
    EXPECT_TRUE(boss->infoBossMegatron()->activeSelf());
    ASSERT_TRUE(Click(boss->fightButton()));
    EXPECT_FALSE(boss->infoBossMegatron()->activeSelf());
    EXPECT_EQ(ear->Count(EventID::ShowInfoBossDone), 1);
    // The click has already closed the panel, so this second start must post nothing.
    boss->StartFightingBoss();
    EXPECT_EQ(ear->Count(EventID::ShowInfoBossDone), 1) << "only from the open panel";
}

}  // namespace
}  // namespace zivad::test
