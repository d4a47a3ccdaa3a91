#include "minigame/HeightScanner.h"

#include "engine/GameObject.h"
#include "minigame/BoxGameController.h"

namespace {
BoxGameController* Controller(engine::GameObject* o) {
    return o ? o->GetComponent<BoxGameController>() : nullptr;
}
} // namespace

void HeightScanner::Update() {
    if (transform().position().y >= kLowestScan) return;
    if (auto* game = Controller(gameController)) {
        game->SetHighestPoint(0);
        game->DeactivateScanner();
    }
}

void HeightScanner::OnTriggerEnter2D(engine::Collider2D&) {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* game = Controller(gameController)) {
        game->SetHighestPoint(transform().position().y);
        game->DeactivateScanner();
    }
}
