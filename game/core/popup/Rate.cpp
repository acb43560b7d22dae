/*
 * Shows and closes the rating prompt, and on a yes records the choice in the profile before it
 * leaves for the store page.
 */
#include "game/core/popup/Rate.h"

#include "game/core/SoundManager.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

void Rate::Show() {
    gameObject()->SetActive(true);
}

void Rate::Hide() {
    SoundManager::Instance().PlaySfxClick();
    gameObject()->SetActive(false);
}

void Rate::GoToRate() {
    SoundManager::Instance().PlaySfxClick();
    if (ProfileManager::IsLoaded()) {
        (void)ProfileManager::Profile().isNoLongerRate.Set(true);
        // A failed save is only logged: the prompt still closes and the store page is still tried.
        if (auto saved = ProfileManager::SaveAll(); !saved) DebugCustom::LogError(saved.error());
    }
    gameObject()->SetActive(false);
    if (auto opened = Utility::OpenStore(); !opened) {
        DebugCustom::LogError(opened.error());
        Popup::Instance().ShowToastMessage(STORE_FAILED_TOAST, ToastLength::Long);
    }
}

}  // namespace zivad
