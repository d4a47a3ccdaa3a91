#pragma once
// The gift box of one board visit: 30 to 60 s after the scene starts, for a player who has reached
// building level 7 and has a key, a key is spent and the box shows. Tapped, it opens a popup with the
// visit's gift; after a video the take button pays the gift's diamonds and tickets. While the take
// button shows, the popup cannot be closed, and a gift earned but not taken is paid when the scene
// goes away. Back-key panel 7.
#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class GiftboxTimer_Ctrl;

class GiftboxLoad_Ctrl final : public engine::Component {
public:
    static constexpr int kVariants = 5;
    static constexpr int kMinLevel = 7;
    static constexpr float kEarliest = 30, kLatest = 60;

    float giftTimer = 0; // seconds until the box shows
    bool giftbool = false;
    engine::GameObject* GiftPopupPanel = nullptr;
    std::vector<engine::GameObject*> giftbar; // the five gifts' looks
    int rewardNum = 0;
    std::vector<int> dia;  // scene: diamonds of each gift
    std::vector<int> tket; // scene: tickets of each gift
    engine::Button* BackBtn = nullptr;
    engine::GameObject* AdsBtn = nullptr;
    engine::GameObject* RewardBtn = nullptr;
    GiftboxTimer_Ctrl* giftboxTimer_Ctrl = nullptr;

    void KeycountCheck_Delay();
    void giftbox_Btn();
    void giftbox_AdsBtn();
    void giftbox_AdsComplete();
    void giftbox_RewardBtn();
    void giftbox_Close();

    // The video was watched and the gift not yet taken.
    bool GiftEarned() const { return earned_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pay();
    bool videoShowing_ = false;
    bool videoPaid_ = false;
    bool earned_ = false;
};
