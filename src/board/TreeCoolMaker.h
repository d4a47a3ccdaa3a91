#pragma once
// The generator button: a stock of level-1 buildings shown as "n/m". A tap places one on the first
// free tile and starts the refill timer; the blue button fills the whole stock for one diamond. The
// stock and its size are stored in DataController; this component keeps nothing of its own.
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class DownCooltimer;
class TileSavePosition;
class ForLoopCtrl;

class TreeCoolMaker final : public engine::Component {
public:
    engine::Text* coolTreeCountText = nullptr;
    DownCooltimer* downCooltimer = nullptr;
    engine::GameObject* ItemBtnBlue = nullptr;
    engine::GameObject* ItemBlueAni = nullptr;
    TileSavePosition* tileSavePosition = nullptr; // scene
    ForLoopCtrl* forLoopCtrl = nullptr;           // not used here
    bool updatebool = false;                      // the count is flashing green

    void TreeCoolMake();
    void ItemTreeMax();
    void AutoZeroTreeCheck();
    void ItemPlus();
    void coolTreeCountTextColor();
    engine::Routine TextColorTrans();

protected:
    void Update() override;

private:
    static void Warn(int child, int point);
    int shownCurrent_ = 0, shownMax_ = 0;
    bool drawn_ = false;
};
