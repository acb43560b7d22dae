#pragma once
// The strip along the top of the menu with the player's coins, gems and
// medals, written with thousands separators.
//
// The header owns no amounts. Each currency is read through a source, a
// function giving the current amount; a source that is not set reads 0.
// Every currency event (ReceiveCoin, ReceiveGem, ReceiveMedal, ConsumeCoin,
// ConsumeGem, ConsumeMedal) re-reads all three sources instead of adding
// the event's amount, so the strip always shows what the record holds and
// never drifts from it. The player-resources record plugs in here through
// SetSource once it exists.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

enum class Currency : int32_t { Coin = 0, Gem = 1, Medal = 2 };

class CurrencyHeader : public Component {
public:
    using Source = std::function<int64_t()>;
    static constexpr int CURRENCY_COUNT = 3;
    static constexpr float HEIGHT = 64.f;

    // Builds the strip across the top of parent (a canvas).
    static CurrencyHeader* Create(Transform& parent);

    void Awake() override;

    // An empty source reads 0. Shows the new value at once.
    void SetSource(Currency currency, Source source);
    // Reads every source again.
    void Refresh();

    // The value shown, as read at the last refresh.
    int64_t shown(Currency currency) const { return shown_[Index(currency)]; }
    UiLabel* label(Currency currency) const { return labels_[Index(currency)].Get(); }

private:
    static size_t Index(Currency currency) { return static_cast<size_t>(currency); }
    void Build();

    std::array<Source, CURRENCY_COUNT> sources_;
    std::array<int64_t, CURRENCY_COUNT> shown_{};
    std::array<Ref<UiLabel>, CURRENCY_COUNT> labels_;
};

}  // namespace zivad
