#pragma once
// The board scene's game manager: holds the pool of buildings consumed by merges, the two looks of the
// building-effect switch, the auto-merge loop setting and the tutorial progress. One per board scene,
// reached through Instance(); rebuilt with every load of the scene.
#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
}

class RedCooltimer;
class TapButtonCtrl;
namespace engine {
class Button;
}

class GM final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* TutoCheck = "ReviewYesCheckQuarrytop";
    };

    // The registered manager; found in the active scene, or made on a new object "GM".
    static GM& Instance();
    static inline GM* instance = nullptr;

    const std::string key{"Quarrytop"};
    engine::GameObject* GoldFxobj_on = nullptr;  // scene: effect switch, "on" look
    engine::GameObject* GoldFxobj_off = nullptr; // scene: effect switch, "off" look
    engine::GameObject* TileDestroy = nullptr;   // scene: pool; consumed buildings wait there inactive
    bool AutoLoopbool = false;                   // scene: a finished auto run starts the next one

    // Tutorial progress: 0 while the guide runs.
    int TutoCheck() const;
    void TutoCheck(int value);

    RedCooltimer* redCooltimer = nullptr; // scene: the fever ring
    // Starts the fever after its reward; nothing while one runs.
    void RedItemUse();

    engine::GameObject* ReviewPanel = nullptr;      // scene: the review request window
    engine::Button* RandomCaseBackButton = nullptr; // scene: back button of the random box panel
    TapButtonCtrl* tapButtonCtrl = nullptr;         // scene: the panel tabs

    // The panel the back key acts on, with its number; none registers no panel.
    void BackPanel(engine::GameObject* panel, int num);
    engine::GameObject* backObjPanel() const { return BackObjPanel; }
    int backNumber() const { return backnum; }
    void ReviewWindow_Open();
    void ReviewWindow_Close();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* BackObjPanel = nullptr;
    int backnum = 0;
};
