/*
 * Puts a record's text into its profile field, then saves the store; a closed profile or failed
 * Set returns before SaveAll.
 */
#include "game/profile/records/RecordJson.h"

namespace zivad {

Status SaveRecordText(StringProfileData UserProfile::*field, const std::string& text) {
    if (!ProfileManager::IsLoaded()) return MakeError("profile: not open, the record was not saved");
    StringProfileData& stored = ProfileManager::Profile().*field;
    if (auto set = stored.Set(text); !set) return set;
    return ProfileManager::SaveAll();
}

}  // namespace zivad
