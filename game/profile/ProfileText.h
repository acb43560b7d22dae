#pragma once
// How stored values turn into text before they are encrypted, and back. The
// texts are culture-free: "-12", "True", "0.5", "11/09/1991 00:00:00".
// Readers reject anything that is not wholly such a text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/DateTime.h"

namespace zivad {

template <typename T>
struct ProfileText;

template <>
struct ProfileText<int32_t> {
    static std::string ToText(int32_t value);
    // Decimal digits with an optional leading "-", within 32 bits.
    static std::optional<int32_t> FromText(std::string_view text);
};

template <>
struct ProfileText<bool> {
    static std::string ToText(bool value);
    // "True" or "False" in any letter case.
    static std::optional<bool> FromText(std::string_view text);
};

template <>
struct ProfileText<float> {
    // The shortest text that reads back to the same float, "." as the decimal
    // point, never grouped; "Infinity", "-Infinity" and "NaN" otherwise.
    static std::string ToText(float value);
    // A decimal number with an optional sign, fraction and exponent, or one of
    // the three words above.
    static std::optional<float> FromText(std::string_view text);
};

template <>
struct ProfileText<std::string> {
    static std::string ToText(const std::string& value) { return value; }
    static std::optional<std::string> FromText(std::string_view text) { return std::string(text); }
};

template <>
struct ProfileText<DateTime> {
    static std::string ToText(DateTime value) { return FormatGeneralDateTime(value); }
    static std::optional<DateTime> FromText(std::string_view text) { return ParseGeneralDateTime(text); }
};

}  // namespace zivad
