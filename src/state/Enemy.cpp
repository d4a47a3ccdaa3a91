/*
 * Initialize is static, so starting an enemy needs no FloatingTextController in the scene; Die
 * leaves the object in place.
 */
#include "state/Enemy.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/FloatingTextController.h"

void Enemy::Start() {
    FloatingTextController::Initialize();
}

void Enemy::Die() {
    engine::log::Info("{} has died.", gameObject().name);
}
