/*
 * Ways out of a finished stage and the shared look of its result windows. Leaving first tries the
 * hooks that a running HUD installs in HudHooks, so that the HUD's own cleanup and its guard
 * against leaving twice apply; with no hook set, LoadSceneAlone does a shorter form of the same
 * steps. The builders return objects already placed under the given parent.
 */
#include "game/hud/ResultScreens.h"

#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/hud/HudHooks.h"
#include "game/hud/HudPause.h"
#include "game/units/UnitRegistry.h"

namespace zivad::ResultScreens {
namespace {

void LoadSceneAlone(const char* scene) {
    // Time scale is global, so a pause or slow motion has to be undone here or it would last into
    // the next scene.
    Time::SetTimeScale(1.f);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(false);
    SoundManager::Instance().StopMusic();
    SceneFading::Instance().FadeOutAndLoadScene(scene, true, FADE_RATE);
}

}  // namespace

void GoToMenu() {
    // A copy: the hook may end the HUD that holds it.
    if (std::function<void()> hook = HudHooks::backToMainMenu) {
        hook();
        return;
    }
    LoadSceneAlone(StaticValue::SCENE_MENU);
}

void GoToRetry() {
    if (std::function<void()> hook = HudHooks::retry) {
        hook();
        return;
    }
    SoundManager::Instance().PlaySfxClick();
    LoadSceneAlone(StaticValue::SCENE_GAME_PLAY);
}

void ShowIngameControls(bool isShow) {
    // With no HUD the hook is empty and there are no controls to switch.
    if (std::function<void(bool)> hook = HudHooks::showIngameControls) hook(isShow);
}

Transform& CreateWindow(Transform& parent, Vec2 size, const std::string& title, Color titleColor,
                        UiLabel** titleOut, UiLabel** subtitleOut) {
    UiKit::CreateDimmer(parent);
    // The frame is a larger panel behind the window. With FRAME at 5, an 800 by 600 window gets an
    // 810 by 610 frame, and the radius goes from 28 to 33 so the border stays even round the
    // corners.
    UiPanel* frame = UiKit::CreatePanel(parent, "Frame", UiKit::PANEL_EDGE, 28.f + FRAME);
    GetRectTransform(*frame->gameObject())
        .Place({0.5f, 0.5f}, {0.f, 0.f}, size + Vec2{2.f * FRAME, 2.f * FRAME});
    UiPanel* window = UiKit::CreatePanel(parent, "Window", UiKit::PANEL, 28.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, size);
    Transform& w = window->gameObject()->transform();
    UiLabel* heading = UiKit::CreateLabel(w, "Title", title, 60.f, UiAlign::Center, titleColor);
    GetRectTransform(*heading->gameObject()).Place({0.5f, 0.f}, {0.f, 18.f}, {size.x - 40.f, 72.f});
    UiLabel* stage = UiKit::CreateLabel(w, "StageName", StageLine(), 30.f, UiAlign::Center, UiKit::TEXT);
    stage->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*stage->gameObject()).Place({0.5f, 0.f}, {0.f, 88.f}, {size.x - 40.f, 40.f});
    // Either out pointer may be null when the caller has no use for that label.
    if (titleOut) *titleOut = heading;
    if (subtitleOut) *subtitleOut = stage;
    return w;
}

UiButton* CreateButton(Transform& parent, const std::string& name, const std::string& text, Color color,
                       Vec2 centre, Vec2 size, float fontSize) {
    UiButton* button = UiKit::CreateButton(parent, name, text, color, fontSize);
    RectTransform& rect = GetRectTransform(*button->gameObject());
    // The anchor is the parent's top middle and y grows downward, so a centre of {0, 400} lies 400
    // units below the top edge.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(centre);
    return button;
}

GameObject* CreateNotificationDot(UiButton& button) {
    UiPanel* dot = UiKit::CreatePanel(button.transform(), "Notification", NOTIFICATION, 11.f);
    dot->raycastTarget = false;
    RectTransform& rect = GetRectTransform(*dot->gameObject());
    rect.anchorMin = rect.anchorMax = {1.f, 0.f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {22.f, 22.f};
    // Six units in from the corner with a radius of 11 lets the dot stick out by 5.
    rect.SetAnchoredPosition({-6.f, 6.f});
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

std::string StageLine() {
    return HudPause::StageTitle(GameData::currentStage);
}

}  // namespace zivad::ResultScreens
