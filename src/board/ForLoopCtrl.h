#pragma once
// The level scan and the automatic merge, on the board container. After every change of the board
// the scan counts the buildings per level into the building list and picks the next pair of equal
// buildings; an auto run (one diamond) slides the second of the pair onto the first every few
// seconds until its time is up.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class AutoMakeTimer_Ctrl;

class ForLoopCtrl final : public engine::Component {
public:
    // Tiles per second of the auto slide.
    static constexpr float kSlideSpeed = 20;

    std::int32_t Listcount = 100;
    std::vector<std::int32_t> InfoInt;           // level number of child k
    std::vector<engine::GameObject*> InfoIntObj; // child k
    std::vector<std::int32_t> InfoIntFind;       // buildings per level, index = level (1..99)
    engine::GameObject* AutoTarget = nullptr;    // the anchor that stays
    engine::GameObject* GoalTarget = nullptr;    // the one slid onto it
    bool AutoMovebool = false;
    engine::GameObject* AutoCoolTimer = nullptr;      // scene: the auto duration bar
    engine::GameObject* AutoMakeTimer = nullptr;      // a scene slot no code reads
    engine::Text* AutoTimerText = nullptr;            // scene
    AutoMakeTimer_Ctrl* autoMakeTimer_Ctrl = nullptr; // a scene slot no code reads
    engine::GameObject* treeCoolMaker = nullptr;      // scene: the generator, whose button auto mode locks
    engine::GameObject* ItemBtnBlue = nullptr;        // scene: the generator's refill button
    float Timer = 0;
    std::int32_t i = 1;

    // The generator's TreeCoolMake(), connected by the scene.
    std::function<void()> TreeCoolMake;

    void FindTreeLevelLoad();
    void TileListLoad();
    void ForLoopFind();
    void FindSameTreeObj();
    void AutoItemOn();
    engine::Routine RoutineTimer();

protected:
    void Awake() override;
    void Update() override;

private:
    void AutoMove();
    void EndMove();
    void SetGeneratorInteractable(bool on, bool refillToo);
    // Where the building being slid stood before its slide.
    engine::GameObject* sliding_ = nullptr;
    engine::Vec3 slideStart_{};
};
