#pragma once
// The roulette wheel. A spin draws its segment first, then turns the arrow two full turns less the
// segment's angle, slowing smoothly and ticking at every segment; where it stops, the reward button
// offers the segment's diamonds. Idle → spinning → result shown → taken → idle. A result that was
// drawn is never lost: the scene going away pays it.
#include "engine/Component.h"
#include "rewards/BonusItem.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

class DailyBonusController final : public engine::Component {
public:
    // What a segment pays, by its exact angle on the wheel.
    struct Reward {
        float Angle;
        const char* text;
        int dia;
    };
    static const std::vector<Reward>& RewardTable();
    static const Reward* RewardFor(float angle);
    static constexpr float kSpinSpeed = 10; // degrees a second added to the slowing turn

    std::vector<BonusItem> BonusItems; // scene; sorted in place by each spin
    engine::Transform* Arrow = nullptr;
    engine::AudioSource* SpineSound = nullptr;       // tick at each segment
    engine::AudioSource* ChoiceEndedSound = nullptr; // the arrow stops
    engine::GameObject* Pointer = nullptr;           // hidden while the arrow turns
    engine::GameObject* RouleRewardButton = nullptr;
    engine::Button* SpineButton = nullptr;
    engine::Button* BackButton = nullptr;
    engine::Text* RouleRewardText = nullptr;
    engine::GameObject* DiaIcon = nullptr;
    float TestFloat = 0; // angle of the segment the last spin drew

    void ChoiceRandom();
    engine::Routine RotateToAngle(float currentAngle, float targetAngleValue, float speed,
                                  std::function<void()> endFired);
    void EndRandomChoice();
    void RouletteReward();
    void RouletteReward_Ok();
    void ButtonOff();

    // The segments can be drawn from (checked once, when the wheel wakes); empty when they can.
    const std::string& segmentError() const { return segmentError_; }
    bool Spinning() const { return Buttonbool; }
    // Turning, or a result not yet taken: a new spin must wait.
    bool Busy() const { return Buttonbool || resultPending_; }
    int RouletteDia() const { return RouletteDia_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayEffect(engine::AudioSource* source);

    bool Buttonbool = false;
    bool resultPending_ = false;
    int RouletteDia_ = 0;
    std::string segmentError_;
};
