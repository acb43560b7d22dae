/*
 * Builds the menu's top strip and keeps its amounts and rank block current. Awake makes the
 * widgets, subscribes to the currency and experience events, then does a first read. After that,
 * an event or a newly set source leads to a full re-read, through Refresh for the amounts and
 * UpdatePlayerInfo for the rank. The lists of kinds, sources, shown values and labels share one
 * index, the numeric value of Currency, so their orders must agree.
 */
#include "game/menus/CurrencyHeader.h"

#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/UiKit.h"
#include "game/core/popup/RewardElement.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticRankData.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/progression/RankDisplay.h"

namespace zivad {

namespace {

constexpr Vec2 CHIP_SIZE{230.f, 46.f};
constexpr float CHIP_GAP = 18.f;
constexpr float ICON_SIZE = 38.f;

// The rank icon starts at x 14 and is 52 wide, so it ends at 66; the text and bar start at 76,
// which leaves a gap of 10.
constexpr float RANK_ICON_SIZE = 52.f;
constexpr float RANK_TEXT_X = 76.f;
constexpr float RANK_BAR_HEIGHT = 12.f;
constexpr Color RANK_BAR_BACK{0.2f, 0.23f, 0.3f, 1.f};
constexpr Color RANK_BAR_FILL{0.42f, 0.85f, 0.4f, 1.f};
constexpr std::array<EventID, 2> RANK_EVENTS{EventID::ReceiveExp, EventID::LevelUp};

// Position i must be the reward type of Currency value i: Build stores the label of chip i in
// labels_[i] and Refresh writes source i there. Reordering this list alone would put an amount
// beside the wrong icon.
constexpr std::array<RewardType, CurrencyHeader::CURRENCY_COUNT> KINDS{RewardType::Coin, RewardType::Gem,
                                                                       RewardType::Medal};
constexpr std::array<EventID, 6> CURRENCY_EVENTS{EventID::ReceiveCoin,  EventID::ReceiveGem,
                                                 EventID::ReceiveMedal, EventID::ConsumeCoin,
                                                 EventID::ConsumeGem,   EventID::ConsumeMedal};

}  // namespace

CurrencyHeader* CurrencyHeader::Create(Transform& parent) {
    GameObject* strip = CreateUiObject("CurrencyHeader", &parent);
    // Along the top edge, full width.
    RectTransform& rect = GetRectTransform(*strip);
    // The anchors span the parent's width, so a sizeDelta.x of 0 means exactly that width, at any
    // canvas size. Vertically they coincide, so HEIGHT is the real height.
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 0.f};
    rect.pivot = {0.5f, 0.f};
    rect.sizeDelta = {0.f, HEIGHT};
    strip->transform().SetLocalPosition({0.f, 0.f});
    return strip->AddComponent<CurrencyHeader>();
}

// Build comes first because both reads write into its widgets. The closing reads also cover
// sources that were set before the widgets existed.
void CurrencyHeader::Awake() {
    Build();
    // The payload is the amount moved; the sources already hold the result.
    for (EventID id : CURRENCY_EVENTS)
        RegisterListener(this, id, [this](Component*, const EventParam&) { Refresh(); });
    // Experience moves the bar and a new level changes the texts and icon too, so both events
    // re-read the whole block instead of telling the cases apart.
    for (EventID id : RANK_EVENTS)
        RegisterListener(this, id, [this](Component*, const EventParam&) { UpdatePlayerInfo(); });
    Refresh();
    UpdatePlayerInfo();
}

void CurrencyHeader::Build() {
    Transform& strip = transform();
    UiPanel* band = UiKit::CreatePanel(strip, "Band", Color(0.04f, 0.05f, 0.07f, 0.85f));
    GetRectTransform(*band->gameObject()).Stretch();
    band->raycastTarget = false;
    // The chips sit right-aligned, coin first.
    for (int i = 0; i < CURRENCY_COUNT; ++i) {
        const RewardType kind = KINDS[static_cast<size_t>(i)];
        const std::string name(RewardElement::ShortName(kind));
        UiPanel* chip = UiKit::CreatePanel(strip, "Chip" + name, UiKit::PANEL, CHIP_SIZE.y / 2.f);
        chip->raycastTarget = false;
        // Offsets run left from the right edge in steps of 230 + 18 = 248. With three chips, coin
        // lands at -24 - 2 * 248 = -520, gem at -272 and medal at -24.
        const float x = -24.f - static_cast<float>(CURRENCY_COUNT - 1 - i) * (CHIP_SIZE.x + CHIP_GAP);
        GetRectTransform(*chip->gameObject()).Place({1.f, 0.5f}, {x, 0.f}, CHIP_SIZE);
        Transform& c = chip->gameObject()->transform();

        UiPanel* icon = UiKit::CreatePanel(c, "Icon", RewardElement::IconColor(kind), ICON_SIZE / 2.f);
        icon->raycastTarget = false;
        GetRectTransform(*icon->gameObject()).Place({0.f, 0.5f}, {4.f, 0.f}, {ICON_SIZE, ICON_SIZE});
        UiLabel* letter =
            UiKit::CreateLabel(icon->gameObject()->transform(), "Letter", name.substr(0, 1), 22.f);
        GetRectTransform(*letter->gameObject()).Stretch();

        UiLabel* value = UiKit::CreateLabel(c, "Value", "0", 26.f, UiAlign::Right);
        value->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
        // The left inset of 38 + 14 = 52 clears the icon, which ends at 4 + 38 = 42. A long amount
        // is cut with an ellipsis instead of running over it.
        GetRectTransform(*value->gameObject()).Stretch(ICON_SIZE + 14.f, 4.f, 18.f, 4.f);
        labels_[static_cast<size_t>(i)] = value;
    }
    BuildRank();
}

void CurrencyHeader::BuildRank() {
    // One parent object holds the whole rank display, so UpdatePlayerInfo can show or hide it with
    // a single SetActive.
    GameObject* block = CreateUiObject("Rank", &transform());
    GetRectTransform(*block).Stretch();
    Transform& b = block->transform();

    UiImage* icon = CreateUiObject("Icon", &b)->AddComponent<UiImage>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    GetRectTransform(*icon->gameObject()).Place({0.f, 0.5f}, {14.f, 0.f}, {RANK_ICON_SIZE, RANK_ICON_SIZE});

    UiLabel* level = UiKit::CreateLabel(b, "Level", "", 20.f, UiAlign::Left);
    level->horizontalOverflow = UiHorizontalOverflow::Overflow;
    GetRectTransform(*level->gameObject()).Place({0.f, 0.f}, {RANK_TEXT_X, 6.f}, {170.f, 26.f});
    UiLabel* name = UiKit::CreateLabel(b, "Name", "", 18.f, UiAlign::Left, UiKit::TITLE);
    name->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*name->gameObject()).Place({0.f, 0.f}, {RANK_TEXT_X + 176.f, 7.f}, {260.f, 26.f});

    UiPanel* bar = UiKit::CreatePanel(b, "Bar", RANK_BAR_BACK, RANK_BAR_HEIGHT / 2.f);
    bar->raycastTarget = false;
    GetRectTransform(*bar->gameObject())
        .Place({0.f, 0.f}, {RANK_TEXT_X, 38.f}, {RANK_BAR_WIDTH, RANK_BAR_HEIGHT});
    UiPanel* fill =
        UiKit::CreatePanel(bar->gameObject()->transform(), "Fill", RANK_BAR_FILL, RANK_BAR_HEIGHT / 2.f);
    fill->raycastTarget = false;
    // Anchored to the bar's left edge with no width yet. UpdatePlayerInfo changes just
    // sizeDelta.x, so the fill grows to the right.
    GetRectTransform(*fill->gameObject()).Place({0.f, 0.5f}, {0.f, 0.f}, {0.f, RANK_BAR_HEIGHT});

    rankBlock_ = block;
    rankIcon_ = icon;
    rankLevel_ = level;
    rankName_ = name;
    rankBarFill_ = fill;
}

void CurrencyHeader::SetRankSource(RankSource source) {
    rankSource_ = std::move(source);
    UpdatePlayerInfo();
}

// Needs both a profile and the rank table. If either is absent the block is hidden and its old
// contents stay as they were, to be rewritten by the next call that finds both.
void CurrencyHeader::UpdatePlayerInfo() {
    GameObject* block = rankBlock_.Get();
    if (!block) return;
    // The source is asked again on each call and the pointer is not kept, so a profile that has
    // been replaced is picked up here.
    const _PlayerProfile* profile = rankSource_ ? rankSource_() : nullptr;
    const _StaticRankData* ranks = GameData::staticRankData.get();
    block->SetActive(profile && ranks);
    if (!profile || !ranks) return;

    if (UiLabel* level = rankLevel_.Get()) level->SetText(RankDisplay::LevelText(profile->level));
    if (UiLabel* name = rankName_.Get()) name->SetText(ranks->GetRankName(profile->level));
    if (UiImage* icon = rankIcon_.Get()) {
        // A rank without its picture shows none rather than a blank quad.
        const bool hasPicture = GameResourcesUtils::GetRankImage(profile->level).ok();
        icon->picture = hasPicture ? RankDisplay::IconPath(profile->level) : std::string();
        icon->SetEnabled(hasPicture);
    }
    if (UiPanel* fill = rankBarFill_.Get()) {
        const float width = RankDisplay::BarWidth(*profile, *ranks);
        // BarWidth is measured against BAR_MAX_WIDTH, so it is rescaled to this bar: half of
        // BAR_MAX_WIDTH becomes 110 of the 220 units.
        GetRectTransform(*fill->gameObject()).sizeDelta.x =
            width * RANK_BAR_WIDTH / RankDisplay::BAR_MAX_WIDTH;
    }
}

void CurrencyHeader::SetSource(Currency currency, Source source) {
    sources_[Index(currency)] = std::move(source);
    Refresh();
}

void CurrencyHeader::Refresh() {
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& source = sources_[i];
        // An empty std::function tests false and must not be called, hence the 0. The value is
        // stored even if the label is gone, so shown() still answers.
        shown_[i] = source ? source() : 0;
        if (UiLabel* value = labels_[i].Get()) value->SetNumber(shown_[i]);
    }
}

}  // namespace zivad
