#include "rewards/RewardTypeCreate_Ctrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "rewards/RewardIconMove.h"
#include "rewards/RewardPay.h"

#include <algorithm>

void RewardTypeCreate_Ctrl::Awake() {
    engine::RegisterInstance(instance, this);
}

void RewardTypeCreate_Ctrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

const RewardTypeCreate_Ctrl::Held& RewardTypeCreate_Ctrl::held() {
    static const Held none;
    return instance ? instance->held_ : none;
}

std::vector<RewardIconMove*> RewardTypeCreate_Ctrl::Burst(RW_Type type, int count) {
    count = std::min({count, RWcount, static_cast<int>(RWtansform.size())});
    std::vector<RewardIconMove*> icons;
    for (int i = 0; i < count; ++i) {
        // Tilted by a fixed spread: showing a payment draws nothing from the game's random numbers.
        const float tilt = static_cast<float>((i * 17) % 41 - 20);
        RewardIconMove* icon =
            CreateIcon(static_cast<int>(type), RWtansform[static_cast<std::size_t>(i)], tilt);
        if (icon) icons.push_back(icon);
        if (!icon || !icon->Target) {
            // No counter to fly to: the counter shows the amount at once.
            for (RewardIconMove* made : icons)
                scene().Destroy(made->gameObject());
            return {};
        }
    }
    if (!icons.empty()) holdUntil_ = engine::Time::time() + kHoldSeconds;
    return icons;
}

void RewardTypeCreate_Ctrl::ShowPaid(RW_Type type, int amount) {
    if (!instance || amount <= 0 || (type != RW_Type::Dia && type != RW_Type::Ticket)) return;
    // One icon a unit for a few, the usual burst for more; each brings its share in, the last the rest.
    const std::vector<RewardIconMove*> icons = instance->Burst(type, amount);
    if (icons.empty()) return;
    const int count = static_cast<int>(icons.size());
    int& held = type == RW_Type::Dia ? instance->held_.dia : instance->held_.ticket;
    held = rewards::SaturatedAdd(held, amount);
    for (int i = 0; i < count; ++i) {
        const int part = i + 1 < count ? amount / count : amount - amount / count * (count - 1);
        icons[static_cast<std::size_t>(i)]->landed = [type, part] {
            if (!instance) return;
            int& h = type == RW_Type::Dia ? instance->held_.dia : instance->held_.ticket;
            h = std::max(0, h - part);
        };
    }
}

void RewardTypeCreate_Ctrl::ShowPaidGold(const BigNumber& amount) {
    if (!instance || amount.Sign() <= 0) return;
    const std::vector<RewardIconMove*> icons = instance->Burst(RW_Type::Gold, instance->RWcount);
    if (icons.empty()) return;
    const auto count = static_cast<long>(icons.size());
    const BigNumber share = amount / BigNumber(count);
    instance->held_.gold = instance->held_.gold + amount;
    for (long i = 0; i < count; ++i) {
        const BigNumber part = i + 1 < count ? share : amount - share * BigNumber(count - 1);
        icons[static_cast<std::size_t>(i)]->landed = [part] {
            if (!instance) return;
            BigNumber& h = instance->held_.gold;
            h = part < h ? h - part : BigNumber(0);
        };
    }
}

void RewardTypeCreate_Ctrl::Update() {
    if (holdUntil_ > 0 && engine::Time::time() >= holdUntil_) {
        held_ = {};
        holdUntil_ = 0;
    }
}

void RewardTypeCreate_Ctrl::RwStart() {
    RWtypeCreateCount(static_cast<int>(rw_type));
}

RewardIconMove* RewardTypeCreate_Ctrl::CreateIcon(int type, engine::Vec2 at, float rotation) {
    if (type < 0 || type >= static_cast<int>(RWicons.size()) || !RWicons[static_cast<std::size_t>(type)]) {
        engine::log::Warn("reward icons: no template of kind {}", type);
        return nullptr;
    }
    engine::GameObject& icon = scene().Instantiate(RWicons[static_cast<std::size_t>(type)], UiRoot);
    auto& t = icon.transform();
    t.localScale = {1, 1, 1};
    t.rotation = rotation;
    t.localPosition = {at.x, at.y, 0};
    icon.SetActive(true);
    auto* move = icon.GetComponent<RewardIconMove>();
    if (move)
        move->Target =
            type < static_cast<int>(RWtargets.size()) ? RWtargets[static_cast<std::size_t>(type)] : nullptr;
    return move;
}

void RewardTypeCreate_Ctrl::RWtypeCreateCount(int type) {
    for (int i = 0; i < RWcount; ++i) {
        if (i >= static_cast<int>(RWtansform.size())) {
            engine::log::Warn("reward icons: {} start places for {} icons", RWtansform.size(), RWcount);
            return;
        }
        CreateIcon(type, RWtansform[static_cast<std::size_t>(i)], engine::Random::Range(-20.0f, 20.0f));
    }
}

void RewardTypeCreate_Ctrl::FinalTicketCreateCount(int type) {
    if (static_cast<int>(Finaltansform.size()) < RWcount)
        Finaltansform.resize(static_cast<std::size_t>(std::max(RWcount, 0)));
    for (int i = 0; i < RWcount; ++i) {
        engine::Vec2& at = Finaltansform[static_cast<std::size_t>(i)];
        at = {engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(-300.0f, -200.0f)};
        CreateIcon(type, at, engine::Random::Range(-20.0f, 20.0f));
    }
}

void RewardTypeCreate_Ctrl::GlowbarRoot_Reset() {
    if (!GlowbarRoot) return;
    for (auto* child : GlowbarRoot->children())
        child->SetActive(false);
}
