#pragma once
// The first-steps guide: one guide bar shown at a time until the guide is complete. Its progress is
// the game manager's TutoCheck. Registered as `instance` while its scene lives.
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
    std::vector<engine::GameObject*> Guidbar; // scene: the bars in step order

    // 1: the first building was placed, bar 1 shows; 2: the first level 2, the guide is complete.
    void GQcurrentPlus(int num);
    void GuidbarReset();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBar(std::size_t k);
};
