#include "rewards/RewardIconMove.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "state/DataController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Counters stop at the largest count instead of wrapping to negative.
int AddOne(int have) {
    return have < std::numeric_limits<int>::max() ? have + 1 : have;
}

} // namespace

void RewardIconMove::Start() {
    Invoke([this] { StartDelay(); }, 0.1f);
}

void RewardIconMove::Update() {
    if (!Target || Target->destroyed()) return;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = Target->transform().position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    if (movebool && distance > 0) {
        const float step = std::min(distance, speed * pixelsPerUnit * engine::Time::deltaTime());
        transform().SetPosition({from.x + dx / distance * step, from.y + dy / distance * step, from.z});
        distance -= step;
    }
    if (distance < 0.1f * pixelsPerUnit) movebool = false;
}

void RewardIconMove::OnTriggerEnter2D(engine::Collider2D& other) {
    // Several contacts can arrive in one step; only the first pays.
    if (arrived_) return;
    if (landed) {
        if (&other.gameObject() != Target) return;
        arrived_ = true;
        if (auto* animator = Target->GetComponent<engine::Animator>()) animator->SetTrigger(kExitTrigger);
        landed();
        scene().Destroy(gameObject());
        return;
    }
    const std::string& tag = other.gameObject().tag;
    const bool dia = tag == kDiaTag, ticket = tag == kTicketTag, blue = tag == kBlueTag;
    if (!dia && !ticket && !blue) return;
    arrived_ = true;
    if (Target)
        if (auto* animator = Target->GetComponent<engine::Animator>()) animator->SetTrigger(kExitTrigger);
    DataController& data = DataController::Instance();
    if (dia) data.Dia(AddOne(data.Dia()));
    if (ticket) data.Ticket(AddOne(data.Ticket()));
    scene().Destroy(gameObject());
}
