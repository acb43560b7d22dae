/*
 * Runs the booster selection screen in a scene of its own, without the rest of the game around it.
 * Awake loads the records, builds a plain backdrop and creates the screen; Start opens it. When
 * SelectBoosterDone arrives, the chosen list is shown as text, and a button opens the screen
 * again.
 */
#include "game/progression/BoostersPreview.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerBoosterData.h"

namespace zivad {

void RegisterBoostersPreview(Engine& engine) {
    // The component is created when the scene is built, not at registration.
    engine.scenes().Register(BOOSTERS_PREVIEW_SCENE, [](Scene&) {
        GameObject::Create("BoostersPreview")->AddComponent<BoostersPreview>();
    });
}

void BoostersPreview::Awake() {
    const Status loaded = PlayerRecordsLoader::LoadForSceneStartedAlone();
    // Asking for the instances here makes both exist before the screen is created.
    SoundManager::Instance();
    Popup::Instance();
    // A stage already picked is kept; the default only fills an empty id.
    if (GameData::currentStage.id.empty()) GameData::currentStage = {"1.1", Difficulty::Normal};

    Canvas* stage = UiKit::CreateCanvas("PreviewStage", &transform(), UiLayer::Hud);
    Transform& s = stage->transform();
    GetRectTransform(*UiKit::CreatePanel(s, "Background", Color(0.16f, 0.2f, 0.26f, 1.f))->gameObject())
        .Stretch();
    // Holds the loading error, if there is one, until ShowResult replaces it.
    UiLabel* result =
        UiKit::CreateLabel(s, "Result", loaded ? "" : loaded.error(), 28.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*result->gameObject()).Place({0.5f, 0.5f}, {0.f, -40.f}, {1100.f, 120.f});
    result_ = result;
    UiButton* reopen = UiKit::CreateButton(s, "BtnBoosters", "BOOSTERS", UiKit::ACCENT, 30.f);
    GetRectTransform(*reopen->gameObject()).Place({0.5f, 0.5f}, {0.f, 80.f}, {300.f, 76.f});
    reopen->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        // hud_ is assigned further down, so it is looked up at the click and not captured.
        if (HudSelectBooster* hud = hud_.Get()) hud->Open();
    });
    reopen_ = reopen;
    stage->SetDefaultFocus(reopen);

    hud_ = HudSelectBooster::Create(&transform());
    RegisterListener(this, EventID::SelectBoosterDone,
                     [this](Component*, const EventParam&) { ShowResult(); });
}

void BoostersPreview::Start() {
    if (HudSelectBooster* hud = hud_.Get()) hud->Open();
}

void BoostersPreview::ShowResult() {
    std::string text = "THE STAGE STARTS WITH:";
    const auto& chosen = GameData::selectingBoosters;
    if (!chosen || chosen->empty()) text += " NO BOOSTERS";
    // The first name follows a space and later ones a comma; a missing list skips the loop.
    for (size_t i = 0; chosen && i < chosen->size(); ++i)
        text += (i ? ", " : " ") + std::string(EnumName((*chosen)[i]));
    if (UiLabel* label = result_.Get()) label->SetText(text);
}

}  // namespace zivad
