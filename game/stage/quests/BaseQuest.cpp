/*
 * Holds the default state of a quest and its text helpers: Init looks the description up by key,
 * and the other methods keep the completed and listening flags or format progress text.
 */
#include "game/stage/quests/BaseQuest.h"

#include <cmath>
#include <cstdio>

#include "game/core/GameData.h"

namespace zivad {

void BaseQuest::Init() {
    // Cleared first, so an unknown key or an absent table leaves it empty.
    description.clear();
    if (const auto& texts = GameData::questDescriptions)
        if (auto found = texts->find(keyDescription); found != texts->end()) description = found->second;
}

void BaseQuest::SetComplete(bool completed) {
    isCompleted = completed;
}

std::string BaseQuest::GetDescription() const {
    return description;
}

std::string BaseQuest::GetCurrentProgress() const {
    return {};
}

bool BaseQuest::IsCompleted() const {
    return isCompleted;
}

// True only for the call that sets the flag; repeats get false.
bool BaseQuest::StartListening() {
    if (isListening_) return false;
    isListening_ = true;
    return true;
}

std::string BaseQuest::Format(std::string_view format, std::string_view arg0, std::string_view arg1) {
    std::string out;
    out.reserve(format.size() + arg0.size() + arg1.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // "{0} of {1}" with 3 and 10 gives "3 of 10". Other braces are copied unchanged, and
        // inserted text is not scanned again.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? arg0 : arg1;
            i += 2;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string BaseQuest::NumberText(float value) {
    if (!std::isfinite(value)) return "0";
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace zivad
