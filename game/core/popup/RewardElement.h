#pragma once
// One slot of the reward dialog: an icon for the kind of reward and its
// amount with thousands separators. Until reward pictures exist the icon is
// a rounded square in the kind's colour with its short name on it.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "game/core/RewardData.h"

namespace zivad {

class RewardElement : public Component {
public:
    Ref<UiPanel> icon;
    Ref<UiLabel> iconCaption;
    Ref<UiLabel> value;

    // isBonus changes nothing in the look.
    void SetInformation(const RewardData& data, bool isBonus);

    // The stand-in icon of a kind: its colour and its short name.
    static Color IconColor(RewardType type);
    static std::string_view ShortName(RewardType type);

    // Builds a slot of this size (canvas units) under parent.
    static RewardElement* Create(Transform& parent, const std::string& name, Vec2 size);
};

}  // namespace zivad
