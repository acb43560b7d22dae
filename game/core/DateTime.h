#pragma once
// Calendar date and time of day as the game stores and compares them: a wall
// clock reading without a zone, to the millisecond. Stored dates, the server
// time and the device time are all such readings; the server's day and week
// are read off its own wall clock.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zivad {

using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The reading for a calendar date and time. The caller passes a real date.
constexpr DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                int second = 0, int millisecond = 0) {
    using namespace std::chrono;
    return local_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} +
           hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
}

// The device's wall clock now.
DateTime DeviceNow();

// "MM/dd/yyyy HH:mm:ss" (the invariant general format; milliseconds dropped).
std::string FormatGeneralDateTime(DateTime value);
// Exactly that shape, two-digit fields, a four-digit year from 0001, a real
// calendar date and a 24-hour time; anything else is rejected.
std::optional<DateTime> ParseGeneralDateTime(std::string_view text);

// ISO 8601 "yyyy-MM-ddTHH:mm:ss", with ".fff" when the milliseconds are not 0.
std::string FormatIso8601(DateTime value);
// "yyyy-MM-ddTHH:mm:ss" with an optional fraction of 1 to 7 digits (kept to the
// millisecond) and an optional zone ("Z", "+hh:mm", "-hh:mm", "+hhmm"). The
// zone is checked and then not applied: the reading stays the wall clock the
// writer showed, which is what decides its day.
std::optional<DateTime> ParseIso8601(std::string_view text);

}  // namespace zivad
