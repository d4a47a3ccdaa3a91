#pragma once
// A burst of small reward icons: copies of the template of one kind, placed around the UI root, each
// flying to its counter on the HUD (RewardIconMove), where it adds one unit. The same bursts show
// the rewards other panels pay at once: the counter then holds the paid amount back and counts it
// in as the icons land. One per board scene, reached through `instance`.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "state/BigNumber.h"

#include <vector>

namespace engine {
class GameObject;
}
class RewardIconMove;

class RewardTypeCreate_Ctrl final : public engine::Component {
public:
    enum class RW_Type { Dia = 0, Ticket = 1, Blue = 2, Gold = 3 };
    // A held amount is let go after this long even if an icon never lands.
    static constexpr float kHoldSeconds = 2.5f;

    static inline RewardTypeCreate_Ctrl* instance = nullptr;

    // What the counters do not show yet of what is stored: the amounts still in flight.
    struct Held {
        int dia = 0, ticket = 0;
        BigNumber gold;
    };
    static const Held& held();
    // A reward already stored: a burst of its kind flies to the counter, which shows the amount as
    // the icons land. Nothing flies without a board scene, or for an amount of 0.
    static void ShowPaid(RW_Type type, int amount); // diamonds or tickets
    static void ShowPaidGold(const BigNumber& amount);

    RW_Type rw_type = RW_Type::Dia;             // scene: the kind RwStart sends
    engine::GameObject* UiRoot = nullptr;       // scene: parent of the icons
    std::vector<engine::Prefab> RWicons;        // scene: icon templates, by kind
    std::vector<engine::GameObject*> RWtargets; // scene: the counters, by kind
    int RWcount = 0;                            // scene: icons per burst
    engine::GameObject* GlowbarRoot = nullptr;  // scene
    std::vector<engine::Vec2> RWtansform;       // scene: start of icon i of a normal burst
    std::vector<engine::Vec2> Finaltansform;    // drawn anew by each final burst

    void RwStart();
    void RWtypeCreateCount(int type);
    void FinalTicketCreateCount(int type);
    void GlowbarRoot_Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Makes an icon of kind `type` at `at`; nothing for an unknown kind or a missing template.
    RewardIconMove* CreateIcon(int type, engine::Vec2 at, float rotation);
    // `count` icons of a kind at the burst's start places, each with its counter; none at all when
    // one would have no counter. Starts the hold's time limit.
    std::vector<RewardIconMove*> Burst(RW_Type type, int count);
    Held held_;
    float holdUntil_ = 0;
};
