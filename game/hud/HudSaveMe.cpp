/*
 * Offers a revive for gems or for a rewarded advert while a count-down runs, and ends the game
 * when the offer is declined or runs out. Open starts an offer and Update counts it down; each
 * outcome passes through End, which leaves State::Offering, so only the first one takes effect. A
 * paid or watched revive goes on to Comeback, which gets the clock and the units running and then
 * posts the revive event, whereas Close posts GameEnd. offer_ numbers the offers, so that a late
 * advert answer can be matched to the one that asked for it.
 */
#include "game/hud/HudSaveMe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/UiText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/hud/HudHooks.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/store/IronSrcAdController.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

constexpr int COST = StaticValue::COST_REVIVE_BY_GEM;
constexpr Vec2 WINDOW{780.f, 610.f};
constexpr float FRAME = 5.f;
constexpr Vec2 REVIVE_BUTTON{330.f, 116.f};
constexpr Color BACKDROP{0.1f, 0.f, 0.f, 0.72f};
constexpr Color GEM_BUTTON{0.16f, 0.42f, 0.72f, 1.f};
// Seconds of the clock that count as a whole one: the frame clock adds up
// sixtieths that never quite make 1.
constexpr double CLOCK_SLACK = 1e-6;

// Runs a copy, so the function stays alive even if the call clears or replaces the hook.
void ShowIngameControls(bool isShown) {
    if (std::function<void(bool)> hook = HudHooks::showIngameControls) hook(isShown);
}

// May be null, so callers check it: Open then treats the gem price as out of reach, and
// ReviveByGem buys nothing.
_PlayerResourcesData* PlayerResources() {
    return GameData::playerResources.get();
}

// A button whose own label takes its upper half, leaving the lower half for
// a second line.
UiButton* TwoLineButton(Transform& parent, const char* name, const char* text, Color color, float x) {
    UiButton* button = UiKit::CreateButton(parent, name, text, color, 38.f);
    // At x = -180 and 180, two buttons 330 wide leave a gap of 30 in the middle.
    GetRectTransform(*button->gameObject()).Place({0.5f, 0.f}, {x, 386.f}, REVIVE_BUTTON);
    if (UiLabel* label = UiKit::ButtonLabel(*button))
        GetRectTransform(*label->gameObject()).Stretch(8.f, 10.f, 8.f, REVIVE_BUTTON.y / 2.f);
    return button;
}

UiLabel* LowerLine(UiButton& button, const char* name, const char* text, UiAlign alignment, float x,
                   float width) {
    // The line is 46 high and sits 10 above the button's lower edge, so it takes the lowest 56 of
    // 116 and stays clear of the main label, which ends 58 above that edge.
    UiLabel* label = UiKit::CreateLabel(button.transform(), name, text, 34.f, alignment, UiKit::TEXT);
    GetRectTransform(*label->gameObject()).Place({0.5f, 1.f}, {x, -10.f}, {width, 46.f});
    return label;
}

}  // namespace

HudSaveMe* HudSaveMe::Create(Transform& parent) {
    GameObject* object = CreateUiObject("HudSaveMe", &parent);
    GetRectTransform(*object).Stretch();
    auto* saveMe = object->AddComponent<HudSaveMe>();
    saveMe->Build();
    return saveMe;
}

void HudSaveMe::Build() {
    // Above the pause menu: nothing else may be tapped while the offer runs.
    Canvas* canvas = UiKit::CreateCanvas("SaveMeCanvas", &transform(), UiLayer::Menus, 20, true);
    panel_ = canvas->gameObject();
    Transform& c = canvas->transform();
    UiKit::CreateDimmer(c, BACKDROP);

    // A red frame: the soldier is down.
    UiPanel* frame = UiKit::CreatePanel(c, "Frame", UiKit::DECLINE, 28.f + FRAME);
    GetRectTransform(*frame->gameObject())
        .Place({0.5f, 0.5f}, {0.f, 0.f}, WINDOW + Vec2{2.f * FRAME, 2.f * FRAME});
    UiPanel* window = UiKit::CreatePanel(c, "Window", UiKit::PANEL, 28.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, WINDOW);
    Transform& w = window->gameObject()->transform();
    UiLabel* heading = UiKit::CreateLabel(w, "Title", "REVIVE?", 62.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*heading->gameObject()).Place({0.5f, 0.f}, {0.f, 28.f}, {WINDOW.x - 60.f, 78.f});

    // The count-down: a big number in a ring that pops every second.
    UiPanel* ring = UiKit::CreatePanel(w, "CountDownRing", UiKit::ACCENT, 76.f);
    GetRectTransform(*ring->gameObject()).Place({0.5f, 0.f}, {0.f, 112.f}, {152.f, 152.f});
    UiPanel* inner = UiKit::CreatePanel(ring->transform(), "Inner", UiKit::BACKGROUND, 66.f);
    GetRectTransform(*inner->gameObject()).Stretch(10.f, 10.f, 10.f, 10.f);
    UiLabel* count =
        UiKit::CreateLabel(ring->transform(), "TextCountDown", "", 96.f, UiAlign::Center, UiKit::TEXT);
    count->horizontalOverflow = UiHorizontalOverflow::Overflow;
    GetRectTransform(*count->gameObject()).Stretch();
    textCountDown_ = count;

    // How far the soldier got: a bar with his head marker on it.
    UiLabel* caption =
        UiKit::CreateLabel(w, "ProgressCaption", "STAGE PROGRESS", 30.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*caption->gameObject()).Place({0.5f, 0.f}, {0.f, 280.f}, {PROGRESS_WIDTH, 40.f});
    UiPanel* bar = UiKit::CreatePanel(w, "ProgressBar", UiKit::NEUTRAL, 12.f);
    GetRectTransform(*bar->gameObject()).Place({0.5f, 0.f}, {0.f, 332.f}, {PROGRESS_WIDTH, 24.f});
    GameObject* fillObject = CreateUiObject("Fill", &bar->transform());
    GetRectTransform(*fillObject).Stretch();
    auto* fill = fillObject->AddComponent<UiImage>();
    fill->color = UiKit::TITLE;
    fill->fill.method = UiFillMethod::Horizontal;
    fill->fill.origin = UiFillOrigin::Left;
    progress_ = fill;
    UiPanel* marker = UiKit::CreatePanel(bar->transform(), "Head", UiKit::TEXT, 22.f);
    RectTransform& markerRect = GetRectTransform(*marker->gameObject());
    // Anchored to the bar's left end with a centred pivot, so the x that Open sets is the distance
    // of the marker's centre along the bar: progress 0.5 puts it at half of PROGRESS_WIDTH.
    markerRect.anchorMin = markerRect.anchorMax = {0.f, 0.5f};
    markerRect.pivot = {0.5f, 0.5f};
    markerRect.sizeDelta = {44.f, 44.f};
    UiPanel* face = UiKit::CreatePanel(marker->transform(), "Face", UiKit::DECLINE, 16.f);
    GetRectTransform(*face->gameObject()).Stretch(6.f, 6.f, 6.f, 6.f);
    head_ = marker->gameObject();

    // The two ways back, side by side, and the way out under them.
    UiButton* gem = TwoLineButton(w, "BtnReviveByGem", "REVIVE", GEM_BUTTON, -180.f);
    // The price is right-aligned and ends 6 left of the button's centre, while the caption starts
    // at the centre, so a longer price grows to the left, away from the word.
    textPrice_ = LowerLine(*gem, "TextPrice", "", UiAlign::Right, -66.f, 120.f);
    LowerLine(*gem, "GemsCaption", "GEMS", UiAlign::Left, 60.f, 120.f);
    gem->onClick.Connect(this, [this] { ReviveByGem(); });
    btnReviveByGem_ = gem;

    UiButton* ads = TwoLineButton(w, "BtnWatchAds", "WATCH AD", UiKit::CONFIRM, 180.f);
    LowerLine(*ads, "FreeCaption", "FREE", UiAlign::Center, 0.f, REVIVE_BUTTON.x - 20.f);
    ads->onClick.Connect(this, [this] { WatchAdsToRevive(); });
    btnWatchAds_ = ads;

    UiButton* close = UiKit::CreateButton(w, "BtnClose", "NO THANKS", UiKit::NEUTRAL, 34.f);
    GetRectTransform(*close->gameObject()).Place({0.5f, 1.f}, {0.f, -22.f}, {320.f, 68.f});
    close->onClick.Connect(this, [this] { Close(); });
    btnClose_ = close;

    canvas->SetDefaultFocus(gem);
    canvas->gameObject()->SetActive(false);

    // Revived some other way (the autoplay bot pays by itself): the offer
    // stands down, or its count-down would lose the revived stage.
    for (EventID revive : {EventID::ReviveByGem, EventID::ReviveByAds})
        RegisterListener(this, revive, [this](Component* sender, const EventParam&) {
            // Comeback posts these same events with this object as the sender, after its own offer
            // has ended; those are skipped. For another sender only End is called, so no GameEnd
            // follows, and with no offer running it does nothing.
            if (sender != this) End();
        });
}

void HudSaveMe::Open(float curProgress) {
    // A second call during an offer is ignored, so it cannot restart the count-down.
    if (state_ == State::Offering) return;
    // The new number makes any advert answer still due from an earlier offer stale, which is why
    // the waiting flag can be dropped here.
    ++offer_;
    isWaitingForAdvert_ = false;
    // A clamp alone would let NaN through to the fill and the marker, so a value that is not
    // finite becomes 0; 1.3 becomes 1.
    const float at = std::isfinite(curProgress) ? std::clamp(curProgress, 0.f, 1.f) : 0.f;
    ShowIngameControls(false);

    const _PlayerResourcesData* resources = PlayerResources();
    const bool enough = resources && resources->CanAffordGem(COST);
    textPrice_->SetText(FormatThousands(COST));
    textPrice_->color = enough ? colorEnoughCoin : StaticValue::colorNotEnoughMoney;
    UiKit::SetButtonEnabled(*btnReviveByGem_, enough);
    UiKit::SetButtonEnabled(*btnWatchAds_, true);
    progress_->SetFillAmount(at);
    GetRectTransform(*head_.Get()).SetAnchoredPosition({at * PROGRESS_WIDTH, 0.f});
    // The focus goes to a button that can be pressed: the advert when the gems do not suffice.
    panel_->GetComponent<Canvas>()->SetDefaultFocus(enough ? btnReviveByGem_.Get() : btnWatchAds_.Get());

    state_ = State::Offering;
    panel_->SetActive(true);
    // At least one second, since a timeOut of 0 would make the first Update close the offer.
    // secondsLeft_ keeps this starting value; Update works out the remaining number from it.
    secondsLeft_ = std::max(1, timeOut);
    openedAt_ = Time::unscaledTime();
    ShowNumber(secondsLeft_);
}

void HudSaveMe::Update() {
    if (state_ != State::Offering) return;
    // Real seconds: the game behind is held or slowed.
    const double elapsed = Time::unscaledTime() - openedAt_;
    // Counted from the opening time and not frame by frame, so a long frame skips numbers instead
    // of stretching the offer. Starting from 5, an elapsed 0.5 still shows 5, 1.0 shows 4, and 5.0
    // gives 0, which closes it; the number 1 therefore stays up for its full second.
    const int left = secondsLeft_ - static_cast<int>(std::floor(elapsed + CLOCK_SLACK));
    if (left < 1) {
        Close();
        return;
    }
    // Only a changed number is drawn, or the pop would start over on each frame.
    if (left != shown_) ShowNumber(left);
}

void HudSaveMe::ShowNumber(int number) {
    shown_ = number;
    UiLabel* label = textCountDown_.Get();
    label->SetText(std::to_string(number));
    // The old tween has to stop before the scale is set, or it could go on writing its own values
    // over the new pop. The new one runs in real time, because game time may be held.
    pop_.Kill();
    GameObject* object = label->gameObject();
    object->transform().SetLocalScale({POP_SCALE, POP_SCALE});
    pop_ = Tween::Scale(object, {1.f, 1.f}, POP_SECONDS).SetEase(Ease::OutBack).SetRealtime();
}

// Returns true only to the call that actually ended the offer. Close and ReviveByAds act on that
// result, so a tap that lands after the offer is settled cannot post a second outcome.
bool HudSaveMe::End() {
    if (state_ != State::Offering) return false;
    state_ = State::Ended;
    shown_ = 0;
    pop_.Kill();
    panel_->SetActive(false);
    return true;
}

// Reached from the button and from Update when the time is up.
void HudSaveMe::Close() {
    if (!End()) return;
    ShowIngameControls(true);
    SoundManager::Instance().PlaySfxClick();
    PostEvent(this, EventID::GameEnd, false);
}

void HudSaveMe::ReviveByGem() {
    SoundManager::Instance().PlaySfxClick();
    if (state_ != State::Offering) return;
    _PlayerResourcesData* resources = PlayerResources();
    // Checked again at the tap, because the button was enabled from the balance at the time of
    // Open and that may have changed since.
    if (!resources || !resources->CanAffordGem(COST)) return;
    // Paid first: a payment that cannot be saved buys nothing and costs
    // nothing (the balance is put back).
    const int32_t before = resources->gem;
    // A failed payment returns before End, so the offer stays open, its count-down goes on and the
    // advert can still be chosen.
    if (Status paid = resources->ConsumeGem(COST); !paid) {
        resources->gem = before;
        DebugCustom::LogError("the revive could not be paid: " + paid.error());
        return;
    }
    End();
    Comeback(EventID::ReviveByGem, "N_ReviveByGem");
}

void HudSaveMe::WatchAdsToRevive() {
    SoundManager::Instance().PlaySfxClick();
    if (state_ != State::Offering || isWaitingForAdvert_) return;
    // Set before the request, so a second tap cannot ask for another advert while this one is
    // pending.
    isWaitingForAdvert_ = true;
    UiKit::SetButtonEnabled(*btnWatchAds_, false);
    // The answer may come after this screen is gone, so the callback holds a Ref it can test
    // instead of a bare this, along with the number of the offer that asked.
    Ref<HudSaveMe> self(this);
    const int offer = offer_;
    IronSrcAdController::Instance().ShowRewardedVideoAd([self, offer](ShowResult result) {
        if (HudSaveMe* saveMe = self.Get()) saveMe->OnAdvertAnswered(offer, result);
    });
}

void HudSaveMe::OnAdvertAnswered(int offer, ShowResult result) {
    // An advert asked for by an earlier offer answers nothing now.
    if (offer != offer_) return;
    isWaitingForAdvert_ = false;
    if (state_ != State::Offering) return;
    if (result == ShowResult::Finished) {
        ReviveByAds();
        return;
    }
    // An advert that was not finished gives no revive, but the button comes back so the player can
    // try again in the time left.
    UiKit::SetButtonEnabled(*btnWatchAds_, true);
}

void HudSaveMe::ReviveByAds() {
    if (!End()) return;
    Comeback(EventID::ReviveByAds, "N_ReviveByAds");
}

// Both revives end here, after End has closed the panel. The time scale, the fixed step and the
// units are restored before the post, so listeners already find the stage running at normal speed.
void HudSaveMe::Comeback(EventID revive, const char* analyticsEvent) {
    Time::SetTimeScale(1.f);
    Time::SetFixedDeltaTime(FIXED_STEP);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(true);
    // The soldier revives himself on this, with every unit running again.
    PostEvent(this, revive);
    // The stage id and the difficulty name joined by a hyphen, so the logged revives can be told
    // apart by stage.
    const std::string where =
        GameData::currentStage.id + "-" + std::string(EnumName(GameData::currentStage.difficulty));
    FirebaseAnalyticsHelper::LogEvent(analyticsEvent, {where});
}

}  // namespace zivad
