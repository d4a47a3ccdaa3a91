#include "board/TreeInfo.h"

#include "board/BuildingLook.h"
#include "board/DragAndDrop.h"
#include "board/ForLoopCtrl.h"
#include "board/SizeClass.h"
#include "board/TileSavePosition.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "rewards/RewardPay.h"
#include "shell/BGSoundCtrl.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "state/DataController.h"

namespace {

constexpr int kWarningMaxLevel = 8;

constexpr float kMergeFxSeconds = 0.6f;

engine::SpriteRenderer* RendererOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Replays an effect the way the scene's animations expect: hidden, then shown again.
void Replay(engine::GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

} // namespace

// Level 3 gives "Tree/Tree_3"; a Special 101 gives "Special/Special_101".
std::string TreeInfo::SpriteName(TreeType type, int treeNum) {
    return (type == TreeType::Special ? "Special/Special_" : "Tree/Tree_") + std::to_string(treeNum);
}

engine::IsoObject* TreeInfo::iso() const {
    return GetComponent<engine::IsoObject>();
}

void TreeInfo::Start() {
    TreeRefresh();
}

void TreeInfo::TreeLevelCheck() {
    // An item without a stored level counts as level 0.
    TreeLevel = engine::PlayerPrefs::GetInt("Item_" + std::to_string(TreeNum) + "_level", 0);
}

void TreeInfo::TreeRefresh() {
    MyObj = &gameObject();
    WakeLook();
    TreeLevelCheck();
    startbool = true;

    if (auto* fx = gameObject().GetChild(0)) fx->SetActive(false);

    TreeSprite = SpriteName(treeType, TreeNum);
    if (auto* r = RendererOf(MyTreeImage)) r->sprite = TreeSprite;

    ranValue = engine::Random::Range(0.1f, 3.0f);
    LeafAniStart();

    const SizeClass* cls = SizeClass::Of(TreeNum);
    if (!cls) return; // keeps the previous size and outline
    if (MyTreeImage) MyTreeImage->transform().localPosition = {0, cls->pictureHeight, 0};
    if (auto* outline = Coll2D ? Coll2D->GetComponent<engine::Collider2D>() : nullptr;
        outline && outline->points.size() >= 6) {
        outline->points[0] = {0, cls->top};
        outline->points[1] = {-0.64f, cls->shoulder};
        outline->points[5] = {0.64f, cls->shoulder};
    }
    if (Leaf_posY) Leaf_posY->localPosition = {0, cls->leafHeight, 0};
}

void TreeInfo::LeafAniStart() {
    // Drops a delay still waiting, so repeated refreshes leave one at most; handle 0 means none is
    // running.
    if (leafRoutine_) StopCoroutine(leafRoutine_);
    leafRoutine_ = gameObject().activeInHierarchy() ? StartCoroutine(LeafAniDelay()) : 0;
}

engine::Routine TreeInfo::LeafAniDelay() {
    co_await engine::Wait(ranValue);
    if (LeafAni && !DataController::Instance().Optimizebool) LeafAni->SetActive(true);
}

void TreeInfo::WakeLook() {
    if (auto* look = GetComponent<BuildingLook>()) look->Wake();
}

void TreeInfo::FollowHeld(bool held) {
    // The renderer orders buildings by their row; the held one is lifted above all of them.
    if (held == drawnHeld_) return;
    drawnHeld_ = held;
    int order = held ? kHeldSortingBoost : 0;
    for (engine::GameObject* part :
         {MyTreeImage, LeafAni, gameObject().GetChild(0), gameObject().GetChild(3)})
        if (auto* r = RendererOf(part)) r->sortingOrder = order;
}

void TreeInfo::OnIsoTriggerEnter(engine::IsoCollider& otherCollider) {
    engine::GameObject& other = otherCollider.gameObject();
    // Only a building with dropbool set reacts, so of two touching buildings the dropped one
    // absorbs the other.
    if (other.tag != "Target" || !dropbool) return;
    auto* otherInfo = other.GetComponent<TreeInfo>();
    if (!otherInfo) return;
    // Two level 4 buildings merge if TreeMaxLevelcount is above 4; unequal levels, or a pair at
    // the maximum, make the drop invalid.
    if (otherInfo->TreeNum == TreeNum && TreeNum < DataController::Instance().TreeMaxLevelcount)
        Merge(*otherInfo);
    else
        DragAndDrop::Instance().TileNotbool = true;
}

void TreeInfo::Merge(TreeInfo& other) {
    // The survivor's new level, the layout without the other and the top level are saved together.
    engine::PlayerPrefs::Batch batch;
    dropbool = false;

    other.TreeNum = 0;
    if (other.LeafAni) other.LeafAni->SetActive(false);
    other.gameObject().SetActive(false);
    other.gameObject().SetParent(GM::Instance().TileDestroy);

    DragAndDrop& dd = DragAndDrop::Instance();
    if (dd.forLoopCtrl) dd.forLoopCtrl->GoalTarget = nullptr;
    dd.TileNotbool = false;
    dd.EditMode_Off();

    TreeNum += 1;
    TreeRefresh();

    DataController& data = DataController::Instance();
    if (data.TreeLevelInt() < TreeNum) {
        data.TreeLevelInt(data.TreeLevelInt() + 1);
        data.FirstTreeItem();
    }
    // The layout saved by EditMode_Off still holds the old level (or nothing, while a finger or the
    // auto run goes on): a kill from here on must find the merged building.
    if (TileSavePosition* board = dd.tileSavePosition) {
        board->CheckTileList();
        board->TileListSave();
    }

    Replay(TreeAniRoot);
    if (!data.Optimizebool) {
        engine::GameObject* fx = gameObject().GetChild(0);
        Replay(fx);
        // The burst plays once; it is not part of the standing building.
        if (fxHide_) StopCoroutine(fxHide_);
        fxHide_ = fx ? Invoke([fx] { fx->SetActive(false); }, kMergeFxSeconds) : 0;
    }
    BGSoundCtrl::PlayTreeMerge();
}

bool TreeInfo::TreeLvupItem() {
    DataController& data = DataController::Instance();
    if (TreeNum >= data.TreeMaxLevelcount) {
        Language_Ctrl::Warning(kWarningMaxLevel);
        return false;
    }
    TreeNum += 1;
    Replay(TreeAniRoot);
    TreeRefresh();
    engine::GameObject* fx = gameObject().GetChild(0);
    Replay(fx);
    if (fxHide_) StopCoroutine(fxHide_);
    fxHide_ = fx ? Invoke([fx] { fx->SetActive(false); }, kMergeFxSeconds) : 0;
    data.TreeLvDia(rewards::SaturatedAdd(data.TreeLvDia(), 10));
    BGSoundCtrl::PlayTreeMerge();
    // Saved and counted at once: a quit right after keeps the level, and the counts and income
    // follow without waiting for the next release on the board.
    if (auto* board =
            gameObject().parent() ? gameObject().parent()->GetComponent<TileSavePosition>() : nullptr) {
        board->CheckTileList();
        board->TileListSave();
        if (auto* scan = board->GetComponent<ForLoopCtrl>()) scan->FindTreeLevelLoad();
    }
    if (data.TreeLevelInt() < TreeNum) {
        data.TreeLevelInt(data.TreeLevelInt() + 1);
        data.FirstTreeItem();
    }
    return true;
}
