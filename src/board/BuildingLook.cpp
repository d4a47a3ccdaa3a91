#include "board/BuildingLook.h"

#include "board/DragAndDrop.h"
#include "board/TreeInfo.h"
#include "engine/Animator.h"
#include "engine/Device.h"
#include "engine/FramePacer.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "state/DataController.h"

#include <algorithm>
#include <cmath>

namespace {

// Levels whose pictures carry trees, bushes, flower beds or gardens: the village, and a few later
// buildings with planting.
constexpr int kLeafy[] = {18, 31, 33, 35, 43, 48, 49};

float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

engine::SpriteRenderer* Renderer(engine::GameObject* o) {
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void Show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

} // namespace

bool BuildingLook::HasLeaves(int treeType, int treeNum) {
    if (treeType != static_cast<int>(TreeType::Tree)) return false;
    if (treeNum >= 1 && treeNum <= 10) return true;
    return std::find(std::begin(kLeafy), std::end(kLeafy), treeNum) != std::end(kLeafy);
}

engine::Vec2 BuildingLook::Squash(float t) {
    if (t < 0 || t >= kPopSeconds) return {1, 1};
    // Lands squashed, springs up past its height and settles: a damped spring on the height, the
    // width moving the other way so the picture keeps about its area.
    float y = 1 - 0.24f * std::exp(-6.5f * t) * std::cos(17.0f * t);
    float x = 1 + (1 - y) * 0.6f;
    return {x, y};
}

engine::Vec2 BuildingLook::Flight(engine::Vec2 from, float t) {
    return from * (1 - EaseOut(t));
}

void BuildingLook::Start() {
    info_ = GetComponent<TreeInfo>();
    revealedUpTo_ = std::max(revealedUpTo_, DataController::Instance().TreeLevelInt());
}

void BuildingLook::OnEnable() {
    WakeUpdate(); // starts over (see OnDisable)
}

void BuildingLook::OnDisable() {
    Rest();
    started_ = false;
}

void BuildingLook::Rest() {
    lift_ = 0;
    drawn_ = {};
    flightT_ = -1;
    popT_ = burstT_ = revealT_ = -1;
    if (info_ && info_->MyTreeImage) {
        engine::Transform& t = info_->MyTreeImage->transform();
        t.animOffset = {};
        t.animScale = 1;
        t.animStretch = {1, 1};
    }
    Show(shadow, false);
    for (auto* b : burst)
        Show(b, false);
    Show(reveal, false);
}

void BuildingLook::LateUpdate() {
    if (!info_) return;
    const DragAndDrop* dd = DragAndDrop::instance;
    const bool held = dd && dd->_mouseState && dd->target == &gameObject();
    // One pass over the board's buildings per frame does both: the draw order and the feel.
    info_->FollowHeld(held);
    if (!info_->MyTreeImage) return;
    // Held where a drop would fail (a taken tile, another level, off the board) the picture reddens;
    // held where it may land it takes a green hint; at rest it keeps its own colours. Over another
    // building it lets that one show through, so the player sees what stands there.
    if (auto* picture = Renderer(info_->MyTreeImage)) {
        engine::Color tint{};
        if (held) {
            const engine::Vec3 at = dd->CurrentVec;
            const bool off = at.x < 0 || at.x > 9 || at.y < 0 || at.y > 9;
            tint = dd->TileNotbool || off ? engine::Color{1.0f, 0.55f, 0.5f, 1}
                                          : engine::Color{0.82f, 1.0f, 0.8f, 1};
            if (dd->TileNotbool) tint.a = kOverOtherAlpha;
        }
        if (picture->color != tint) picture->color = tint;
    }
    const int num = info_->TreeNum;
    // A building at rest with nothing playing keeps its picture as it is: most of the board, most of
    // the time, costs nothing here. It sleeps until a pick or a new level wakes it (Wake); reduced
    // motion draws a building at rest the same way. The last frame of a pop or a reveal is drawn a hair off
    // the rest pose, so the pose is set first.
    if (started_ && !held && !wasHeld_ && num == lastNum_ && lift_ == 0 && flightT_ < 0 && popT_ < 0 &&
        burstT_ < 0 && revealT_ < 0) {
        Rest();
        lastPosStale_ = true;
        SleepUpdate();
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 pos = transform().position();
    if (lastPosStale_) {
        lastPos_ = pos; // moved while resting (placed, auto merge): nothing to glide from
        lastPosStale_ = false;
    }

    // Leaves only where the picture has greenery; TreeInfo decides when they show at all. Leaves
    // drawn fully transparent need no sway: their animator sleeps until the picture has leaves again
    // and then picks up the sway where it would have been.
    if (auto* leaf = Renderer(info_->LeafAni)) {
        const bool leaves = HasLeaves(static_cast<int>(info_->treeType), num);
        leaf->color.a = leaves ? 1.0f : 0.0f;
        if (auto* sway = info_->LeafAni->GetComponent<engine::Animator>()) sway->SetHidden(!leaves);
    }

    if (!started_) {
        started_ = true;
        lastNum_ = num;
        lastPos_ = pos;
        wasHeld_ = held;
        return;
    }
    const bool reduced = engine::Device::reducedMotion;
    if (reduced && (popT_ >= 0 || burstT_ >= 0 || revealT_ >= 0)) {
        popT_ = burstT_ = revealT_ = -1;
        for (auto* b : burst)
            Show(b, false);
        Show(reveal, false);
    }

    const float k = std::abs(transform().lossyScale().y); // the board's draw scale

    // Held, the picture stays under the finger while the building snaps to the nearest tile. Let go,
    // it flies from where it was drawn to where the building stands now: a short hop onto the tile
    // it was dropped on, or all the way home after a refused drop.
    engine::Vec2 follow{};
    if (held) {
        flightT_ = -1;
        const engine::IsoWorld& iso = scene().iso();
        const auto* at = GetComponent<engine::IsoObject>();
        follow = iso.IsoToWorld(dd->HeldPoint) - iso.IsoToWorld(at ? at->position() : dd->CurrentVec);
    } else if (wasHeld_) {
        const engine::Vec2 sentBack = (lastPos_ - pos).xy();
        const engine::Vec2 from = drawn_ + sentBack;
        if (!reduced && (std::abs(from.x) > 1e-4f || std::abs(from.y) > 1e-4f)) {
            flightFrom_ = from;
            flightT_ = 0;
            const bool wentBack = std::abs(sentBack.x) > 1e-4f || std::abs(sentBack.y) > 1e-4f;
            flightSeconds_ = wentBack ? kReturnSeconds : kLandSeconds;
        }
    }
    engine::Vec2 flight{};
    if (flightT_ >= 0) {
        if (reduced || flightT_ >= flightSeconds_) {
            flightT_ = -1;
        } else {
            flight = Flight(flightFrom_, flightT_ / flightSeconds_);
            flightT_ += dt;
            engine::FramePacer::KeepAwake();
        }
    }
    drawn_ = follow + flight;

    // A merge made this building: its number rose while it stood here.
    if (num > lastNum_ && lastNum_ > 0 && !reduced) {
        popT_ = 0;
        burstT_ = 0;
        if (num == DataController::Instance().TreeLevelInt() && num > revealedUpTo_) {
            revealedUpTo_ = num;
            revealT_ = 0;
        }
    }

    float target = held ? 1.0f : 0.0f;
    lift_ += (target - lift_) * (1 - std::exp(-dt / kLiftSeconds));
    if (reduced || std::abs(target - lift_) < 0.01f) lift_ = target;
    if (lift_ != target) engine::FramePacer::KeepAwake();

    engine::Transform& pic = info_->MyTreeImage->transform();
    engine::Vec2 squash{1, 1};
    if (popT_ >= 0) {
        squash = Squash(popT_);
        popT_ += dt;
        if (popT_ >= kPopSeconds) popT_ = -1;
        engine::FramePacer::KeepAwake();
    }
    float revealScale = 1;
    if (revealT_ >= 0) {
        float r = revealT_ / kRevealSeconds;
        revealScale = 1 + 0.25f * std::sin(std::min(1.0f, r * 1.6f) * 3.14159f) * (1 - r);
    }
    // Squash and reveal grow from the ground point, the lift from the picture's middle.
    float above = (pic.position() - pos).y;
    float sy = squash.y * revealScale;
    pic.animStretch = {squash.x * revealScale, sy};
    pic.animScale = 1 + kLiftScale * lift_;
    pic.animOffset = {drawn_.x, drawn_.y + above * (sy - 1) + kLiftHeight * k * lift_, 0};

    if (shadow) {
        Show(shadow, lift_ > 0);
        if (auto* r = Renderer(shadow)) {
            r->color.a = 0.8f * lift_;
            r->sortingOrder = TreeInfo::kHeldSortingBoost - 1;
        }
        shadow->transform().animOffset = {drawn_.x, drawn_.y, 0};
        shadow->transform().animScale = 1 + 0.15f * lift_;
    }

    if (burstT_ >= 0) {
        float b = burstT_ / kBurstSeconds;
        for (std::size_t i = 0; i < burst.size(); ++i) {
            engine::GameObject* piece = burst[i];
            Show(piece, b < 1);
            float a = 6.2832f * (static_cast<float>(i) + 0.5f) / static_cast<float>(burst.size());
            float reach = 0.95f * k * EaseOut(b);
            piece->transform().animOffset = {std::cos(a) * reach, std::sin(a) * reach * 0.75f + 0.3f * k * b,
                                             0};
            piece->transform().animScale = 1 - 0.6f * b;
            piece->transform().animAlpha = 1 - b * b;
        }
        burstT_ += dt;
        if (b >= 1) burstT_ = -1;
        engine::FramePacer::KeepAwake();
    }
    if (reveal) {
        Show(reveal, revealT_ >= 0);
        if (revealT_ >= 0) {
            float r = revealT_ / kRevealSeconds;
            reveal->transform().animScale = 0.6f + 1.2f * EaseOut(r);
            reveal->transform().animAlpha = r < 0.2f ? r / 0.2f : 1 - (r - 0.2f) / 0.8f;
            reveal->transform().rotation = 40 * r;
            revealT_ += dt;
            if (revealT_ >= kRevealSeconds) revealT_ = -1;
            engine::FramePacer::KeepAwake();
        }
    }

    lastNum_ = num;
    lastPos_ = pos;
    wasHeld_ = held;
}
