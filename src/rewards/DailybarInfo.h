#pragma once
// One day bar of the calendar: its label and amount, and whether its day has been claimed. The claim
// mark is stored under the bar's label, so a bar keeps it across every start of the scene.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class DailybarInfo final : public engine::Component {
public:
    enum class ItemType { Blue = 0, Dia = 1 };
    enum class RewardType { Idle = 0, Clear = 1 };

    const std::string key{"Quarrytop"};
    ItemType itemType = ItemType::Dia; // scene: the icon of the confirmation panel
    RewardType rewardType = RewardType::Idle;
    int Typeint = 0;             // the raw stored claim value
    engine::Color RewardColor{}; // scene: the bar's colour once the day index has reached it
    std::string daystr;          // scene: the label, also part of the stored key
    std::string dayLabel;        // scene: the label shown in another language; empty: daystr
    engine::Text* dayText = nullptr;
    int rewardcount = 0; // scene: the amount shown
    engine::Text* rewardcountText = nullptr;
    engine::GameObject* claimMark = nullptr; // scene: the tick shown on a claimed day

    void LoadDailybar();
    void ClearDailybar();
    void ResetDailybar();
    // daystr + "_Typeint" + key
    std::string StoredKey() const;

protected:
    void Awake() override;
};
