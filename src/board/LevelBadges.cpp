#include "board/LevelBadges.h"

#include "board/DragAndDrop.h"
#include "board/TileSavePosition.h"
#include "board/TreeInfo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/PlayerOptions.h"

#include <cmath>
#include <string>

namespace {
constexpr float kSize = 34;
// Where a badge sits on its building, in world units at board scale 1: at the right of the picture,
// a little above the ground, so it covers the footprint's corner and not the building's face.
constexpr float kRight = 0.42f, kUp = 0.3f;
} // namespace

void LevelBadges::Start() {
    if (!board)
        if (auto* layout = scene().FindObjectOfType<TileSavePosition>(true)) board = &layout->gameObject();
}

LevelBadges::Badge& LevelBadges::At(std::size_t i) {
    while (pool_.size() <= i) {
        auto& root = scene().CreateObject("Badge_" + std::to_string(pool_.size()), &gameObject());
        root.transform().size = {kSize, kSize};
        auto* plate = root.AddComponent<engine::Image>();
        plate->sprite = "ui/badge";
        plate->raycastTarget = false;
        auto& label = scene().CreateObject("Level", &root);
        label.transform().size = {kSize + 12, kSize};
        auto* t = label.AddComponent<engine::Text>();
        t->fontSize = 19;
        t->bold = true;
        t->color = engine::Color::Rgb(0xffffff);
        pool_.push_back({&root, t, -1});
    }
    return pool_[i];
}

void LevelBadges::LateUpdate() {
    std::size_t used = 0;
    const engine::Camera* cam = engine::Camera::main();
    if (PlayerOptions::levelBadges() && board && cam) {
        // A held building carries its badge where its picture is drawn, over every other badge; the
        // building standing on the tile under it shows none meanwhile, so the number over the held
        // picture is always its own.
        const DragAndDrop* dd = DragAndDrop::instance;
        const engine::GameObject* held = dd && dd->_mouseState ? dd->target : nullptr;
        const auto* heldAt = held ? held->GetComponent<engine::IsoObject>() : nullptr;
        auto place = [&](engine::GameObject& b, const TreeInfo& info, engine::Vec2 drawnOffset) {
            float k = std::abs(b.transform().lossyScale().y);
            engine::Vec3 w = b.transform().position();
            engine::Vec3 s =
                cam->WorldToScreenPoint({w.x + drawnOffset.x + kRight * k, w.y + drawnOffset.y + kUp * k, 0});
            engine::Vec2 at = engine::Canvas::ScreenToCanvas({s.x, s.y});
            Badge& badge = At(used++);
            if (badge.num != info.TreeNum) {
                badge.num = info.TreeNum;
                badge.number->text = std::to_string(info.TreeNum);
            }
            badge.root->transform().localPosition = {std::round(at.x), std::round(at.y), 0};
            if (!badge.root->activeSelf()) badge.root->SetActive(true);
        };
        const TreeInfo* heldInfo = nullptr;
        for (int c = 0; c < board->ChildCount(); ++c) {
            engine::GameObject* b = board->GetChild(c);
            auto* info = b ? b->GetComponent<TreeInfo>() : nullptr;
            if (!info || !b->activeInHierarchy() || info->TreeNum <= 0 || info->treeType != TreeType::Tree)
                continue;
            if (b == held) {
                heldInfo = info;
                continue;
            }
            if (heldAt) {
                const auto* at = b->GetComponent<engine::IsoObject>();
                if (at && at->position().x == heldAt->position().x &&
                    at->position().y == heldAt->position().y)
                    continue;
            }
            place(*b, *info, {});
        }
        if (heldInfo) {
            const engine::GameObject* picture = heldInfo->MyTreeImage;
            const engine::Vec3 lifted = picture ? picture->transform().animOffset : engine::Vec3{};
            place(heldInfo->gameObject(), *heldInfo, lifted.xy());
        }
    }
    for (std::size_t i = used; i < pool_.size(); ++i)
        if (pool_[i].root->activeSelf()) pool_[i].root->SetActive(false);
    shown_ = static_cast<int>(used);
}
