/*
 * Passes a new player's events to whichever backend sits in one shared slot. The first- and
 * second-day calls ask the live MasterInfo whether the day matches, then go through Send, which
 * rewrites the name, numbers the arguments and swallows exceptions; LogScreen goes to the backend
 * directly. Until SetBackend has filled the slot, events and screens are dropped.
 */
#include "game/online/FirebaseAnalyticsHelper.h"

#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "game/online/MasterInfo.h"
#include "game/profile/ProfileText.h"

namespace zivad {

namespace {
// A function-local static is built on first use, so the slot is ready even for a call made during
// static initialisation.
std::shared_ptr<AnalyticsBackend>& BackendSlot() {
    static std::shared_ptr<AnalyticsBackend> backend;
    return backend;
}

// The live server-time service, without making one as a side effect.
const MasterInfo* CurrentMasterInfo() {
    return MasterInfo::Current();
}
}  // namespace

AnalyticsArg::AnalyticsArg(float value) : text_(ProfileText<float>::ToText(value)) {}

AnalyticsArg::AnalyticsArg(double value) {
    // to_chars would spell these values "nan" and "inf", so they get their texts here.
    if (!std::isfinite(value)) {
        text_ = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char text[32];
    // Gives the shortest text that reads back as the same double, so 0.1 becomes "0.1". It writes
    // no terminating zero, hence the assign up to `end`.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;  // 32 bytes hold every double
    text_.assign(text, end);
}

void FirebaseAnalyticsHelper::SetBackend(std::shared_ptr<AnalyticsBackend> backend) {
    BackendSlot() = std::move(backend);
}

const std::shared_ptr<AnalyticsBackend>& FirebaseAnalyticsHelper::backend() {
    return BackendSlot();
}

void FirebaseAnalyticsHelper::LogEvent(std::string_view, const std::vector<AnalyticsArg>&) {}

void FirebaseAnalyticsHelper::LogEventFirstDay(std::string_view eventName,
                                               const std::vector<AnalyticsArg>& args) {
    // With no live MasterInfo the day is unknown and the event is dropped.
    const MasterInfo* info = CurrentMasterInfo();
    if (info && info->IsFirstDayOpenGame()) Send(eventName, args);
}

void FirebaseAnalyticsHelper::LogEventSecondDay(std::string_view eventName,
                                                const std::vector<AnalyticsArg>& args) {
    const MasterInfo* info = CurrentMasterInfo();
    if (info && info->IsSecondDayOpenGame()) Send(eventName, args);
}

void FirebaseAnalyticsHelper::LogScreen(std::string_view screen) {
    try {
        if (auto& backend = BackendSlot()) backend->SetCurrentScreen(screen, screen);
    } catch (...) {
        // Analytics never disturbs the game.
    }
}

std::string FirebaseAnalyticsHelper::EventName(std::string_view eventName) {
    std::string name(eventName);
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

std::vector<AnalyticsParameter> FirebaseAnalyticsHelper::Parameters(const std::vector<AnalyticsArg>& args) {
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(args.size());
    for (size_t k = 0; k < args.size(); ++k) {
        // Names follow the position: the arguments 5 and true become "Param0" with the integer 5
        // and "Param1" with the text "True".
        AnalyticsParameter p{"Param" + std::to_string(k), {}};
        if (args[k].isInteger())
            p.value = args[k].integer();
        else
            p.value = args[k].text();
        parameters.push_back(std::move(p));
    }
    return parameters;
}

void FirebaseAnalyticsHelper::Send(std::string_view eventName, const std::vector<AnalyticsArg>& args) {
    try {
        auto& backend = BackendSlot();
        if (!backend) return;
        // The name and parameters are built inside the try as well, so a failed allocation there
        // does not reach the caller either.
        backend->LogEvent(EventName(eventName), Parameters(args));
    } catch (...) {
        // Analytics never disturbs the game.
    }
}

float FirebaseAnalyticsHelper::SecondsSinceStartup() {
    return static_cast<float>(Time::realtimeSinceStartup());
}

}  // namespace zivad
