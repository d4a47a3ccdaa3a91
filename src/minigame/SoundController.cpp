#include "minigame/SoundController.h"

#include "engine/Audio.h"
#include "engine/Random.h"

namespace {
void PlayOn(engine::AudioSource* s) {
    if (s) s->Play();
}
} // namespace

void SoundController::StartGame() {
    PlayOn(startGameSound);
}
void SoundController::GameOver() {
    PlayOn(gameOverSound);
}
void SoundController::BoxCollide() {
    PlayOn(boxCollideSound);
}
void SoundController::ExtraLife() {
    PlayOn(extraLifeSound);
}
void SoundController::BoxSpawn() {
    if (!boxSpawnSound) return;
    boxSpawnSound->pitch = engine::Random::Range(0.9f, 1.1f);
    boxSpawnSound->Play();
}
