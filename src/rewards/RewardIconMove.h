#pragma once
// One flying reward icon: a tenth of a second after it appears it flies straight to its counter, and
// when its trigger meets a counter it adds one unit of that counter's currency, pops the counter and
// goes away. An icon pays at most once, even when it touches two counters in one step. An icon of a
// reward that is paid already pays nothing: it lands on its own counter only and tells `landed`.
#include "engine/Component.h"

#include <functional>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

class RewardIconMove final : public engine::Component {
public:
    static constexpr const char* kDiaTag = "DiaIcon";
    static constexpr const char* kTicketTag = "TicketIcon";
    static constexpr const char* kBlueTag = "BluePotion";
    static constexpr const char* kGoldTag = "GoldIcon";
    static constexpr const char* kExitTrigger = "ExitTrigger";

    engine::GameObject* Target = nullptr;
    std::function<void()> landed; // set: shows a payment made elsewhere instead of paying
    bool movebool = false;
    // Canvas pixels in one world unit, for an icon that flies on a UI canvas (1 in the world).
    float pixelsPerUnit = 1;

    void StartDelay() { movebool = true; }
    bool arrived() const { return arrived_; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    float speed = 8; // world units per second
    bool arrived_ = false;
};
