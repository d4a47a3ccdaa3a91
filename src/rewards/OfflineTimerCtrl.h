#pragma once
// The offline reward: when the board starts at least MaxTime after the last check, a panel offers 500
// seconds of the current income, or three times that after a video. The offer is one pending state
// that a take clears: its buttons wait until the amounts exist, the base and the tripled take exclude
// each other, and each take restarts the interval. Child 0 of its object is the panel, child 1 the
// tripled panel.
#include "engine/Component.h"
#include "rewards/RefillClock.h"
#include "state/BigNumber.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

class UIManager;

class OfflineTimerCtrl final : public engine::Component, public refill::IntervalStart {
public:
    static constexpr const char* kStartKey = "OfflineTimerStr";
    static constexpr int kRewardSeconds = 500;
    static inline OfflineTimerCtrl* instance = nullptr;

    enum class Offer {
        None,    // nothing to take
        Filling, // the panel is up, its amounts come a second later
        Base,    // the base reward can be taken, or tripled by a video
        Tripled, // the video has paid: only the tripled reward can be taken
    };

    const std::string key{"Quarrytop"};
    float MaxTime = 14'400;
    engine::Text* offText_0 = nullptr;
    engine::Text* offText_1 = nullptr;
    engine::Text* offText_2 = nullptr;
    UIManager* uiManager = nullptr;
    std::int64_t ts = 0;
    bool Fullbool = false;
    BigNumber BigA, BigB, BigC;
    // The offer's buttons: interactable only while their take can pay.
    engine::Button* takeButton = nullptr;
    engine::Button* videoButton = nullptr;
    engine::Button* tripledTakeButton = nullptr;

    void RefilKey();
    void OfflineKeyCount();
    void OffPanel_Off();
    void AdsRewardPanel_On();
    void AdsRewardPanel_Off();

    Offer offer() const { return offer_; }
    std::string StartKey() const override { return kStartKey + key; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine OfflineKeyCount_Delay();
    void Pay(const BigNumber& amount);
    void SetOffer(Offer o);
    Offer offer_ = Offer::None;
};
