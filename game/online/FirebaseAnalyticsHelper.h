#pragma once
// The game's analytics calls. Only the events of a new player's first and
// second day (by the server-time service's install date) reach the backend;
// the general LogEvent is accepted everywhere and sends nothing. Nothing here
// ever fails towards the caller.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/online/AnalyticsBackend.h"

namespace zivad {

// One argument of an event: 32- and 64-bit integers travel as integers,
// everything else as its text ("True", "0.5", the string itself).
class AnalyticsArg {
public:
    template <std::integral T>
    AnalyticsArg(T value) {  // NOLINT: built from whatever the caller passes
        if constexpr (std::is_same_v<T, bool>) {
            text_ = value ? "True" : "False";
        } else if constexpr (std::is_signed_v<T> && (sizeof(T) == 4 || sizeof(T) == 8)) {
            isInteger_ = true;
            integer_ = static_cast<int64_t>(value);
        } else {
            text_ = std::to_string(value);
        }
    }
    AnalyticsArg(float value);                                      // NOLINT
    AnalyticsArg(double value);                                     // NOLINT
    AnalyticsArg(const char* value) : text_(value ? value : "") {}  // NOLINT
    AnalyticsArg(std::string value) : text_(std::move(value)) {}    // NOLINT
    AnalyticsArg(std::string_view value) : text_(value) {}          // NOLINT

    bool isInteger() const { return isInteger_; }
    int64_t integer() const { return integer_; }
    const std::string& text() const { return text_; }

private:
    bool isInteger_ = false;
    int64_t integer_ = 0;
    std::string text_;
};

class FirebaseAnalyticsHelper {
public:
    FirebaseAnalyticsHelper() = delete;

    // The backend that receives events; none (the start) sends nothing.
    static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
    static const std::shared_ptr<AnalyticsBackend>& backend();

    // Accepted and dropped.
    static void LogEvent(std::string_view eventName, const std::vector<AnalyticsArg>& args = {});
    // Sent when this is the player's first day (MasterInfo::IsFirstDayOpenGame).
    static void LogEventFirstDay(std::string_view eventName, const std::vector<AnalyticsArg>& args = {});
    // Sent when this is the player's second day.
    static void LogEventSecondDay(std::string_view eventName, const std::vector<AnalyticsArg>& args = {});
    // Sets the backend's current screen name and class to `screen`.
    static void LogScreen(std::string_view screen);

    // "." becomes "_" in the name; argument k becomes "Param" k. Errors of the
    // backend are swallowed.
    static void Send(std::string_view eventName, const std::vector<AnalyticsArg>& args);
    static std::string EventName(std::string_view eventName);
    static std::vector<AnalyticsParameter> Parameters(const std::vector<AnalyticsArg>& args);

    // What the first-day events carry: real seconds since start-up.
    static float SecondsSinceStartup();
};

}  // namespace zivad
