/*
 * Runs the boss warning from start to end: Awake builds a hidden banner, Active shows it with the
 * HUD warning and the sound, and a real-time delay calls Deactive, which hides both and posts
 * WarningBossDone. LateUpdate places the banner from the current view edges, so it stays put on
 * screen while the camera moves. isShowing_ ties the two ends together, so one showing posts its
 * event once.
 */
#include "game/stage/WarningBoss.h"

#include "engine/render/TextMesh.h"
#include "game/core/EventDispatcher.h"
#include "game/core/IngameHud.h"
#include "game/core/Singleton.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"

namespace zivad {

WarningBoss& WarningBoss::Instance() {
    return Singleton<WarningBoss>::Instance();
}

void WarningBoss::Awake() {
    GameObject* banner = GameObject::Create("Warning Banner", &transform());
    auto* text = banner->AddComponent<TextMesh>();
    text->SetText(TEXT);
    text->size = 1.2f;
    text->color = Color(0.95f, 0.15f, 0.12f);
    banner->SetActive(false);
    banner_ = banner;
}

void WarningBoss::LateUpdate() {
    GameObject* banner = banner_.Get();
    const std::optional<CameraEdges> view = StageCamera::Edges();
    if (!banner || !view) return;
    // Centred across the view and 30% of its height down from the top: with top 4 and bottom -4, y
    // is 4 - 8 * 0.3 = 1.6.
    banner->transform().SetPosition(
        {(view->left + view->right) * 0.5f, view->top - (view->top - view->bottom) * 0.3f});
}

void WarningBoss::Active() {
    isShowing_ = true;
    if (GameObject* banner = banner_.Get()) banner->SetActive(true);
    IngameHud::Current().ShowWarningBoss(true);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_WARNING);
    // The banner's own time, in real seconds: a slowed game must not stretch it.
    StartDelayActionRealtime(
        this, [this] { Deactive(); }, DURATION);
}

void WarningBoss::Deactive() {
    // A delay that fires after an earlier Deactive stops here instead of posting the event again.
    if (!isShowing_) return;
    isShowing_ = false;
    if (GameObject* banner = banner_.Get()) banner->SetActive(false);
    IngameHud::Current().ShowWarningBoss(false);
    PostEvent(this, EventID::WarningBossDone);
}

}  // namespace zivad
