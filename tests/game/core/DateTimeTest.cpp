// ISO 8601 date-times, as cloud copies and the server-time service write them.
#include <gtest/gtest.h>

#include "game/core/DateTime.h"

namespace zivad::test {
namespace {

// Checks two text forms of a date-time against values built with MakeDateTime. ISO 8601 output is
// compared directly, and a table of texts goes through the parser, where std::nullopt marks text
// that must be refused. The general format is written and then read back.
TEST(DateTimeText, Iso8601) {
    EXPECT_EQ(FormatIso8601(MakeDateTime(2025, 1, 4, 7, 8, 9)), "2025-01-04T07:08:09");
    // The fraction is padded to three digits, so 5 ms becomes .005; the call above, given no
    // milliseconds, writes no fraction.
    EXPECT_EQ(FormatIso8601(MakeDateTime(2025, 1, 4, 7, 8, 9, 5)), "2025-01-04T07:08:09.005");

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const DateTime base = MakeDateTime(2025, 12, 15, 10, 20, 30);
    // A fraction is cut to milliseconds, not rounded: .1239999 gives 123. Seven digits pass and
    // eight fail.
    const Case cases[] = {
        {"2025-12-15T10:20:30", base},
        {"2025-12-15T10:20:30Z", base},
        {"2025-12-15T10:20:30+07:00", base},  // the writer's wall clock is kept
        {"2025-12-15T10:20:30-0530", base},
        {"2025-12-15T10:20:30.5", base + std::chrono::milliseconds(500)},
        {"2025-12-15T10:20:30.1239999Z", base + std::chrono::milliseconds(123)},
        {"2024-02-29T00:00:00", MakeDateTime(2024, 2, 29)},
        {"2025-12-15 10:20:30", std::nullopt},
        {"2025-12-15T10:20", std::nullopt},
        {"2025-12-15T10:20:30.", std::nullopt},
        {"2025-12-15T10:20:30.12345678", std::nullopt},
        {"2025-12-15T10:20:30+25:00", std::nullopt},
        {"2025-12-15T10:20:30Zjunk", std::nullopt},
        {"2025-02-29T00:00:00", std::nullopt},
        {"2025-12-15T24:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIso8601(c.text), c.expected) << c.text;
}

TEST(DateTimeText, GeneralFormatRoundTrips) {
    // The 999 ms are there to be lost: this format stops at whole seconds.
    DateTime t = MakeDateTime(987, 3, 7, 1, 2, 3, 999);
    EXPECT_EQ(FormatGeneralDateTime(t), "03/07/0987 01:02:03");
    EXPECT_EQ(ParseGeneralDateTime(FormatGeneralDateTime(t)), MakeDateTime(987, 3, 7, 1, 2, 3));
}

}  // namespace
}  // namespace zivad::test
