/*
 * Converts numbers and booleans to and from the text form used for stored values. Each FromText
 * here insists that the whole input fits and answers nullopt otherwise, so a caller can tell
 * damaged text from a real value. What ToText writes, the FromText of the same type reads back.
 */
#include "game/profile/ProfileText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zivad {

std::string ProfileText<int32_t>::ToText(int32_t value) {
    return std::to_string(value);
}

std::optional<int32_t> ProfileText<int32_t>::FromText(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use without calling that an error: "12ab"
    // gives 12 with end at the "a". Comparing end with the text's end rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string ProfileText<bool>::ToText(bool value) {
    return value ? "True" : "False";
}

std::optional<bool> ProfileText<bool>::FromText(std::string_view text) {
    // Only the letters of text are folded, so word must be passed in lower case.
    auto equalsNoCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

std::string ProfileText<float>::ToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars never looks at the locale, so a decimal-comma device still
    // writes "0.5".
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;  // 32 bytes hold every float
    // to_chars writes no terminating zero, so end is what marks the length.
    return std::string(text, end);
}

std::optional<float> ProfileText<float>::FromText(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    std::string_view digits = text;
    // from_chars refuses a leading "+", so it is dropped first; without the second check "+-1"
    // would then read as -1.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    // from_chars would take these words too; only the spellings above count.
    if (digits.empty() ||
        !(digits.front() == '-' || digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9')))
        return std::nullopt;
    float value = 0.f;
    auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // "-inf" gets past the first-character test because of its "-", and from_chars accepts it, so
    // it is turned down here.
    if (std::isnan(value) || std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace zivad
