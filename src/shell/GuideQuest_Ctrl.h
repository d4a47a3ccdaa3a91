#pragma once
// The first-steps guide: a row of guide bars, one shown at a time. Bar 0 until the generator first
// places a building, bar 1 until the first building of level 2 exists; then the guide is complete
// for good (the game manager's stored tutorial progress). Reached through the static `instance`.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class GuideQuest_Ctrl final : public engine::Component {
public:
    static inline GuideQuest_Ctrl* instance = nullptr;

    const std::string key{"Quarrytop"};
    std::vector<engine::GameObject*> Guidbar; // scene: the guide bars in step order

    void GQcurrentPlus(int num);
    void GuidbarReset();
    // Advances the registered guide; nothing when the scene has none.
    static void Plus(int num);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBar(std::size_t n);
};
