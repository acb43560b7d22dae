/*
 * Converts wall clock readings to and from two text formats, and takes one from the device clock.
 * Parsers walk the text with a cursor that ReadDigits and Expect move forward on success, then
 * hand the numbers to Compose, which refuses well-shaped but impossible dates such as 02/30/2024.
 * Formatters go the other way through Split. A text that does not parse gives an empty optional,
 * not an exception.
 */
#include "game/core/DateTime.h"

#include <cstdio>
#include <ctime>

namespace zivad {

namespace {

using namespace std::chrono;

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t width, int& out) {
    // On failure pos and out keep their values. Signs and blanks are not digits, so with width 2
    // both "+7" and " 7" are refused.
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        // "0412" builds up as 0, 4, 41, 412.
        value = value * 10 + (c - '0');
    }
    pos += width;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

std::optional<DateTime> Compose(int y, int mo, int d, int h, int mi, int s, int ms) {
    // Negative times are not tested for, as ReadDigits cannot produce them. The day's upper limit
    // is left to date.ok(), which knows month lengths and leap years: 29 February passes in 2024
    // and fails in 2023. Hour 24 and second 60 are refused.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

struct Fields {
    int year, month, day, hour, minute, second, millisecond;
};

Fields Split(DateTime value) {
    // floor goes to the earlier day even before 1970, so the time of day is never negative: one
    // millisecond before the epoch is 23:59:59.999 on 31 December 1969.
    local_days dayStart = floor<days>(value);
    year_month_day date{dayStart};
    hh_mm_ss<milliseconds> time{value - dayStart};
    // The order must follow the members of Fields. month and day convert to unsigned but not
    // directly to int, hence the double casts.
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

}  // namespace

DateTime DeviceNow() {
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm has no fraction of a second, so the milliseconds come from the time since the epoch.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    // % keeps the sign of the left side, so a clock set before 1970 can give a negative remainder;
    // -250 becomes 750.
    if (ms.count() < 0) ms += milliseconds{1000};
    // tm_year counts from 1900 and tm_mon from 0.
    return MakeDateTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                        static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min,
                        // A leap second reads as the last second of its minute.
                        local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms.count()));
}

std::string FormatGeneralDateTime(DateTime value) {
    Fields f = Split(value);
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", f.month, f.day, f.year, f.hour,
                  f.minute, f.second);
    return text;
}

std::optional<DateTime> ParseGeneralDateTime(std::string_view text) {
    size_t pos = 0;
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
    // The order of the tests is the order of the text, since each success moves pos. The last test
    // refuses anything after the seconds.
    if (!ReadDigits(text, pos, 2, mo) || !Expect(text, pos, '/') || !ReadDigits(text, pos, 2, d) ||
        !Expect(text, pos, '/') || !ReadDigits(text, pos, 4, y) || !Expect(text, pos, ' ') ||
        !ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s) || pos != text.size())
        return std::nullopt;
    return Compose(y, mo, d, h, mi, s, 0);
}

std::string FormatIso8601(DateTime value) {
    Fields f = Split(value);
    char text[64];
    if (f.millisecond == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                      f.minute, f.second);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour,
                      f.minute, f.second, f.millisecond);
    return text;
}

std::optional<DateTime> ParseIso8601(std::string_view text) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s))
        return std::nullopt;
    int ms = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        // Weight of the next digit: ".25" gives 2*100 + 5*10 = 250 ms. From the fourth digit on,
        // digits are counted but add nothing, so ".9999" is cut to 999 and cannot carry into the
        // next second.
        int scale = 100;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 3) {
                ms += (text[pos] - '0') * scale;
                scale /= 10;
            }
            ++digits;
            ++pos;
        }
        // A dot with no digit after it is refused too.
        if (digits < 1 || digits > 7) return std::nullopt;
    }
    if (pos < text.size()) {
        char zone = text[pos++];
        if (zone == 'Z') {
            // nothing more may follow
        } else if (zone == '+' || zone == '-') {
            int zh = 0, zm = 0;
            if (!ReadDigits(text, pos, 2, zh)) return std::nullopt;
            // The colon is optional, so "+05:30" and "+0530" both pass. Hours go up to 14, and the
            // minutes are required.
            if (pos < text.size() && text[pos] == ':') ++pos;
            if (!ReadDigits(text, pos, 2, zm) || zh > 14 || zm > 59) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Catches what is left after a zone, as in "Zx".
    if (pos != text.size()) return std::nullopt;
    return Compose(y, mo, d, h, mi, s, ms);
}

}  // namespace zivad
