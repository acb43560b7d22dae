#pragma once
// What a finished stage tells whoever watches it (the autoplay bot, the
// plain result panel): one report at the end, and one call per zone cleared.
#include <functional>
#include <string>

#include "game/core/GameEnums.h"

namespace zivad {

struct StageReport {
    bool won = false;
    std::string stage;
    Difficulty difficulty = Difficulty::Normal;
    int seconds = 0;  // play time counted by the round timer
    int kills = 0;    // enemies that died in the stage
    int coins = 0;    // coins paid (won) or collected (lost)
};

struct StageReportListener {
    std::function<void(const StageReport&)> onResult;
    std::function<void(int zoneId)> onZoneCleared;
};

class StageReports {
public:
    StageReports() = delete;
    // One listener for the process; an empty one stops the reports.
    static void SetListener(StageReportListener listener) { listener_ = std::move(listener); }
    static void Result(const StageReport& report) {
        if (listener_.onResult) listener_.onResult(report);
    }
    static void ZoneCleared(int zoneId) {
        if (listener_.onZoneCleared) listener_.onZoneCleared(zoneId);
    }

private:
    static inline StageReportListener listener_;
};

}  // namespace zivad
