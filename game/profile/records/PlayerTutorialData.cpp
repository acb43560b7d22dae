/*
 * Looks up and marks finished tutorial steps; SetComplete saves the whole dictionary, while the
 * entry that IsCompletedStep adds waits for a later save.
 */
#include "game/profile/records/PlayerTutorialData.h"

namespace zivad {

bool _PlayerTutorialData::IsCompletedStep(TutorialType type) {
    if (const bool* done = Find(type)) return *done;
    Insert(type, false);
    return false;
}

Status _PlayerTutorialData::SetComplete(TutorialType type) {
    if (bool* done = FindEntry(*this, type))
        *done = true;
    else
        Insert(type, true);
    return SaveRecord(*this);
}

}  // namespace zivad
