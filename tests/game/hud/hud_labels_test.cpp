// The HUD's labels: play time, coins, ammunition, grenades, the skill's
// cool-down and the soldier's level.
#include <cmath>
#include <memory>
#include <string>

#include "game/profile/records/PlayerZivadData.h"
#include "hud_test_support.h"

namespace zivad::test {
namespace {

using Labels = HudTest;

// Minutes do not roll over into hours, so 120 and 3 give "120:03". Each part is floored at zero by
// itself: -1 and 30 keep the seconds and give "00:30".
TEST_F(Labels, PlayTimeShowsMinutesAndSecondsWithNegativeSecondsAsZero) {
    const struct {
        int minutes, seconds;
        const char* shown;
    } cases[] = {{1, -5, "01:00"},  {0, 0, "00:00"},    {2, 7, "02:07"},
                 {59, 59, "59:59"}, {120, 3, "120:03"}, {-1, 30, "00:30"}};
    for (const auto& c : cases) {
        IngameHud::Current().UpdateGameTime(c.minutes, c.seconds);
        EXPECT_EQ(hud->textTime()->text(), c.shown) << c.minutes << ":" << c.seconds;
    }
}

TEST_F(Labels, CoinsAreWrittenWithThousandsSeparators) {
    // 999 and 1000 sit on either side of the first separator; the last value needs two.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}};
    for (auto [value, shown] : cases) {
        IngameHud::Current().UpdateCoinCollectedText(value);
        EXPECT_EQ(hud->textCoin()->text(), shown) << value;
    }
}

TEST_F(Labels, TheNormalGunShowsInfinityAndASpecialGunItsAmmunition) {
    IngameHud& shown = IngameHud::Current();
    shown.UpdateGunTypeText(false, 1500);
    EXPECT_TRUE(hud->textAmmo()->gameObject()->activeSelf());
    EXPECT_FALSE(hud->textInfinity()->gameObject()->activeSelf());
    EXPECT_EQ(hud->textAmmo()->text(), "x1,500");
    shown.UpdateGunTypeText(false, 7);
    EXPECT_EQ(hud->textAmmo()->text(), "x7");

    // The count of 7 is still passed but must not appear: the infinity label replaces the
    // ammunition label, and just one of the two is active at a time.
    shown.UpdateGunTypeText(true, 7);
    EXPECT_FALSE(hud->textAmmo()->gameObject()->activeSelf());
    EXPECT_TRUE(hud->textInfinity()->gameObject()->activeSelf());
    EXPECT_EQ(hud->textInfinity()->text(), UIController::INFINITY_MARK);
}

TEST_F(Labels, GrenadesAndSkillCooldownInTheirFormats) {
    const std::pair<int, const char*> grenades[] = {{0, "x0"}, {3, "x3"}, {1200, "x1,200"}};
    for (auto [count, shown] : grenades) {
        IngameHud::Current().UpdateGrenadeText(count);
        EXPECT_EQ(hud->textGrenade()->text(), shown);
    }
    // A whole number drops its decimals, so 59 gives "59" while 2.5 keeps its fraction. NaN must
    // read as "0" and not reach the label as text.
    const std::pair<float, const char*> cooldowns[] = {{59.f, "59"}, {2.5f, "2.5"}, {0.f, "0"}, {NAN, "0"}};
    for (auto [seconds, shown] : cooldowns) {
        IngameHud::Current().SetTextCooldownSkill(seconds);
        EXPECT_EQ(hud->textCooldownSkill()->text(), shown) << seconds;
    }
}

TEST_F(Labels, GameStartShowsTheControlsAndTheSelectedSoldiersLevel) {
    EXPECT_FALSE(hud->panelIngameUI()->activeSelf()) << "no controls before the stage starts";
    PostEvent(hud, EventID::GameStart);
    EXPECT_TRUE(hud->panelIngameUI()->activeSelf());
    // With no record to read, the level falls back to 0 and the controls still appear.
    EXPECT_EQ(hud->textLevel()->text(), "Lv: 0") << "no soldier record";

    OpenProfile();
    auto soldiers = std::make_shared<_PlayerZivadData>();
    // The record is stored under key 0 with level 7, the number the label must show after the next
    // start event.
    soldiers->Insert(0, PlayerZivadData{0, 7});
    GameData::playerZivads = soldiers;
    // The label was filled before the records existed, so the event is posted again to have it
    // read them.
    PostEvent(hud, EventID::GameStart);
    EXPECT_EQ(hud->textLevel()->text(), "Lv: 7");

    // A HUD made once the records are in shows the level from the start, in
    // the jet's flight before the stage starts too.
    GameObject::Destroy(hud->gameObject());
    // The old HUD is given a frame to go before its successor is made. Until the next line assigns
    // the new one, hud must not be used.
    Frames(1);
    hud = GameObject::Create("UIController")->AddComponent<UIController>();
    Frames(1);
    // No start event was posted to this HUD, so the level can only come from its own start-up.
    EXPECT_EQ(hud->textLevel()->text(), "Lv: 7");
}

}  // namespace
}  // namespace zivad::test
