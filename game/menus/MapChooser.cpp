/*
 * Shows the campaign maps one page at a time and ties them to the stage panel and the star reward
 * boxes. currentMapIndex_ is the state the parts share: Show, the arrows and ShowStageInformation
 * change it, then UpdateWorldMapInformation redraws what depends on it, the boxes last. Stage
 * clicks and box claims arrive as events. Map numbers in stage ids start at 1 while page, dot and
 * box indexes start at 0, so conversions between the two run through the code.
 */
#include "game/menus/MapChooser.h"

#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/MapUtils.h"
#include "game/profile/RewardUtils.h"
#include "game/profile/records/PlayerCampaignProgressData.h"

namespace zivad {

namespace {

constexpr Color DOT_ACTIVE = UiKit::TITLE;
constexpr Color DOT_INACTIVE{0.58f, 0.6f, 0.65f, 0.7f};
constexpr float BAR_HEIGHT = 88.f;
constexpr float BOX_GAP = 12.f;

}  // namespace

MapChooser* MapChooser::Create(Transform* parent, UiLayer layer, int sortOrder) {
    // The map object must exist first, because the stage panel is parented to its transform. The
    // panel takes the next sort order so that it lies over the map.
    MapChooser* self = UiKit::CreateModalPanel<MapChooser>("WorldMapCanvas", parent, layer, sortOrder);
    // Inside the world map's tree, so hiding the map hides the panel too.
    self->stageInfoController_ = StageInformation::Create(&self->transform(), layer, sortOrder + 1);
    return self;
}

// Gives nullptr while the map is hidden as well as when there is none, so a caller gets a map only
// when it is on show.
MapChooser* MapChooser::Current() {
    MapChooser* map = current_.Get();
    return map && map->isShown() ? map : nullptr;
}

void MapChooser::Build() {
    current_ = this;
    // The counts come from the enum name tables, so pages, dots and the star maximum follow the
    // enums without a separate number to maintain.
    totalMap_ = static_cast<int>(EnumNames<MapType>::table.size());
    totalDifficulty_ = static_cast<int>(EnumNames<Difficulty>::table.size());
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    Transform& c = transform();
    GetRectTransform(*UiKit::CreatePanel(c, "Background", UiKit::BACKGROUND)->gameObject()).Stretch();

    // Page i must hold map i + 1: mapOverview and the page dots are looked up by map number less
    // one.
    for (int i = 0; i < totalMap_; ++i) {
        MapOverview* page = MapOverview::Create(c, GetMapType(i));
        page->Load();
        mapOverviews_.push_back(page);
    }

    // The bar along the top: back, the map's name, its stars.
    UiPanel* bar = UiKit::CreatePanel(c, "TopBar", Color(0.f, 0.f, 0.f, 0.5f));
    RectTransform& barRect = GetRectTransform(*bar->gameObject());
    barRect.anchorMin = {0.f, 0.f};
    barRect.anchorMax = {1.f, 0.f};
    barRect.pivot = {0.5f, 0.f};
    barRect.sizeDelta = {0.f, BAR_HEIGHT};
    Transform& b = bar->gameObject()->transform();
    UiButton* back = UiKit::CreateButton(b, "BtnBack", "BACK", UiKit::NEUTRAL, 30.f);
    GetRectTransform(*back->gameObject()).Place({0.f, 0.5f}, {20.f, 0.f}, {170.f, 64.f});
    back->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Hide();
    });
    btnBack_ = back;
    UiLabel* name = UiKit::CreateLabel(b, "MapName", "", 46.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*name->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, {640.f, 64.f});
    mapName_ = name;
    GameObject* stars = CreateUiObject("Stars", &b);
    GetRectTransform(*stars).Place({1.f, 0.5f}, {-24.f, 0.f}, {250.f, 60.f});
    GameObject* starIcon = CreateUiObject("Icon", &stars->transform());
    GetRectTransform(*starIcon).Place({0.f, 0.5f}, {0.f, 0.f}, {54.f, 54.f});
    starIcon->AddComponent<StarShape>();
    UiLabel* current = UiKit::CreateLabel(stars->transform(), "Current", "0", 38.f, UiAlign::Right);
    GetRectTransform(*current->gameObject()).Place({0.f, 0.5f}, {58.f, 0.f}, {84.f, 54.f});
    currentStar_ = current;
    UiLabel* slash =
        UiKit::CreateLabel(stars->transform(), "Slash", "/", 38.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*slash->gameObject()).Place({0.f, 0.5f}, {142.f, 0.f}, {24.f, 54.f});
    UiLabel* max = UiKit::CreateLabel(stars->transform(), "Max", "0", 38.f, UiAlign::Left, UiKit::TEXT_DIM);
    GetRectTransform(*max->gameObject()).Place({0.f, 0.5f}, {166.f, 0.f}, {84.f, 54.f});
    maxStar_ = max;

    UiButton* previous = UiKit::CreateButton(c, "BtnPreviousMap", "<", UiKit::ACCENT, 54.f);
    GetRectTransform(*previous->gameObject()).Place({0.f, 0.5f}, {16.f, 0.f}, {76.f, 120.f});
    previous->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        PreviousMap();
    });
    btnPreviousMap_ = previous;
    UiButton* next = UiKit::CreateButton(c, "BtnNextMap", ">", UiKit::ACCENT, 54.f);
    GetRectTransform(*next->gameObject()).Place({1.f, 0.5f}, {-16.f, 0.f}, {76.f, 120.f});
    next->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        NextMap();
    });
    btnNextMap_ = next;

    for (int i = 0; i < totalMap_; ++i) {
        UiPanel* dot = UiKit::CreatePanel(c, "PageDot" + std::to_string(i), DOT_INACTIVE, 11.f);
        // Centres the row of dots, 36 apart, on the middle of the screen. With three maps the
        // offsets are -36, 0 and 36; with two, -18 and 18.
        const float x = (static_cast<float>(i) - static_cast<float>(totalMap_ - 1) * 0.5f) * 36.f;
        GetRectTransform(*dot->gameObject()).Place({0.5f, 1.f}, {x, -28.f}, {22.f, 22.f});
        pageDots_.push_back(dot);
    }

    GameObject* boxRow = CreateUiObject("Boxes", &c);
    // There is one gap fewer than there are boxes, so three boxes would need two gaps of 12.
    const float rowWidth = CampaignBoxReward::SIZE.x * BOX_COUNT + BOX_GAP * (BOX_COUNT - 1);
    GetRectTransform(*boxRow).Place({1.f, 1.f}, {-24.f, -10.f}, {rowWidth, CampaignBoxReward::SIZE.y});
    for (int i = 0; i < BOX_COUNT; ++i)
        boxes_[static_cast<size_t>(i)] = CampaignBoxReward::Create(
            boxRow->transform(), i, {static_cast<float>(i) * (CampaignBoxReward::SIZE.x + BOX_GAP), 0.f});

    canvas->SetDefaultFocus(back);
    // The cancel key takes the same way out as the back button, so the stage panel is closed in
    // both cases.
    canvas->onCancel.Connect(this, [this] { Hide(); });
    // Registered once for the life of the map, not on each Show. A click event that comes while
    // the map is hidden is turned down by ShowStageInformation.
    RegisterListener<std::string>(
        this, EventID::ClickStageOnWorldMap,
        [this](Component*, const std::string& stageId) { ShowStageInformation(stageId); });
    RegisterListener<int>(this, EventID::ClaimCampaignBox,
                          [this](Component*, const int& index) { OnClaimBoxReward(index); });
}

// Chooses the page, activates the map, reloads the pages and redraws, in that order. The stage
// panel comes last because ShowStageInformation refuses to work while the map is not shown.
void MapChooser::Show() {
    std::string panelStage;
    if (navigation == WorldMapNavigation::NextStageFromGame) {
        const StageData next = MapUtils::GetNextStage(GameData::currentStage);
        const auto parsed = MapUtils::ParseStageId(next.id);
        // A next stage that does not parse or lies beyond the last map leaves panelStage empty,
        // and the choice below takes over. For a stage on map 2 the index becomes 1.
        if (parsed && parsed->map <= totalMap_) {
            currentMapIndex_ = parsed->map - 1;
            panelStage = next.id;
        }
    }
    if (panelStage.empty()) {
        const auto reached = MapUtils::ParseStageId(MapUtils::GetCurrentProgressStageId());
        // Opens on the map the player has reached, or on the first map if that stage id cannot be
        // used.
        currentMapIndex_ = reached && reached->map <= totalMap_ ? reached->map - 1 : 0;
    }
    // The request counts for one opening; the next plain Show goes by progress again.
    navigation = WorldMapNavigation::None;
    gameObject()->SetActive(true);
    // The records may have moved since the pages were built (a reset, a
    // developer profile): read them again.
    for (const auto& page : mapOverviews_)
        if (page) page->Load();
    UpdateWorldMapInformation();
    // The stage passes the usual checks here too, so a next stage that is still locked leaves the
    // map open without the panel.
    if (!panelStage.empty()) ShowStageInformation(panelStage);
}

void MapChooser::Hide() {
    // As a child the panel would vanish with the map anyway, but closing it first keeps it from
    // coming back when the map is shown again.
    if (StageInformation* panel = stageInfoController()) panel->Close();
    gameObject()->SetActive(false);
}

void MapChooser::NextMap() {
    // Paging stops at the last map and does not wrap round. The check matters even though the
    // arrow is hidden there, since the method can be called directly.
    if (currentMapIndex_ >= totalMap_ - 1) return;
    ++currentMapIndex_;
    UpdateWorldMapInformation();
}

void MapChooser::PreviousMap() {
    if (currentMapIndex_ <= 0) return;
    --currentMapIndex_;
    UpdateWorldMapInformation();
}

// Returns false and changes nothing if the id is empty or invalid, the map is hidden, the stage
// has no button or it is still locked. Otherwise it turns to the stage's page if needed and opens
// the panel.
bool MapChooser::ShowStageInformation(const std::string& stageId) {
    if (stageId.empty() || !isShown()) return false;
    const auto parsed = MapUtils::ParseStageId(stageId);
    if (!parsed || parsed->map > totalMap_) return false;
    MapOverview* page = mapOverview(parsed->map - 1);
    StageButton* button = page ? page->FindStage(stageId) : nullptr;
    if (!button || !StageButton::IsUnlocked(stageId, MapUtils::GetCurrentProgressStageId())) return false;
    // The page is turned before the panel opens, so the map behind it is the one the stage belongs
    // to. The redraw is skipped when that page is already up.
    if (currentMapIndex_ != parsed->map - 1) {
        currentMapIndex_ = parsed->map - 1;
        UpdateWorldMapInformation();
    }
    stageInfoController_->Open(stageId);
    return true;
}

// The enum values start at 1: index 0 gives the map type with value 1.
MapType MapChooser::GetMapType(int mapIndex) {
    return static_cast<MapType>(mapIndex + 1);
}

// Brings the whole screen in line with currentMapIndex_, so it has to run after each change of the
// index. It reads the pages, dots, labels and arrows made in Build and needs them to exist.
void MapChooser::UpdateWorldMapInformation() {
    for (int i = 0; i < static_cast<int>(mapOverviews_.size()); ++i) {
        const bool shown = i == currentMapIndex_;
        if (MapOverview* page = mapOverview(i)) page->Active(shown);
        pageDots_[static_cast<size_t>(i)]->color = shown ? DOT_ACTIVE : DOT_INACTIVE;
    }
    const int map = currentMapIndex_ + 1;
    mapName_->SetText(MapUtils::GetMapName(map));
    // A stage can earn one star per difficulty. With three difficulties, a map of eight stages
    // would show a maximum of 24.
    maxStar_->SetText(std::to_string(totalDifficulty_ * MapUtils::GetNumberOfStage(map)));
    currentStar_->SetText(std::to_string(MapUtils::GetNumberOfStarOfMap(map)));
    // An arrow is hidden when there is no page on its side; with a single map both are.
    btnNextMap_->gameObject()->SetActive(currentMapIndex_ < totalMap_ - 1);
    btnPreviousMap_->gameObject()->SetActive(currentMapIndex_ > 0);

    // Keyboard and gamepad start on the stage to play next when this page has it.
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    // The back button is the fallback, because the stage to play next may be on another page.
    UiWidget* focus = btnBack_.Get();
    if (MapOverview* page = mapOverview(currentMapIndex_))
        if (StageButton* next = page->FindStage(MapUtils::GetCurrentProgressStageId())) focus = next->icon();
    canvas->SetDefaultFocus(focus);

    // Gives a map its box record the first time its page is shown, before LoadBoxes looks for it.
    // A failed save is logged and the page still comes up.
    if (auto& records = GameData::playerCampaignRewardProgress;
        records && !records->Contains(GetMapType(currentMapIndex_)))
        if (Status saved = records->AddNewProgress(GetMapType(currentMapIndex_)); !saved)
            DebugCustom::LogError("world map: box record not saved: " + saved.error());
    LoadBoxes();
}

// Hands each box the map's star count and the opened flags. Without a record the flags are an
// empty list, so a box must cope with having no entry of its own.
void MapChooser::LoadBoxes() {
    const MapType map = GetMapType(currentMapIndex_);
    std::vector<bool> progress;
    if (GameData::playerCampaignRewardProgress)
        if (const std::vector<bool>* flags = GameData::playerCampaignRewardProgress->Find(map))
            progress = *flags;
    const int stars = MapUtils::GetNumberOfStarOfMap(static_cast<int>(map));
    for (const auto& box : boxes_) box->LoadState(stars, progress);
}

// Opens the box with this index, counted from 0, on the map now showing. The tests run before
// anything is granted: index in range, records present, box not opened yet, enough stars, and a
// reward list to give.
void MapChooser::OnClaimBoxReward(int index) {
    if (index < 0 || index >= BOX_COUNT || !GameData::playerCampaignRewardProgress) return;
    const MapType map = GetMapType(currentMapIndex_);
    _PlayerCampaignRewardProgressData& records = *GameData::playerCampaignRewardProgress;
    // The result can be ignored because the Find below notices a record that is still absent and
    // ends the claim.
    if (!records.Contains(map)) (void)records.AddNewProgress(map);
    const std::vector<bool>* opened = records.Find(map);
    // Once only: a second press of the same box (a double tap) grants nothing.
    if (!opened || static_cast<size_t>(index) >= opened->size() || (*opened)[static_cast<size_t>(index)])
        return;
    // Thresholds rise by STARS_PER_BOX: the box with index 0 needs that many stars, index 1 twice
    // as many, index 2 three times.
    if (MapUtils::GetNumberOfStarOfMap(static_cast<int>(map)) <
        CampaignBoxReward::STARS_PER_BOX * (index + 1))
        return;
    const std::vector<RewardData>* table = GameData::staticCampaignBoxRewardData
                                               ? GameData::staticCampaignBoxRewardData->GetRewards(map, index)
                                               : nullptr;
    // Leaves before ClaimReward, so a box without a reward list is not marked as opened.
    if (!table) {
        DebugCustom::LogError("world map: no rewards for box " + std::to_string(index + 1) + " of map " +
                              std::to_string(static_cast<int>(map)));
        return;
    }
    // A copy: granting rewrites owned guns as gems, and the table must keep
    // saying what the box holds.
    Result<std::vector<RewardData>> granted = RewardUtils::Receive(*table);
    if (!granted) DebugCustom::LogError("world map: box rewards not all saved: " + granted.error());
    // Shows what was really granted, which can differ from the table, and falls back on the
    // table's list if granting reported an error.
    Popup::Instance().ShowReward(granted ? *granted : *table);
    SoundManager::Instance().PlaySfx(SFX_GET_REWARD);
    if (Status saved = records.ClaimReward(map, index); !saved)
        DebugCustom::LogError("world map: opened box not saved: " + saved.error());
    // Must follow ClaimReward, so that the boxes are drawn from the updated flags.
    LoadBoxes();
    FirebaseAnalyticsHelper::LogEvent(EVENT_CLAIM_BOX, {"Map " + std::to_string(static_cast<int>(map)) +
                                                        " - Box " + std::to_string(index + 1)});
}

// An index outside the pages gives nullptr instead of reading past the vector, so callers must
// test the result.
MapOverview* MapChooser::mapOverview(int mapIndex) const {
    if (mapIndex < 0 || mapIndex >= static_cast<int>(mapOverviews_.size())) return nullptr;
    return mapOverviews_[static_cast<size_t>(mapIndex)].Get();
}

// Searches the pages in map order, hidden ones included, and returns the first match or nullptr.
StageButton* MapChooser::FindStageButton(const std::string& stageId) const {
    for (const auto& page : mapOverviews_)
        if (StageButton* button = page ? page->FindStage(stageId) : nullptr) return button;
    return nullptr;
}

CampaignBoxReward* MapChooser::box(int index) const {
    return index >= 0 && index < BOX_COUNT ? boxes_[static_cast<size_t>(index)].Get() : nullptr;
}

// The dot's colour is itself the state, so the active and inactive colours must differ.
// UpdateWorldMapInformation sets them.
bool MapChooser::isPageDotActive(int mapIndex) const {
    if (mapIndex < 0 || mapIndex >= static_cast<int>(pageDots_.size())) return false;
    return pageDots_[static_cast<size_t>(mapIndex)]->color == DOT_ACTIVE;
}

}  // namespace zivad
