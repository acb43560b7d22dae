// The HUD's moving parts: the health bar and its damage bar, the map
// progress marker, the zone arrows, the alarm and the hit flash, and the
// grenade and skill cool-downs.
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "hud_test_support.h"

namespace zivad::test {
namespace {

using Bars = HudTest;

// Drives the HUD through IngameHud, as the game does, and reads the shown values back from the
// UIController. Values that should jump are checked with no frame in between; those that move or
// time out are checked after Seconds() has run the clock. Fills are fractions from 0 to 1, and out
// of range input is clamped. This first test covers the health bar's clamp, where NaN counts as
// empty.
TEST_F(Bars, HealthBarIsClampedToItsRange) {
    const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.f, 0.f},  {0.35f, 0.35f},
                                             {1.f, 1.f},   {1.7f, 1.f}, {NAN, 0.f}};
    for (auto [percent, fill] : cases) {
        IngameHud::Current().UpdatePlayerHpBar(percent);
        EXPECT_FLOAT_EQ(hud->hpFill(), fill) << percent;
    }
}

TEST_F(Bars, TheDamageBarHoldsThenFallsToTheHealthAndHealingShowsAtOnce) {
    IngameHud::Current().UpdatePlayerHpBar(1.f);
    IngameHud::Current().UpdatePlayerHpBar(0.4f);
    EXPECT_FLOAT_EQ(hud->hpFill(), 0.4f);
    // Only half the delay has passed, so the damage bar must still stand at the old health of 1.
    Seconds(UIController::HP_LAG_DELAY * 0.5);
    EXPECT_FLOAT_EQ(hud->hpLagFill(), 1.f) << "held where the health was";
    // This ends 0.2 s after the delay, in the middle of the fall: the bar has to be strictly
    // between 1 and 0.4.
    Seconds(UIController::HP_LAG_DELAY * 0.5 + 0.2);
    EXPECT_LT(hud->hpLagFill(), 1.f);
    EXPECT_GT(hud->hpLagFill(), 0.4f) << "falling, not jumping";
    Seconds(1.0);
    EXPECT_FLOAT_EQ(hud->hpLagFill(), 0.4f) << "and stops at the health";

    // The new health is above the damage bar's 0.4, so there is no loss to show and the bar
    // follows without waiting.
    IngameHud::Current().UpdatePlayerHpBar(0.9f);
    EXPECT_FLOAT_EQ(hud->hpLagFill(), 0.9f);
}

TEST_F(Bars, TheProgressMarkerMovesTowardItsTargetAt200UnitsPerSecond) {
    // The track is 184 units long, so 0.5 gives 92, while 2 and -1 are clamped to its ends. The
    // last row leaves the target at 184 for the timed part below.
    const std::pair<float, float> targets[] = {{0.5f, 92.f}, {2.f, 184.f}, {-1.f, 0.f}, {1.f, 184.f}};
    for (auto [percent, x] : targets) {
        IngameHud::Current().UpdateMapProgress(percent);
        EXPECT_FLOAT_EQ(hud->mapProgressTarget(), x) << percent;
    }
    EXPECT_FLOAT_EQ(hud->mapProgressMarkerX(), 0.f) << "the marker does not jump";
    Seconds(0.5);
    // 200 units per second for half a second is 100. The tolerance is one frame's step at 60
    // frames per second, about 3.3.
    EXPECT_NEAR(hud->mapProgressMarkerX(), 100.f, 200.f / 60.f + 0.01f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(hud->mapProgressMarkerX(), 184.f) << "stops at the target";
    IngameHud::Current().UpdateMapProgress(0.25f);
    Seconds(0.25);
    // A quarter of the track is 46. After 0.25 s the marker has gone back 50 units, to 134, and is
    // still on its way.
    EXPECT_NEAR(hud->mapProgressMarkerX(), 184.f - 50.f, 200.f / 60.f + 0.01f)
        << "and comes back the same way";
}

TEST_F(Bars, TheZoneArrowShowsOneWayForThreeSecondsAndANewOneStartsOver) {
    IngameHud::Current().ShowArrowGo(true);
    EXPECT_TRUE(hud->arrowGoRight()->activeSelf());
    EXPECT_FALSE(hud->arrowGoLeft()->activeSelf());
    Seconds(2.0);
    IngameHud::Current().ShowArrowGo(false);
    EXPECT_FALSE(hud->arrowGoRight()->activeSelf());
    EXPECT_TRUE(hud->arrowGoLeft()->activeSelf());
    // 4.9 s have now passed since the first arrow. If its timer were still running, it would have
    // hidden the second arrow after only one second.
    Seconds(2.9);
    EXPECT_TRUE(hud->arrowGoLeft()->activeSelf()) << "three seconds from the latest";
    Seconds(0.2);
    EXPECT_FALSE(hud->arrowGoLeft()->activeSelf());
    EXPECT_FALSE(hud->arrowGoRight()->activeSelf());
}

TEST_F(Bars, AHitFlashesAndFadesAndTheAlarmFollowsTheSoldier) {
    EXPECT_FLOAT_EQ(hud->damageFlashAlpha(), 0.f);
    IngameHud::Current().PlayTakeDamageEffect();
    EXPECT_FLOAT_EQ(hud->damageFlashAlpha(), 1.f);
    // A little more than the fade's length, so the last frame of the fade is surely over.
    Seconds(UIController::DAMAGE_FLASH_DURATION + 0.05);
    EXPECT_FLOAT_EQ(hud->damageFlashAlpha(), 0.f);

    IngameHud::Current().ShowLowHpAlarm(true);
    EXPECT_TRUE(hud->isLowHpAlarmOn());
    IngameHud::Current().ShowLowHpAlarm(false);
    EXPECT_FALSE(hud->isLowHpAlarmOn());
}

// The share of the button the cool-down mask covers, or 0 when it is hidden.
float Covered(UiButton* button) {
    // The mask is anchored from the bottom, so its upper anchor is the covered share of the
    // button's height.
    Transform* mask = button->transform().Find("Cooldown");
    if (!mask || !mask->gameObject()->activeSelf()) return 0.f;
    return GetRectTransform(*mask->gameObject()).anchorMax.y;
}

TEST_F(Bars, TheGrenadeButtonCoolsDownAndComesBack) {
    IngameHud& shown = IngameHud::Current();
    UiButton* grenade = hud->buttonThrowGrenade()->button.Get();
    shown.SetCooldownButtonGrenade(false);
    EXPECT_FALSE(grenade->interactable());
    EXPECT_FLOAT_EQ(Covered(grenade), 1.f);
    // The fill is how much of the wait is over, and the mask shows what is left: 1 - 0.25 = 0.75.
    shown.SetCooldownGrenadeFill(0.25f);
    EXPECT_FLOAT_EQ(Covered(grenade), 0.75f);
    shown.SetCooldownGrenadeFill(3.f);
    EXPECT_FLOAT_EQ(hud->grenadeCooldownFill(), 1.f);
    shown.SetCooldownButtonGrenade(true);
    EXPECT_TRUE(grenade->interactable());
    EXPECT_FLOAT_EQ(Covered(grenade), 0.f);

    // Having no grenades blocks the button even though the cool-down is over; the two are set by
    // separate calls.
    shown.ActiveButtonGrenade(false);
    EXPECT_FALSE(grenade->interactable()) << "no grenades left";
}

TEST_F(Bars, TheSkillButtonShowsItsIconAndCoolsDownWithItsLabel) {
    UiButton* skill = hud->buttonSkill();
    EXPECT_FALSE(skill->gameObject()->activeSelf()) << "hidden until there is an active skill";
    IngameHud& shown = IngameHud::Current();
    shown.SetSkillIcon(11);
    EXPECT_TRUE(skill->gameObject()->activeSelf());
    EXPECT_EQ(hud->imageSkill()->picture, "Sprites/Skill Unlock/11");

    shown.EnableSkill(false);
    // The skill is disabled first, as enabling it sets the fill to full and hides the label again.
    // A fill of 0.4 leaves 0.6 covered.
    shown.SetCooldownSkill(0.4f);
    shown.SetTextCooldownSkill(36.f);
    EXPECT_FALSE(skill->interactable());
    EXPECT_TRUE(hud->textCooldownSkill()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Covered(skill), 0.6f);

    shown.EnableSkill(true);
    EXPECT_TRUE(skill->interactable());
    EXPECT_FALSE(hud->textCooldownSkill()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hud->skillCooldownFill(), 1.f) << "full when usable";
    EXPECT_FLOAT_EQ(Covered(skill), 0.f);
}

}  // namespace
}  // namespace zivad::test
