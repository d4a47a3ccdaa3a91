#pragma once
// The mini-game's key on the board: one key (DataController's BoxGameKey), spent to enter the stacking
// game and back after BoxGameTimer seconds. When the board starts it credits the time away from the
// stored moment of the last spend; while the key is out, its ring (BoxGameCooltimer) shows the way
// back and returns the key when full.
#include "engine/Component.h"
#include "rewards/RefillClock.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

class BoxGameCooltimer;

class BoxGameMakeTimer_Ctrl final : public engine::Component, public refill::IntervalStart {
public:
    static constexpr const char* kStartKey = "BoxGameKEYTimerStr";

    float MaxTime = 3600;
    engine::GameObject* CoolTimer = nullptr;  // the ring's object
    engine::GameObject* Offbar = nullptr;     // shown while the key is spent
    engine::GameObject* CircleGlow = nullptr; // the ready highlight
    std::int64_t ts = 0;
    bool fullbool = false;
    bool KeyTimer_Play = false;

    std::string StartKey() const override { return kStartKey; }
    void RefilKey();
    void OfflineKeyCount();
    void KeyUse();
    void AdsWindow() {}

protected:
    void Start() override;

private:
    void ShowRing();
};

class BoxGameCooltimer final : public engine::Component {
public:
    static constexpr const char* kUpdateTimeKey = "updateTime";

    engine::Image* itemSlider = nullptr;
    bool canSlider = true; // scene value; nothing sets it again
    BoxGameMakeTimer_Ctrl* boxGameMakeTimer_Ctrl = nullptr;

    float updateTime() const;
    void updateTime(float v) const;

protected:
    void Update() override;
};
