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
//
// On the left the strip shows the player's rank (UpdatePlayerInfo): the
// level line, the rank name, its icon and the progress bar, read from the
// rank source and the loaded rank table, and read again on every ReceiveExp
// and LevelUp. Without a source or a table the rank block is hidden.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"

namespace zivad {

enum class Currency : int32_t { Coin = 0, Gem = 1, Medal = 2 };

struct _PlayerProfile;

class CurrencyHeader : public Component {
public:
    using Source = std::function<int64_t()>;
    // The rank record to show, or nullptr for none.
    using RankSource = std::function<const _PlayerProfile*()>;
    static constexpr int CURRENCY_COUNT = 3;
    static constexpr float HEIGHT = 64.f;
    // The rank bar's full width here, in canvas units.
    static constexpr float RANK_BAR_WIDTH = 220.f;

    // Builds the strip across the top of parent (a canvas).
    static CurrencyHeader* Create(Transform& parent);

    void Awake() override;

    // An empty source reads 0. Shows the new value at once.
    void SetSource(Currency currency, Source source);
    // Reads every source again.
    void Refresh();

    // Shows the rank at once and on every later experience event.
    void SetRankSource(RankSource source);
    // Reads the rank source and the rank table again.
    void UpdatePlayerInfo();

    // The value shown, as read at the last refresh.
    int64_t shown(Currency currency) const { return shown_[Index(currency)]; }
    UiLabel* label(Currency currency) const { return labels_[Index(currency)].Get(); }
    GameObject* rankBlock() const { return rankBlock_.Get(); }
    UiLabel* rankLevelLabel() const { return rankLevel_.Get(); }
    UiLabel* rankNameLabel() const { return rankName_.Get(); }
    UiImage* rankIcon() const { return rankIcon_.Get(); }
    // The filled part of the bar; its width is the rank rule scaled to RANK_BAR_WIDTH.
    UiPanel* rankBarFill() const { return rankBarFill_.Get(); }

private:
    static size_t Index(Currency currency) { return static_cast<size_t>(currency); }
    void Build();
    void BuildRank();

    std::array<Source, CURRENCY_COUNT> sources_;
    std::array<int64_t, CURRENCY_COUNT> shown_{};
    std::array<Ref<UiLabel>, CURRENCY_COUNT> labels_;

    RankSource rankSource_;
    Ref<GameObject> rankBlock_;
    Ref<UiLabel> rankLevel_, rankName_;
    Ref<UiImage> rankIcon_;
    Ref<UiPanel> rankBarFill_;
};

}  // namespace zivad
