#include "rewards/RewardTypeCreate_Ctrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rewards/RewardIconMove.h"

void RewardTypeCreate_Ctrl::RwStart() {
    RWtypeCreateCount(static_cast<int>(rw_type));
}

void RewardTypeCreate_Ctrl::CreateIcon(int type, engine::Vec2 at) {
    if (type < 0 || type >= static_cast<int>(RWicons.size()) || !RWicons[static_cast<std::size_t>(type)]) {
        engine::log::Warn("reward icons: no template of kind {}", type);
        return;
    }
    engine::GameObject& icon = scene().Instantiate(RWicons[static_cast<std::size_t>(type)], UiRoot);
    auto& t = icon.transform();
    t.localScale = {1, 1, 1};
    t.rotation = engine::Random::Range(-20.0f, 20.0f);
    t.localPosition = {at.x, at.y, 0};
    icon.SetActive(true);
    if (auto* move = icon.GetComponent<RewardIconMove>())
        move->Target =
            type < static_cast<int>(RWtargets.size()) ? RWtargets[static_cast<std::size_t>(type)] : nullptr;
}

void RewardTypeCreate_Ctrl::RWtypeCreateCount(int type) {
    for (int i = 0; i < RWcount; ++i) {
        if (i >= static_cast<int>(RWtansform.size())) {
            engine::log::Warn("reward icons: {} start places for {} icons", RWtansform.size(), RWcount);
            return;
        }
        CreateIcon(type, RWtansform[static_cast<std::size_t>(i)]);
    }
}

void RewardTypeCreate_Ctrl::FinalTicketCreateCount(int type) {
    if (static_cast<int>(Finaltansform.size()) < RWcount)
        Finaltansform.resize(static_cast<std::size_t>(std::max(RWcount, 0)));
    for (int i = 0; i < RWcount; ++i) {
        engine::Vec2& at = Finaltansform[static_cast<std::size_t>(i)];
        at = {engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(-300.0f, -200.0f)};
        CreateIcon(type, at);
    }
}

void RewardTypeCreate_Ctrl::GlowbarRoot_Reset() {
    if (!GlowbarRoot) return;
    for (auto* child : GlowbarRoot->children())
        child->SetActive(false);
}
