#pragma once
// A burst of small reward icons: copies of the template of one kind, placed around the UI root, each
// flying to its counter on the HUD (RewardIconMove), where it adds one unit.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"

#include <vector>

namespace engine {
class GameObject;
}

class RewardTypeCreate_Ctrl final : public engine::Component {
public:
    enum class RW_Type { Dia = 0, Ticket = 1, Blue = 2 };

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

private:
    // Makes icon i of kind `type` at `at`; nothing for an unknown kind or a missing template.
    void CreateIcon(int type, engine::Vec2 at);
};
