#pragma once
// The record of one building, on its root object: kind, level number and the objects that show it.
// It refreshes (picture, size class, ambient effect) when it first starts, after a merge, a level-up
// and a reuse from the pool. Its iso trigger is the merge: while it is the held building (or the auto
// anchor) a building of the same level that meets it is consumed and this one rises a level.
#include "board/TreeType.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Transform;
class IsoObject;
class SpriteRenderer;
} // namespace engine

class TreeInfo : public engine::Component {
public:
    TreeType treeType = TreeType::Tree;
    bool FirstTreebool = false; // no code reads it
    std::int32_t TreeNum = 1;
    std::int32_t TreeLevel = 0;
    std::string TreeSprite;                    // resource name of the picture shown
    engine::GameObject* MyTreeImage = nullptr; // scene: the picture
    engine::GameObject* Coll2D = nullptr;      // scene: the object with the picking outline
    engine::GameObject* TreeAniRoot = nullptr; // scene: replayed after a merge or level-up
    engine::GameObject* LeafAni = nullptr;     // scene: ambient effect
    engine::Transform* Leaf_posY = nullptr;    // scene: anchor of the ambient effect
    float ranValue = 0;
    engine::GameObject* MyObj = nullptr;
    bool dropbool = false; // only an armed building merges
    bool startbool = false;

    // Sorting order of the held building's pictures: above every other building.
    static constexpr int kHeldSortingBoost = 1000;

    void TreeRefresh();
    // Raises this building by one level (the level-up item); false when it is at the top level.
    bool TreeLvupItem();
    void LeafAniStart();
    void TreeLevelCheck();
    engine::Routine LeafAniDelay();
    virtual void TreeSecText(const std::string& /*amount*/) {}

    // Lifts the pictures of the held building above every other building, and back when it is let
    // go. The building's look calls it each frame, as part of drawing the held building.
    void FollowHeld(bool held);
    // Its look, resting, sees a new level or a pick only when woken: whoever changes TreeNum or
    // picks the building calls this.
    void WakeLook();

    engine::IsoObject* iso() const;
    // Picture name for a kind and number: "Tree/Tree_<n>" or "Special/Special_<n>".
    static std::string SpriteName(TreeType type, int treeNum);

protected:
    void Start() override;
    void OnIsoTriggerEnter(engine::IsoCollider& other) override;

private:
    void Merge(TreeInfo& other);
    std::uint64_t leafRoutine_ = 0;
    std::uint64_t fxHide_ = 0;
    bool drawnHeld_ = false;
};
