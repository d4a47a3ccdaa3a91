#pragma once
// How a building feels under the finger, drawn only: lifted with a shadow while held and drawn
// under the finger while the building itself snaps from tile to tile, flying back after a refused drop, a
// squash-and-bounce with a burst when a merge makes it, a longer reveal the first time its level is reached,
// and leaf particles only on buildings that have greenery. It never moves the building itself (only the
// visual offsets of its picture and its own effect pieces), so the board's rules, timings and layout are
// untouched. With reduced motion the lift and the flights are instant and merges do not pop; the held picture
// still stays under the finger. Sits on the building's root next to TreeInfo.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class TreeInfo;

class BuildingLook final : public engine::Component {
public:
    static constexpr float kLiftScale = 0.08f;     // the held picture grows by this share
    static constexpr float kLiftHeight = 0.45f;    // and rises this far (world units at scale 1)
    static constexpr float kLiftSeconds = 0.06f;   // time constant of lifting and setting down
    static constexpr float kLandSeconds = 0.08f;   // from the finger onto the tile it was let go on
    static constexpr float kReturnSeconds = 0.15f; // back home after a refused drop
    static constexpr float kOverOtherAlpha = 0.7f; // held over another building
    static constexpr float kPopSeconds = 0.55f;
    static constexpr float kBurstSeconds = 0.5f;
    static constexpr float kRevealSeconds = 1.1f;

    // Scene: the pieces this look moves, made with the building.
    engine::GameObject* shadow = nullptr;
    std::vector<engine::GameObject*> burst;
    engine::GameObject* reveal = nullptr;

    // Whether a building of this kind and number carries leaves (and so its leaf particles).
    static bool HasLeaves(int treeType, int treeNum);

    // The squash of a merge pop at `t` seconds: x and y scale of the picture.
    static engine::Vec2 Squash(float t);

    // A look at rest sleeps: nothing of it moves until the building is picked up or its level
    // changes. The drag calls this on a pick, the building on a new level.
    void Wake() { WakeUpdate(); }

    // The picture's offset from where the building stands, a share `t` (0 to 1) of the way through a
    // flight that started `from` it: eases out, exactly `from` at 0 and nothing at 1.
    static engine::Vec2 Flight(engine::Vec2 from, float t);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rest();
    TreeInfo* info_ = nullptr;
    bool started_ = false;
    bool wasHeld_ = false;
    int lastNum_ = 0;
    engine::Vec3 lastPos_{};
    bool lastPosStale_ = false; // not followed while the building rests
    float lift_ = 0;
    engine::Vec2 drawn_{};      // the picture's offset last frame: finger and flight together
    engine::Vec2 flightFrom_{}; // the flight after a release starts at this offset
    float flightT_ = -1, flightSeconds_ = kReturnSeconds;
    float popT_ = -1, burstT_ = -1, revealT_ = -1;
    static inline int revealedUpTo_ = 0;
};
