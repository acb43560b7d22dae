/*
 * Assembles one world-map page from the stage table. Create gathers the ids that belong to the
 * map, gets one board point per id from StagePositions, and hands the same points to the dotted
 * trail and to the stage buttons, so the two line up. The table is read once, during Create, so it
 * has to be loaded by then; without it the page has no buttons. Load and Active later refresh and
 * show what was built.
 */
#include "game/menus/worldmap/MapOverview.h"

#include <cmath>

#include "game/core/GameData.h"
#include "game/data/StaticCampaignStageData.h"

namespace zivad {

namespace {

// The trail of each page, clear of the top bar, the arrows and the boxes.
std::vector<Vec2> Trail(MapType map) {
    switch (map) {
        case MapType::Map_1_Desert:
            return {{160, 540}, {300, 440}, {450, 520},  {600, 410},
                    {745, 490}, {880, 365}, {1005, 455}, {1110, 300}};
        case MapType::Map_2_Lab:
            return {{165, 330}, {290, 470}, {440, 370}, {580, 510},
                    {720, 395}, {860, 505}, {990, 360}, {1110, 480}};
        case MapType::Map_3_Jungle:
            return {{160, 450}, {295, 545}, {430, 430}, {560, 320},
                    {700, 440}, {845, 540}, {985, 430}, {1110, 315}};
    }
    return {};
}

float Distance(Vec2 a, Vec2 b) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

}  // namespace

std::vector<Vec2> MapOverview::StagePositions(MapType map, size_t count) {
    const std::vector<Vec2> trail = Trail(map);
    // Each of the three trails has eight corners, so eight stages sit exactly on them. The size
    // test also protects the walk below, which needs at least one segment.
    if (count == trail.size() || trail.size() < 2)
        return std::vector<Vec2>(trail.begin(), trail.begin() + std::min(count, trail.size()));
    std::vector<Vec2> points;
    if (count == 0) return points;
    float total = 0.f;
    for (size_t i = 0; i + 1 < trail.size(); ++i) total += Distance(trail[i], trail[i + 1]);
    for (size_t k = 0; k < count; ++k) {
        // Stage k gets its share of the whole length: of five stages, k = 2 sits halfway. A single
        // stage goes to the start, which also avoids dividing by zero.
        float along = count == 1 ? 0.f : total * static_cast<float>(k) / static_cast<float>(count - 1);
        size_t i = 0;
        // Uses up whole segments until the remainder falls inside segment i. On the desert trail,
        // 200 units minus the first segment's 172 leaves 28 on the second, which is 170 long,
        // giving roughly (325, 453). The bound on i stops at the last segment, so trail[i + 1]
        // stays valid even if rounding leaves a little too much.
        while (i + 2 < trail.size() && along > Distance(trail[i], trail[i + 1])) {
            along -= Distance(trail[i], trail[i + 1]);
            ++i;
        }
        const float length = Distance(trail[i], trail[i + 1]);
        // The cap keeps a rounding excess from pushing the final stage past the last corner.
        const float t = length > 0.f ? std::min(1.f, along / length) : 0.f;
        points.push_back(
            {trail[i].x + (trail[i + 1].x - trail[i].x) * t, trail[i].y + (trail[i + 1].y - trail[i].y) * t});
    }
    return points;
}

MapOverview* MapOverview::Create(Transform& parent, MapType map) {
    GameObject* object = CreateUiObject("Map" + std::to_string(static_cast<int>(map)), &parent);
    GetRectTransform(*object).Stretch();
    auto* self = object->AddComponent<MapOverview>();
    self->map_ = map;

    GameObject* scenery = CreateUiObject("Scenery", &object->transform());
    GetRectTransform(*scenery).Stretch();
    scenery->AddComponent<MapPicture>()->map = map;

    GameObject* board = CreateUiObject("Board", &object->transform());
    GetRectTransform(*board).Place({0.5f, 0.5f}, {0.f, 0.f}, BOARD_SIZE);

    std::vector<std::string> ids;
    if (GameData::staticCampaignStageData)
        for (const StaticCampaignStageData& stage : GameData::staticCampaignStageData->stages)
            if (stage.map == map) ids.push_back(stage.stageNameId);
    const std::vector<Vec2> positions = StagePositions(map, ids.size());

    auto* trail = CreateUiObject("Trail", &board->transform())->AddComponent<TrailShape>();
    GetRectTransform(*trail->gameObject()).Stretch();
    // TrailShape takes fractions of its own rectangle, so board units are divided out: x = 640
    // becomes 0.5.
    for (const Vec2& p : positions) trail->points.push_back({p.x / BOARD_SIZE.x, p.y / BOARD_SIZE.y});

    for (size_t i = 0; i < ids.size(); ++i)
        self->stageButtons_.push_back(StageButton::Create(board->transform(), ids[i], positions[i], map));
    object->SetActive(false);
    return self;
}

void MapOverview::Load() {
    for (const auto& button : stageButtons_)
        if (StageButton* b = button.Get()) b->Load();
}

void MapOverview::Active(bool isActive) {
    gameObject()->SetActive(isActive);
}

StageButton* MapOverview::FindStage(const std::string& stageId) const {
    for (const auto& button : stageButtons_)
        if (button.Get() && button->stageNameId() == stageId) return button.Get();
    return nullptr;
}

}  // namespace zivad
