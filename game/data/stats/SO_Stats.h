#pragma once
// Per-level stat assets: one JSON object per unit or weapon and level, its
// members named as the asset's own fields ("_damage"). Every member is
// required; a fault names the asset and the member.
#include <cstdint>
#include <type_traits>

#include "game/data/JsonRead.h"

namespace zivad {

// Root of every stat asset, so one cache can hold them all and hand each
// back as the kind it was read as.
struct SO_Stats {
    virtual ~SO_Stats() = default;
};

// Any stat asset reads through its ReadFields, which reads its base's first.
template <typename T>
struct JsonReader<T, std::enable_if_t<std::is_base_of_v<SO_Stats, T>>> {
    static Result<T> Read(const Json& value, const JsonPlace& place) {
        if (!value.is_object())
            return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
        JsonObjectReader in(value, place);
        T stats;
        stats.ReadFields(in);
        return in.Finish(std::move(stats));
    }
};

}  // namespace zivad
