#include "board/ForLoopCtrl.h"

#include "board/AutoCooltimer.h"
#include "board/DragAndDrop.h"
#include "board/TapButtonCtrl.h"
#include "board/TileMapCtrl.h"
#include "board/TreeInfo.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWarningNoDia = 4;

// Short of diamonds: the shop tab shows where to get them.
void Tap_C_Btn() {
    if (TapButtonCtrl* tabs = GM::Instance().tapButtonCtrl) tabs->Tap_C_Btn();
}

// A missing object or one without TreeInfo counts as level 0, which the counting and the pairing
// both skip.
int TreeNumOf(const engine::GameObject* o) {
    const auto* info = o ? o->GetComponent<TreeInfo>() : nullptr;
    return info ? info->TreeNum : 0;
}

void Arm(engine::GameObject* o, bool on) {
    if (auto* info = o ? o->GetComponent<TreeInfo>() : nullptr) info->dropbool = on;
}

} // namespace

void ForLoopCtrl::Awake() {
    InfoInt.assign(static_cast<std::size_t>(Listcount), 0);
    InfoIntObj.assign(static_cast<std::size_t>(Listcount), nullptr);
    InfoIntFind.assign(static_cast<std::size_t>(Listcount), 0);
}

// The order matters: the lists are cleared so no old counts or pointers remain, then filled from
// the children, and only then read by the count and the pair search.
void ForLoopCtrl::FindTreeLevelLoad() {
    auto n = static_cast<std::size_t>(std::max(Listcount, 0));
    InfoInt.assign(n, 0);
    InfoIntObj.assign(n, nullptr);
    InfoIntFind.assign(n, 0);
    TileListLoad();
    ForLoopFind();
    FindSameTreeObj();
}

void ForLoopCtrl::TileListLoad() {
    const auto& children = gameObject().children();
    if (children.size() > InfoInt.size())
        engine::log::Warn("level scan: {} buildings, only {} are counted", children.size(), InfoInt.size());
    // Children beyond Listcount are left out of both the counts and the pairing.
    std::size_t n = std::min(children.size(), InfoInt.size());
    for (std::size_t k = 0; k < n; ++k) {
        InfoInt[k] = TreeNumOf(children[k]);
        InfoIntObj[k] = children[k];
    }
}

void ForLoopCtrl::ForLoopFind() {
    // Levels 1..99 only: special buildings (100 and up) earn from their own rows.
    for (std::int32_t level : InfoInt)
        if (level >= 1 && level <= 99 && static_cast<std::size_t>(level) < InfoIntFind.size())
            ++InfoIntFind[static_cast<std::size_t>(level)];
    // Called after the counting, so the totals are complete by then.
    DataController::Instance().ItemButtonsCount();
}

void ForLoopCtrl::FindSameTreeObj() {
    // One walk finds the first two buildings of every level; the search over levels then reads them.
    const int maxLevel = DataController::Instance().TreeMaxLevelcount;
    std::array<engine::GameObject*, 2> none{};
    // One extra entry lets a level serve directly as the index, up to Listcount itself.
    std::vector<std::array<engine::GameObject*, 2>> firstTwo(
        static_cast<std::size_t>(std::max(Listcount, 0)) + 1, none);
    // Children fill the list from the front, so the first null marks its unused end.
    for (std::size_t k = 0; k < InfoIntObj.size() && InfoIntObj[k]; ++k) {
        int level = InfoInt[k];
        if (level < 1 || level > Listcount) continue;
        auto& slot = firstTwo[static_cast<std::size_t>(level)];
        if (!slot[0])
            slot[0] = InfoIntObj[k];
        else if (!slot[1])
            slot[1] = InfoIntObj[k];
    }
    AutoTarget = nullptr;
    GoalTarget = nullptr;
    // The search resumes at the level of the last pair instead of starting over. With pairs on
    // levels 2 and 5 and i at 5, level 5 is taken again; level 2 comes up only after a search has
    // run to the end and set i back to 1.
    if (i < 1) i = 1;
    for (; i <= Listcount; ++i) {
        const auto& slot = firstTwo[static_cast<std::size_t>(i)];
        // Buildings at the maximum level or above are never paired.
        bool pairable = i < maxLevel;
        AutoTarget = pairable ? slot[0] : nullptr;
        GoalTarget = pairable ? slot[1] : nullptr;
        if (AutoTarget && GoalTarget) return; // i keeps the level of this pair
    }
    // No pair was found from i upwards. AutoTarget may still hold a lone building, so AutoMove
    // tests both targets before sliding.
    GoalTarget = nullptr;
    i = 1;
}

void ForLoopCtrl::AutoItemOn() {
    DataController& data = DataController::Instance();
    if (data.AutoRutinebool) return;
    if (data.Dia() <= 0) {
        Language_Ctrl::Warning(kWarningNoDia);
        Tap_C_Btn();
        return;
    }
    // A finger may still hold a building (the button was tapped with another one); the run moves
    // buildings on its own, so the held one goes home first rather than stay on a tile it was
    // only passing over.
    DragAndDrop::Instance().ReturnHeldBuilding();
    data.Dia(data.Dia() - 1);
    if (AutoCoolTimer) {
        AutoCoolTimer->SetActive(true);
        if (auto* bar = AutoCoolTimer->GetComponent<AutoCooltimer>()) {
            bar->updateTime = 0;
            bar->canSlider = true;
        }
    }
    Timer = data.AutoTimer();
    data.AutoRutinebool = true;
    StartCoroutine(RoutineTimer());
}

void ForLoopCtrl::SetGeneratorInteractable(bool on, bool refillToo) {
    if (auto* b = treeCoolMaker ? treeCoolMaker->GetComponent<engine::Button>() : nullptr)
        b->interactable = on;
    if (!refillToo) return;
    if (auto* b = ItemBtnBlue ? ItemBtnBlue->GetComponent<engine::Button>() : nullptr) b->interactable = on;
}

engine::Routine ForLoopCtrl::RoutineTimer() {
    // The store is fetched again after every wait rather than held across it.
    while (DataController::Instance().AutoRutinebool) {
        if (Timer > 0) {
            co_await engine::Wait(DataController::Instance().AutoCoroutineTime());
            AutoMovebool = true;
            SetGeneratorInteractable(false, false);
            continue;
        }
        DataController& data = DataController::Instance();
        data.AutoRutinebool = false;
        AutoMovebool = false;
        if (sliding_) {
            // Time is up in the middle of a slide: the building goes back to the tile it left, so
            // the layout keeps whole tiles and no two buildings share one.
            if (sliding_ == GoalTarget && sliding_->parent() == &gameObject())
                if (auto* at = sliding_->GetComponent<engine::IsoObject>()) at->SetPosition(slideStart_);
            sliding_ = nullptr;
            Arm(AutoTarget, false);
            Arm(GoalTarget, false);
            DragAndDrop::Instance().MouseUpCheck();
            if (auto* tiles = DragAndDrop::Instance().tileMapCtrl) {
                tiles->TileEditOn();
                tiles->TileEditOff();
            }
        }
        if (GM::Instance().AutoLoopbool) AutoItemOn();
        if (!data.AutoRutinebool) SetGeneratorInteractable(true, true);
        co_return;
    }
}

void ForLoopCtrl::Update() {
    if (AutoMovebool) AutoMove();
}

void ForLoopCtrl::AutoMove() {
    DragAndDrop& dd = DragAndDrop::Instance();
    dd.target = AutoTarget;
    if (auto* info = AutoTarget ? AutoTarget->GetComponent<TreeInfo>() : nullptr; info && dd._mouseState)
        info->WakeLook();
    Arm(AutoTarget, true);
    if (!AutoTarget || !GoalTarget) {
        EndMove();
        return;
    }
    auto* goal = GoalTarget->GetComponent<engine::IsoObject>();
    auto* anchor = AutoTarget->GetComponent<engine::IsoObject>();
    if (!goal || !anchor) {
        EndMove();
        return;
    }
    if (sliding_ != GoalTarget) {
        sliding_ = GoalTarget;
        slideStart_ = goal->position();
    }
    engine::Vec3 from = goal->position(), to = anchor->position();
    engine::Vec3 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float step = kSlideSpeed * engine::Time::deltaTime();
    goal->SetPosition(length <= step ? to : from + d * (step / length));
}

void ForLoopCtrl::EndMove() {
    // The scan inside MouseUpCheck picks new targets, so the old pair must be disarmed first.
    Arm(AutoTarget, false);
    Arm(GoalTarget, false);
    sliding_ = nullptr;
    DragAndDrop& dd = DragAndDrop::Instance();
    dd.MouseUpCheck();
    AutoMovebool = false;
    if (dd.tileMapCtrl) {
        dd.tileMapCtrl->TileEditOn();
        dd.tileMapCtrl->TileEditOff();
    }
    if (TreeCoolMake) TreeCoolMake();
}
