#pragma once
// Fills the player's records from the profile at start-up (the log-in
// screen), writing the starting records on a first run and repairing what a
// damaged or older profile holds. Also the profile resets.
#include <string>

#include "engine/core/Result.h"

namespace zivad {

class PlayerRecordsLoader {
public:
    PlayerRecordsLoader() = delete;

    static constexpr const char* PATH_NEW_PLAYER = "JSON/New Player Data/";
    static constexpr const char* PATH_MAX_PLAYER = "JSON/TMP/";

    // Every record, in a fixed order: profile, resources, soldiers, skills,
    // guns, grenades, melee weapons, campaign progress (converting the
    // earlier form once), campaign boxes, boosters, selected boosters, daily
    // quests, achievements, tutorial, purchased packs; then the store is
    // flushed. Each record re-reads its key even when its slot is filled. A
    // key that is empty or unreadable takes the record's starting data. The
    // static tables must be loaded. Fails only when starting data is broken
    // or the store refuses a write.
    static Status LoadAll();

    // For a scene started on its own (a developer scene, without the entry
    // and log-in scenes): opens the profile with the secrets in force if no
    // one has, then reads the static tables and every record.
    static Status LoadForSceneStartedAlone();

    // The settings' reset: every stored key deleted, every record back to
    // its starting data, flushed.
    static Status ResetProfile();
    // The developer variant: the reset, then the campaign, box, weapon,
    // resource, soldier and booster records from the "max" resources.
    static Status ResetProfileToMax();
};

}  // namespace zivad
