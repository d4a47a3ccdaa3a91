#include "minigame/Box.h"

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "minigame/BoxGameController.h"
#include "minigame/SoundController.h"

void Box::FindControllers() {
    if (!gameController) gameController = scene().FindAny("BoxGame Controller");
    if (!soundController) soundController = scene().FindAny("Sound Controller");
}

void Box::OnEnable() {
    collidedState = false;
    gameObject().tag = "Box";
}

void Box::Start() {
    FindControllers();
}

void Box::OnCollisionEnter2D(const engine::Collision2D&) {
    if (collidedState) return;
    collidedState = true;
    FindControllers();
    if (auto* s = soundController ? soundController->GetComponent<SoundController>() : nullptr)
        s->BoxCollide();
    if (auto* game = gameController ? gameController->GetComponent<BoxGameController>() : nullptr) {
        game->IncrementScore();
        game->UpdateHighestPoint(transform().position().y);
    }
}

void Box::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag == "Scanner") return;
    if (gameObject().tag == "OutOfBounds") return; // already on its way out
    gameObject().tag = "OutOfBounds";
    StartCoroutine(ObjectFalse_Delay(&gameObject()));
    if (auto* game = BoxGameController::instance) game->BoxFell();
}

engine::Routine Box::ObjectFalse_Delay(engine::GameObject* obj) {
    co_await engine::Wait(1.0f);
    obj->SetActive(false);
}
