#include "minigame/BoxSpawner.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/UiEvents.h"
#include "minigame/BoxGameController.h"
#include "minigame/SoundController.h"

void BoxSpawner::OnEnable() {
    waiting = false;
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
}

void BoxSpawner::Start() {
    CheckScreenWidthLimit();
}

void BoxSpawner::CheckScreenWidthLimit() {
    if (!cam) return;
    // The view's right edge: on a screen wider than the view's 9:16 frame the screen's own edge
    // lies outside what the player sees, so the dropper turns at the frame.
    const engine::Rect view = cam->pixelRect();
    const float right = cam->ScreenToWorldPoint({view.x + view.w, view.y + view.h, 0}).x;
    float halfWidth = 0;
    if (box) {
        if (auto* r = box->GetComponent<engine::SpriteRenderer>()) halfWidth = r->size.x * 0.5f;
    }
    maxWidth = right - cam->transform().position().x - halfWidth;
}

void BoxSpawner::Update() {
    const float step = kSwingSpeed * engine::Time::deltaTime();
    auto& p = transform().localPosition;
    if (movingRight) {
        if (p.x < maxWidth)
            p.x += step;
        else
            movingRight = false;
    } else {
        if (p.x > -maxWidth)
            p.x -= step;
        else
            movingRight = true;
    }

    const bool pressed =
        engine::Input::GetMouseButtonDown() || engine::Input::GetKeyDown(engine::Key::Space) ||
        engine::Input::GetKeyDown(engine::Key::S) || engine::Input::GetKeyDown(engine::Key::Other);
    if (!pressed || waiting || scene().ui().IsPointerOverUI()) return;
    if (auto* game = BoxGameController::instance) {
        auto showing = [](engine::GameObject* o) { return o && o->activeInHierarchy(); };
        if (showing(game->AdsOneMorePanel) || showing(game->AdsRewardPanel) || showing(game->LeavePanel) ||
            game->gameOverbool)
            return;
    }
    StartCoroutine(Spawn());
}

engine::Routine BoxSpawner::Spawn() {
    auto* game = BoxGameController::instance;
    engine::GameObject* next = game ? game->GetBoxObject() : nullptr;
    if (next) {
        next->transform().SetPosition(transform().position());
        next->transform().rotation = 0;
        next->SetActive(true);
        // A pooled box would otherwise keep the speed and spin it had when it left the game.
        if (auto* body = next->GetComponent<engine::Rigidbody2D>()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
    if (auto* s = soundController ? soundController->GetComponent<SoundController>() : nullptr) s->BoxSpawn();
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (renderer) renderer->SetEnabled(false);
    waiting = true;
    co_await engine::Wait(1.0f);
    waiting = false;
    if ((renderer = GetComponent<engine::SpriteRenderer>())) renderer->SetEnabled(true);
    movingRight = engine::Random::Range(0, 2) == 1;
}
