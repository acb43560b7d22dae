// The win and lose screens at the full size and at a quarter of it: every
// text readable, inside its window and not cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/hud/HudLose.h"
#include "game/hud/HudWin.h"
#include "game/stage/quests/QuestController.h"
#include "tests/game/hud/results_test_support.h"

namespace zivad::test {
namespace {

// Opens the win or lose screen at a given output size and judges its layout from recorded paint
// commands instead of pixels. The output size, the stage and the quests are set before the screen
// is created, because its texts and layout draw on them. After enough frames for the animation to
// settle, one paint supplies the texts, which are checked for size, position, shortening and the
// expected captions. The painter is a local that the UI system points to, so it is detached at the
// end.
struct LookCase {
    bool isWin;
    Vec2 screen;
};

// ResultsTest is already a test fixture, so the parameter comes in through the interface class;
// TestWithParam would bring in a second Test base.
class ResultsLook : public ResultsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ResultsLook, EveryTextIsReadableAndInsideTheWindow) {
    const LookCase& c = GetParam();
    RecordingPainter painter;
    shell.ui->SetPainter(&painter);
    // The cast gives null for any other renderer, and the assertion then stops the test before the
    // output size is set through it.
    auto* screenOut = dynamic_cast<NullRenderer*>(&shell.render->renderer());
    ASSERT_NE(screenOut, nullptr);
    screenOut->SetOutputSize({static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)});
    GameData::currentStage = {"1.8", Difficulty::Crazy};
    // The {0} takes the quest's number: 240 for the timed quest gives "Complete the stage within
    // 240 seconds", which the win screen must show whole.
    GameData::questDescriptions = std::make_shared<std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"finish_stage", "Complete the stage"},
                                           {"finish_stage_in_time", "Complete the stage within {0} seconds"},
                                           {"remaining_hp", "Finish with at least {0}% HP left"}});
    QuestController* quests =
        QuestController::Create({{"finish_stage"}, {"finish_stage_in_time", 240}, {"remaining_hp", 30}});
    quests->Init();
    quests->LoadQuestProgressWhenWin();
    GameObject* panel = nullptr;
    std::vector<std::string> expected;
    if (c.isWin) {
        HudWin* win = HudWin::Create(hud->transform());
        // A fixed draw makes the advert caption in the expected list the same on every run.
        win->drawAdvertChance = [] { return 1; };
        // The large coin amount makes a long label, "1,234,567", and the six rewards put several
        // cells under test at once.
        win->Open({{RewardType::Coin, 1234567},
                   {RewardType::Gem, 50},
                   {RewardType::Exp, 250},
                   {RewardType::Medal, 5},
                   {RewardType::BoosterCritical, 2},
                   {RewardType::GunKamePower, 1}});
        panel = win->panel();
        expected = {"STAGE CLEAR", "STAGE 1.8 - CRAZY",
                    "CRAZY",       "NEXT STAGE",
                    "STAGES",      "HOME",
                    "RETRY",       "Complete the stage within 240 seconds",
                    "1,234,567",   "WATCH AD: X2 REWARDS"};
    } else {
        HudLose* lose = HudLose::Create(hud->transform());
        lose->Open();
        panel = lose->panel();
        expected = {
            "MISSION FAILED", "STAGE 1.8 - CRAZY", "WEAPONS", "SOLDIER", "SKILLS", "RETRY", "STAGES", "HOME"};
    }
    Frames(120);  // the stars have landed
    shell.ui->Paint();
    const Rect window =
        panel->transform().Find("Window")->gameObject()->GetComponent<RectTransform>()->screenRect();
    const Rect screen{0.f, 0.f, c.screen.x, c.screen.y};
    // Half a pixel of slack on each side absorbs rounding: with a right edge at 480, a rect ending
    // at 480.5 still passes.
    auto inside = [](const Rect& outer, const Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
               r.x + r.width <= outer.x + outer.width + 0.5f &&
               r.y + r.height <= outer.y + outer.height + 0.5f;
    };
    EXPECT_TRUE(inside(screen, window))
        << window.x << "," << window.y << " " << window.width << "x" << window.height;
    // The reward cells are the shared reward widget, its stand-in captions small on purpose.
    std::vector<Rect> cells;
    // The lose screen has no reward cells, so the list stays empty there and the size limit below
    // applies to all its texts.
    if (c.isWin)
        for (int i = 0; i < HudWin::REWARD_CELL_COUNT; ++i)
            cells.push_back(
                HudWin::Current()->rewardCell(i)->gameObject()->GetComponent<RectTransform>()->screenRect());
    std::vector<std::string> texts;
    for (const PaintCommand* text : painter.OfKind(PaintCommand::Kind::Text)) {
        texts.push_back(text->text);
        // A text belongs to a cell by its top edge and its horizontal centre, not its full width.
        // One from x 90 to 160 has its centre at 125, so it counts as inside a cell from 100 to
        // 150 though it sticks out on both sides.
        const bool inCell = std::any_of(cells.begin(), cells.end(), [&](const Rect& cell) {
            return text->rect.y >= cell.y - 1.f && text->rect.y <= cell.y + cell.height + 1.f &&
                   text->rect.x + text->rect.width * 0.5f >= cell.x &&
                   text->rect.x + text->rect.width * 0.5f <= cell.x + cell.width;
        });
        if (!inCell) {
            EXPECT_GE(text->pixelSize, 10.f) << text->text;
        }
        // Cell captions are excused from the size limit only; they too must lie inside the window
        // and be uncut.
        EXPECT_TRUE(inside(window, text->rect)) << text->text << " " << text->rect.x << "," << text->rect.y;
        EXPECT_EQ(text->text.find("\xE2\x80\xA6"), std::string::npos) << "cut short: " << text->text;
    }
    // Whole strings are compared, so "CRAZY" needs a text of its own and is not satisfied by
    // "STAGE 1.8 - CRAZY".
    for (const std::string& want : expected)
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
    shell.ui->SetPainter(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultsLook,
                         ::testing::Values(LookCase{true, {1280.f, 720.f}}, LookCase{true, {480.f, 270.f}},
                                           LookCase{false, {1280.f, 720.f}}, LookCase{false, {480.f, 270.f}}),
                         [](const auto& info) {
                             // Outcome and width make each name unique, such as Win1280 and
                             // Lose480, using only the letters and digits a test name allows.
                             return std::string(info.param.isWin ? "Win" : "Lose") +
                                    std::to_string(static_cast<int>(info.param.screen.x));
                         });

}  // namespace
}  // namespace zivad::test
