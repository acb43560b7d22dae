/*
 * Keeps the game's idea of the current time and derives the player's install day and the weekly
 * tournament span from it. Awake claims the single live instance, reads the install date and
 * starts a fetch; the answer comes from the web service, or from the local clock when no address
 * is set. Both routes store the response with the moment it was taken and end in Finish, which
 * answers the waiting callbacks. GetCurrentDateTime then adds the time elapsed since that moment,
 * and the week functions build on it.
 */
#include "game/online/MasterInfo.h"

#include <cstdio>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/Singleton.h"
#include "game/online/FirebaseAnalyticsHelper.h"

namespace zivad {

namespace {

using namespace std::chrono;
using Json = nlohmann::json;

// Rounds to the nearest millisecond where duration_cast would cut off: 1.2346 s gives 1235 ms, not
// 1234.
milliseconds SecondsToMs(double seconds) {
    return round<milliseconds>(duration<double>(seconds));
}

}  // namespace

// ---- MasterInfoResponse ----

Result<MasterInfoResponse> MasterInfoResponse::Parse(std::string_view body) {
    // The last argument turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    Json json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (json.is_discarded()) return MakeError("server time: the answer is not JSON");
    if (!json.is_object()) return MakeError("server time: the answer is not a JSON object");

    auto code = json.find("code");
    if (code == json.end() || !code->is_number_integer())
        return MakeError("server time: \"code\" is missing or not a whole number");
    // The parser stores non-negative numbers as unsigned, so each kind is compared in its own
    // type. 3000000000 fails the first test; a huge unsigned value read as int64_t could wrap to a
    // negative one and slip through.
    if (code->is_number_unsigned() ? code->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                   : (code->get<int64_t>() < INT32_MIN || code->get<int64_t>() > INT32_MAX))
        return MakeError("server time: \"code\" is out of range");

    auto data = json.find("data");
    if (data == json.end() || !data->is_object())
        return MakeError("server time: \"data\" is missing or not an object");
    auto dateTime = data->find("dateTime");
    if (dateTime == data->end() || !dateTime->is_string())
        return MakeError("server time: \"data.dateTime\" is missing or not a text");
    auto parsed = ParseIso8601(dateTime->get_ref<const std::string&>());
    if (!parsed) return MakeError("server time: \"data.dateTime\" is not an ISO 8601 date-time");

    MasterInfoResponse response;
    response.code = static_cast<int32_t>(code->get<int64_t>());
    response.data.dateTime = *parsed;
    return response;
}

// ---- Settings ----

MasterInfo::Settings MasterInfo::Settings::FromEnvironment(const EnvLookup& env) {
    Settings settings;
    // An empty variable counts as unset and leaves the default address in place.
    if (auto url = env(URL_VARIABLE); url && !url->empty()) settings.webServiceUrl = *url;
    return settings;
}

// ---- MasterInfo ----

MasterInfo::MasterInfo() : MasterInfo(Settings::FromEnvironment()) {}

MasterInfo::MasterInfo(Settings settings) : settings_(std::move(settings)) {}

MasterInfo::~MasterInfo() = default;

// An instance already marked for destruction counts as none, so a successor's Awake can take its
// place without being treated as a duplicate.
MasterInfo* MasterInfo::Current() {
    MasterInfo* info = current_.Get();
    return info && !info->isPendingDestroy() ? info : nullptr;
}

void MasterInfo::Awake() {
    if (MasterInfo* other = Current(); other && other != this) {
        // Tells OnDestroy to skip its clean-up, since this instance never became current or
        // started a fetch.
        isDuplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    // Must come before the first-day event below, which finds this object through Current(). The
    // install date must be read before it too, because that sets the day flags.
    current_ = this;
    Singleton<MasterInfo>::Hold(this);
    ReadInstalledDate();
    FirebaseAnalyticsHelper::LogEventFirstDay("flashscreen_end",
                                              {FirebaseAnalyticsHelper::SecondsSinceStartup()});
    StartGetData(true);
    GameObject::DontDestroyOnLoad(gameObject());
}

// Callers still waiting are answered with an empty result, after this object has stopped being the
// current one, so a callback that looks up Current() does not get the dying instance.
void MasterInfo::OnDestroy() {
    if (isDuplicate_) return;
    ++generation_;  // whatever the web client still reports is stale now
    web_.reset();
    if (current_.Get() == this) current_.Reset();
    if (isWaitingResponse_ || !waitingCallbacks_.empty()) Finish(false);
}

DateTime MasterInfo::DeviceTime() const {
    return settings_.deviceNow ? settings_.deviceNow() : DeviceNow();
}

DateTime MasterInfo::SystemUtcNow() {
    auto now = floor<milliseconds>(system_clock::now());
    return DateTime{now.time_since_epoch()};
}

// The clock depends on the settings: device time when a service address is set, UTC when there is
// none. Either can be replaced through the settings.
DateTime MasterInfo::LocalClock() const {
    if (!settings_.webServiceUrl.empty()) return DeviceTime();
    return settings_.utcNow ? settings_.utcNow() : SystemUtcNow();
}

void MasterInfo::ReadInstalledDate() {
    KeyValueStore& store = Engine::Current().settings();
    std::string text = store.Get(KEY_INSTALLED_TIME, "");
    DateTime now = LocalClock();
    if (text.empty()) {
        text = FormatGeneralDateTime(now);
        (void)store.Set(KEY_INSTALLED_TIME, text);
    }
    // A text we cannot read is left as it is: the install day is then unknown,
    // which only means no first- or second-day events are sent.
    installedDate_ = ParseGeneralDateTime(text);
    // On a first run the text just written is parsed back, so the day count is 0 and the first-day
    // flag is set. The flags are not recomputed as time passes within the session.
    if (auto days = GetDayFromFirstDayOpenGame()) {
        isFirstDayOpenGame_ = *days == 0;
        isSecondDayOpenGame_ = *days == 1;
    }
}

// Counts full 24-hour spans, not calendar days: 23 hours after the install gives 0, 47 hours gives
// 1 and 48 hours gives 2.
std::optional<int64_t> MasterInfo::GetDayFromFirstDayOpenGame() const {
    if (!installedDate_) return std::nullopt;
    return duration_cast<days>(LocalClock() - *installedDate_).count();
}

std::string MasterInfo::RequestUrl() const {
    if (settings_.webServiceUrl.empty()) return {};
    // An address that already has a query is extended with "&", so a second "?" never appears.
    const char* separator = settings_.webServiceUrl.find('?') == std::string::npos ? "?" : "&";
    return settings_.webServiceUrl + separator + "platform=" + std::to_string(PLATFORM) +
           "&version=" + std::to_string(settings_.version);
}

void MasterInfo::StartGetData(bool forceRenew, Callback callback) {
    StartGetData(forceRenew, nullptr, std::move(callback));
}

// A stored response is handed over at once, before this call returns. Otherwise the callback joins
// the queue, and a fetch already under way serves it too, even with forceRenew.
void MasterInfo::StartGetData(bool forceRenew, const Object* owner, Callback callback) {
    Waiting waiting{LifeGuard(owner), std::move(callback)};
    if (!forceRenew && response_) {
        // Only this caller is answered from the store: the others wait for a
        // fresh answer they may have asked for.
        if (waiting.callback && waiting.owner.Alive()) waiting.callback(response_);
        return;
    }
    if (waiting.callback) waitingCallbacks_.push_back(std::move(waiting));
    if (isWaitingResponse_) return;
    StartFetch();
}

void MasterInfo::StartFetch() {
    isWaitingResponse_ = true;
    timeStartFetchData_ = Time::realtimeSinceStartup();
    // Each fetch gets its own number. An answer carrying an older one is ignored, so a late reply
    // cannot complete a newer fetch.
    uint64_t generation = ++generation_;
    LifeGuard alive(this);

    std::string url = RequestUrl();
    if (url.empty()) {
        // Nothing to ask: the device's UTC clock answers, but never inside
        // the caller's own call.
        Engine::Current().mainThread().Post([this, alive, generation] {
            // The life check has to come first, because the other tests read members of an object
            // that may be gone.
            if (!alive.Alive() || generation != generation_ || !isWaitingResponse_) return;
            MasterInfoResponse offline;
            offline.data.dateTime = LocalClock();
            response_ = offline;
            timeFetchedData_ = Time::realtimeSinceStartup();
            isDataFetched_ = true;
            Finish(true);
        });
        return;
    }
    if (!web_) web_ = std::make_unique<WebClient>(Engine::Current().mainThread(), settings_.web);
    WebRequest request;
    request.method = HttpMethod::Get;
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/json"}};
    request.timeout = settings_.timeout;
    web_->Send(std::move(request), [this, alive, generation](const WebResponse& response) {
        if (alive.Alive()) OnWebResponse(generation, response);
    });
}

void MasterInfo::OnWebResponse(uint64_t generation, const WebResponse& web) {
    if (generation != generation_ || !isWaitingResponse_) return;
    if (!web.IsSuccess()) return Finish(false);
    auto parsed = MasterInfoResponse::Parse(web.body);
    if (!parsed) return Finish(false);

    double now = Time::realtimeSinceStartup();
    // An answer no later than the stored one leaves the stored time and its moment untouched, yet
    // still counts as a success. The two must change together, since GetCurrentDateTime adds the
    // time elapsed since that moment. With a request begun at 5.0 s and answered at 5.8 s,
    // 10:00:00 is stored as 10:00:00.800.
    if (!response_ || response_->data.dateTime < parsed->data.dateTime) {
        response_ = std::move(parsed).value();
        timeFetchedData_ = now;
        // The service answered when the request began; add the time it took.
        response_->data.dateTime += SecondsToMs(timeFetchedData_ - timeStartFetchData_);
    }
    isDataFetched_ = true;
    Finish(true);
}

void MasterInfo::Finish(bool succeeded) {
    // Cleared first, so a callback that asks again starts a new fetch.
    isWaitingResponse_ = false;
    std::vector<Waiting> waiting;
    // Emptying the member before the loop means a callback that asks again joins a new list
    // instead of changing the one being walked.
    waiting.swap(waitingCallbacks_);
    // A copy, so the callbacks in this round all see the same answer even if one of them triggers
    // a change to response_. They run newest first.
    const std::optional<MasterInfoResponse> result = succeeded ? response_ : std::nullopt;
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        if (!it->owner.Alive()) continue;
        try {
            it->callback(result);
        } catch (const std::exception& e) {
            // One failing caller must not keep the others from their answer.
            std::fprintf(stderr, "zivad: a server-time callback threw: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "zivad: a server-time callback threw\n");
        }
    }
}

DateTime MasterInfo::GetCurrentDateTime() const {
    if (!response_) return LocalClock();
    // A response of 10:00:00 taken at 12 s reads as 10:01:00 at 72 s.
    return response_->data.dateTime + SecondsToMs(Time::realtimeSinceStartup() - timeFetchedData_);
}

std::string MasterInfo::GetCurrentWeekRangeString() const {
    return GetWeekRangeString(GetCurrentDateTime());
}

std::string MasterInfo::GetPreviousWeekRangeString() const {
    return GetWeekRangeString(GetCurrentDateTime() - days{7});
}

std::chrono::milliseconds MasterInfo::GetTournamentTimeleft() const {
    return TimeLeftInWeek(GetCurrentDateTime());
}

double MasterInfo::GetTournamentTimeleftInSecond() const {
    return duration<double>(GetTournamentTimeleft()).count();
}

// Gives Monday 00:00: for Wednesday 17 December 2025 it is Monday the 15th.
DateTime MasterInfo::StartOfWeek(DateTime date) {
    local_days day = floor<days>(date);
    // Monday is day 0, Sunday day 6.
    unsigned dayOfWeek = (weekday{day}.c_encoding() + 6) % 7;
    return day - days{dayOfWeek};
}

// The week ends at Sunday 23:59:59 exactly, so the last second's milliseconds lie past it.
DateTime MasterInfo::EndOfWeek(DateTime date) {
    return StartOfWeek(date) + days{6} + hours{23} + minutes{59} + seconds{59};
}

// Packs first day and month, last day and month, then the year of the Sunday. The week from 29
// December 2025 to 4 January 2026 gives "291204012026".
std::string MasterInfo::GetWeekRangeString(DateTime date) {
    local_days monday = floor<days>(StartOfWeek(date));
    year_month_day first{monday};
    year_month_day last{monday + days{6}};
    char text[48];
    std::snprintf(text, sizeof text, "%02u%02u%02u%02u%d", static_cast<unsigned>(first.day()),
                  static_cast<unsigned>(first.month()), static_cast<unsigned>(last.day()),
                  static_cast<unsigned>(last.month()), static_cast<int>(last.year()));
    return text;
}

std::chrono::milliseconds MasterInfo::TimeLeftInWeek(DateTime now) {
    milliseconds left = EndOfWeek(now) - now;
    // At Sunday 23:59:59.400 the difference is -400 ms, which is reported as zero.
    return left.count() > 0 ? left : milliseconds{0};
}

MasterInfo::TimeParts MasterInfo::CountDownTimer(std::chrono::milliseconds t) {
    // Fractions of a second are dropped. 93784 s splits into 1 day, 2 hours, 3 minutes and 4
    // seconds: 93784 % 86400 is 7384, which holds 2 hours, and 93784 % 3600 is 184, which holds 3
    // minutes.
    auto total = duration_cast<seconds>(t).count();
    TimeParts parts;
    parts.days = total / 86400;
    parts.hours = static_cast<int>(total % 86400 / 3600);
    parts.minutes = static_cast<int>(total % 3600 / 60);
    parts.seconds = static_cast<int>(total % 60);
    return parts;
}

}  // namespace zivad
