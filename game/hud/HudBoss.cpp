/*
 * Builds three boss displays in code, all hidden at first: a blinking warning band, a health bar
 * and a modal information panel. Create runs Build before returning, so later calls find their
 * widgets, but Init must also be called for ShowInfoBossMegatron to open the panel. Its button
 * leads to StartFightingBoss, which closes the panel and posts ShowInfoBossDone. UpdateHP brings
 * the bar up and HideUI takes it down, while the band stays up until ShowWarning is called with
 * false.
 */
#include "game/hud/HudBoss.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/hud/HudWidgets.h"

namespace zivad {

namespace W = HudWidgets;

namespace {

constexpr int BOSS_IDS[] = {StaticValue::ID_BOSS_MEGATRON,     StaticValue::ID_BOSS_MEGATANK,
                            StaticValue::ID_BOSS_VENOM,        StaticValue::ID_BOSS_SUBMARINE,
                            StaticValue::ID_BOSS_PROFESSOR,    StaticValue::ID_BOSS_MONKEY,
                            StaticValue::ID_BOSS_MONKEY_MINION};

bool PictureExists(const std::string& path) {
    std::error_code ec;
    // The error code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::exists(Resources::AssetPath("Resources/" + path + ".png"), ec);
}

}  // namespace

HudBoss* HudBoss::Create(Transform& hud, Transform* screens) {
    auto* boss = GameObject::Create("HudBoss", &hud)->AddComponent<HudBoss>();
    GetRectTransform(*boss->gameObject()).Stretch();
    boss->Build(hud, screens);
    return boss;
}

void HudBoss::Build(Transform&, Transform* screens) {
    Transform& root = transform();
    for (int id : BOSS_IDS) {
        const std::string path = StaticValue::PATH_IMAGE_ENEMY_ICON + std::to_string(id);
        // Only ids with a picture on disk get an entry; SetIconBoss relies on a missing entry to
        // fall back to the skull.
        if (PictureExists(path)) icons[id] = path;
    }

    // The banner: a red band with its caption, blinking while it is up.
    // Across the whole width, whatever the screen's shape.
    auto across = [](GameObject& object, float y, float pivotY, float height) {
        RectTransform& rect = GetRectTransform(object);
        rect.anchorMin = {0.f, y};
        rect.anchorMax = {1.f, y};
        rect.pivot = {0.5f, pivotY};
        // With the anchors at 0 and 1, a width delta of 0 means exactly the parent's width.
        rect.sizeDelta = {0.f, height};
        rect.SetAnchoredPosition({0.f, 0.f});
        return &rect;
    };
    UiPanel* band = UiKit::CreatePanel(root, "Warning", Color(0.7f, 0.04f, 0.03f, 0.55f));
    across(*band->gameObject(), 0.f, 0.f, 64.f)->SetAnchoredPosition({0.f, 150.f});
    band->raycastTarget = false;
    // The value serves as both anchor and pivot, so each 5-unit strip lies against its own edge,
    // inside the band.
    for (float y : {0.f, 1.f}) {
        UiPanel* edge = UiKit::CreatePanel(band->transform(), "Edge", Color(1.f, 0.82f, 0.1f, 0.9f));
        across(*edge->gameObject(), y, y, 5.f);
        edge->raycastTarget = false;
    }
    UiLabel* caption = W::CreateHudLabel(band->transform(), "Caption", WARNING_TEXT, 40.f, UiAlign::Center,
                                         Color(1.f, 0.9f, 0.3f, 1.f));
    GetRectTransform(*caption->gameObject()).Stretch();
    band->gameObject()->SetActive(false);
    warning_ = band->gameObject();

    // The bar: a badge with the boss's icon, then the red bar, under the timer.
    GameObject* bar = CreateUiObject("Boss Bar", &root);
    W::Place(*bar, {0.5f, 0.f}, {80.f, 78.f}, {480.f, 56.f});
    UiPanel* back = UiKit::CreatePanel(bar->transform(), "Back", W::BACKING, 14.f);
    back->raycastTarget = false;
    GetRectTransform(*back->gameObject()).Stretch();
    UiPanel* badge = UiKit::CreatePanel(bar->transform(), "Badge", Color(0.5f, 0.06f, 0.06f, 1.f), 28.f);
    W::Place(badge, {0.f, 0.5f}, {-34.f, 0.f}, {64.f, 64.f});
    badge->raycastTarget = false;
    // The skull and the icon share the badge, and SetIconBoss shows one or the other. It finds the
    // skull by this name, so the two must stay in step.
    UiLabel* skull = W::CreateHudLabel(badge->transform(), "Skull", "\u2620", 40.f);
    GetRectTransform(*skull->gameObject()).Stretch();
    UiImage* icon = W::CreateImage(badge->transform(), "Icon", Color::White());
    icon->preserveAspect = true;
    GetRectTransform(*icon->gameObject()).Stretch(4.f, 4.f, 4.f, 4.f);
    icon->gameObject()->SetActive(false);
    iconBoss_ = icon;
    UiLabel* name = W::CreateHudLabel(bar->transform(), "Title", "BOSS", 22.f, UiAlign::Left,
                                      Color(1.f, 0.8f, 0.3f, 1.f));
    W::Place(name, {0.f, 0.f}, {44.f, 4.f}, {200.f, 24.f});
    UiImage* fill = W::CreateBar(bar->transform(), "Hp", W::BOSS_BAR, 8.f);
    // The fill's parent is placed, not the fill itself, whose amount UpdateHP changes.
    W::Place(*fill->transform().parent()->gameObject(), {0.f, 1.f}, {40.f, -8.f}, {428.f, 22.f});
    hpBoss_ = fill;
    bar->SetActive(false);
    bar_ = bar;

    // The information panel, modal over the HUD.
    Canvas* canvas = UiKit::CreateCanvas("Boss Info", screens, UiLayer::Menus, 5, true);
    UiKit::ModalWindow window =
        UiKit::CreateModalWindow(canvas->transform(), {620.f, 380.f}, "MEGATRON", 44.f, 28.f);
    UiLabel* text = UiKit::CreateLabel(*window.window, "Text",
                                       "A walking fortress guards the road ahead.\nStay off the ground "
                                       "when its cannon sweeps, and keep firing.",
                                       26.f, UiAlign::Center);
    W::Place(text, {0.5f, 0.5f}, {0.f, -10.f}, {560.f, 160.f});
    UiButton* fight = UiKit::CreateButton(*window.window, "BtnFight", "FIGHT", UiKit::DECLINE, 32.f);
    W::Place(fight, {0.5f, 1.f}, {0.f, -30.f}, {260.f, 76.f});
    fight->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        StartFightingBoss();
    });
    canvas->SetDefaultFocus(fight);
    canvas->gameObject()->SetActive(false);
    // The panel hangs under the screens transform rather than this object, so it is reached
    // through a reference that is tested before each use.
    info_ = canvas->gameObject();
    fight_ = fight;
}

void HudBoss::Init() {
    RegisterListener(this, EventID::ShowInfoBossMegatron, [this](Component*, const EventParam&) {
        if (GameObject* info = info_.Get()) info->SetActive(true);
    });
}

void HudBoss::StartFightingBoss() {
    GameObject* info = info_.Get();
    // A call while the panel is closed does nothing, so ShowInfoBossDone is posted once per
    // opening, even on a repeated click.
    if (!info || !info->activeSelf()) return;
    info->SetActive(false);
    PostEvent(this, EventID::ShowInfoBossDone);
}

void HudBoss::WarningBoss() {
    ShowWarning(true);
    SoundManager::Instance().PlaySfx(SFX_WARNING);
}

void HudBoss::ShowWarning(bool isShow) {
    // Restarting the time makes each showing begin at the bright end of the blink.
    warningTime_ = 0.f;
    if (GameObject* band = warning_.Get()) band->SetActive(isShow);
}

void HudBoss::UpdateHP(float percent) {
    // A NaN, such as 0 health divided by 0 maximum, is drawn as an empty bar.
    if (UiImage* fill = hpBoss_.Get()) fill->SetFillAmount(std::isnan(percent) ? 0.f : percent);
    if (GameObject* bar = bar_.Get()) bar->SetActive(true);
}

// Picks the badge's picture for this boss. An id without one clears the picture, hides the icon
// and shows the skull; a later known id reverses that.
void HudBoss::SetIconBoss(int bossId) {
    UiImage* icon = iconBoss_.Get();
    if (!icon) return;
    auto found = icons.find(bossId);
    icon->picture = found == icons.end() ? std::string() : found->second;
    icon->gameObject()->SetActive(found != icons.end());
    if (Transform* skull = icon->transform().parent()->Find("Skull"))
        skull->gameObject()->SetActive(found == icons.end());
}

void HudBoss::HideUI() {
    if (GameObject* bar = bar_.Get()) bar->SetActive(false);
}

void HudBoss::Update() {
    GameObject* band = warning_.Get();
    if (!band || !band->activeSelf()) return;
    // Real time: the banner blinks the same in a slowed stage.
    warningTime_ += Time::unscaledDeltaTime();
    // The cosine is mapped to 0 to 1, so the alpha below swings between 0.45 and 1 and the band
    // never vanishes. At time 0 the wave is 1; half a blink later it is 0. If the band has no
    // group yet, this frame only adds one and the fading starts with the next.
    const float wave = 0.5f + 0.5f * std::cos(warningTime_ * WARNING_BLINK_RATE * 2.f * 3.14159265f);
    if (auto* group = band->GetComponent<CanvasGroup>())
        group->alpha = 0.45f + 0.55f * wave;
    else
        band->AddComponent<CanvasGroup>();
}

}  // namespace zivad
