#pragma once
// The server clock. It asks the game's web service for the current date-time
// and a status code, and from then on tells every part the server time, the
// tournament week (Monday to Sunday in server time) and the time left in it.
// It also knows, from the install date, whether this is the player's first or
// second day. One instance lives for the whole run.
//
// With no service address (the default) the clock is the device's own in UTC:
// every fetch succeeds with code 0 and that time, so the game works offline,
// and the install day and the week rules read the same clock.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/storage/DataDir.h"
#include "engine/web/WebClient.h"
#include "game/core/DateTime.h"

namespace zivad {

struct MasterInfoData {
    DateTime dateTime{};
    bool operator==(const MasterInfoData&) const = default;
};

// The web service's answer: {"code": 0, "data": {"dateTime": "2025-12-15T10:20:30"}}.
// code 0 is normal; 2 means the tournament needs a newer build (any other
// non-zero code also says a new version exists).
struct MasterInfoResponse {
    int32_t code = 0;
    MasterInfoData data;
    bool operator==(const MasterInfoResponse&) const = default;

    // Strict: an object whose "code" is a 32-bit whole number and whose "data"
    // is an object with an ISO 8601 "dateTime" text. Other members are ignored.
    static Result<MasterInfoResponse> Parse(std::string_view body);
};

class MasterInfo : public Component {
public:
    struct Settings {
        static constexpr const char* URL_VARIABLE = "ZIVAD_SERVER_TIME_URL";

        // The build's version number, sent to the service.
        int version = 1;
        // The service's address; empty: no request is made and every fetch
        // answers (on the next frame) with the device's UTC clock.
        std::string webServiceUrl;
        // Wall-clock limit of one request (a paused game still times out).
        std::chrono::milliseconds timeout{10000};
        WebClientOptions web;
        // The device clock; empty: DeviceNow.
        std::function<DateTime()> deviceNow;
        // The device clock in UTC, used without an address; empty: the system clock.
        std::function<DateTime()> utcNow;

        // webServiceUrl from $ZIVAD_SERVER_TIME_URL; the rest as above.
        static Settings FromEnvironment(const EnvLookup& env = SystemEnv);
    };

    // Gets the stored answer, or nothing when the fetch failed.
    using Callback = std::function<void(const std::optional<MasterInfoResponse>&)>;

    // Plain stored setting with the install date-time ("MM/dd/yyyy HH:mm:ss").
    static constexpr const char* KEY_INSTALLED_TIME = "installed_time";
    static constexpr int PLATFORM = 0;

    MasterInfo();
    explicit MasterInfo(Settings settings);
    ~MasterInfo() override;

    // The live instance, or nullptr; never makes one.
    static MasterInfo* Current();

    // The first instance keeps itself through scene loads, reads (or first
    // writes) the install date, sends "flashscreen_end" on the first day and
    // starts a fetch. A later instance destroys its own object.
    void Awake() override;
    // Waiting callbacks are failed, so none is left uncalled.
    void OnDestroy() override;

    // Without forceRenew and with an answer stored, this callback gets it at
    // once. Otherwise the callback waits for the fetch under way or a new one;
    // when it ends, every waiting callback is called once, the last added
    // first. With an owner, the callback is dropped once the owner is gone.
    void StartGetData(bool forceRenew, Callback callback = {});
    void StartGetData(bool forceRenew, const Object* owner, Callback callback);

    // Server time: the stored date-time plus the real time since it was
    // fetched; while nothing is stored, the device time (UTC without an
    // address).
    DateTime GetCurrentDateTime() const;
    std::string GetCurrentWeekRangeString() const;
    // The week seven days before the current one.
    std::string GetPreviousWeekRangeString() const;
    // From now to Sunday 23:59:59 of the current week; never negative.
    std::chrono::milliseconds GetTournamentTimeleft() const;
    double GetTournamentTimeleftInSecond() const;

    // Monday's day and month, Sunday's day, month and year: "151221122025"
    // for the week of Monday 15 December 2025.
    static std::string GetWeekRangeString(DateTime date);
    static DateTime StartOfWeek(DateTime date);  // that week's Monday, 00:00
    static DateTime EndOfWeek(DateTime date);    // that week's Sunday, 23:59:59
    static std::chrono::milliseconds TimeLeftInWeek(DateTime now);

    // The day, hour, minute and second components of a span (each truncated
    // toward zero, signed like the span).
    struct TimeParts {
        int64_t days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        bool operator==(const TimeParts&) const = default;
    };
    static TimeParts CountDownTimer(std::chrono::milliseconds t);

    bool IsFirstDayOpenGame() const { return isFirstDayOpenGame_; }
    bool IsSecondDayOpenGame() const { return isSecondDayOpenGame_; }
    bool IsDataFetched() const { return isDataFetched_; }
    int Version() const { return settings_.version; }
    // Unknown when the stored install date cannot be read; then neither day
    // flag is set.
    const std::optional<DateTime>& installedDate() const { return installedDate_; }
    // Whole days from the install date to the device's now (UTC without an address).
    std::optional<int64_t> GetDayFromFirstDayOpenGame() const;

    const std::optional<MasterInfoResponse>& response() const { return response_; }
    bool isWaitingResponse() const { return isWaitingResponse_; }
    size_t WaitingCount() const { return waitingCallbacks_.size(); }
    // The address asked: webServiceUrl?platform=0&version=N ("" without one).
    std::string RequestUrl() const;
    const Settings& settings() const { return settings_; }

private:
    struct Waiting {
        LifeGuard owner;
        Callback callback;
    };
    DateTime DeviceTime() const;
    // The clock the install day is read on: the device's, or its UTC one offline.
    DateTime LocalClock() const;
    static DateTime SystemUtcNow();
    void ReadInstalledDate();
    void StartFetch();
    void OnWebResponse(uint64_t generation, const WebResponse& response);
    void Finish(bool succeeded);

    Settings settings_;
    std::unique_ptr<WebClient> web_;
    std::optional<MasterInfoResponse> response_;
    double timeFetchedData_ = 0.0;
    double timeStartFetchData_ = 0.0;
    bool isWaitingResponse_ = false;
    std::optional<DateTime> installedDate_;
    bool isDataFetched_ = false;
    bool isFirstDayOpenGame_ = false;
    bool isSecondDayOpenGame_ = false;
    bool isDuplicate_ = false;
    // Bumped per fetch (and at destroy) so a stale completion is ignored.
    uint64_t generation_ = 0;
    std::vector<Waiting> waitingCallbacks_;
    static inline Ref<MasterInfo> current_;
};

}  // namespace zivad
