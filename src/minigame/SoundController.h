#pragma once
// The mini-game's five sounds, each on a source of its own.
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

class SoundController final : public engine::Component {
public:
    engine::AudioSource* startGameSound = nullptr;
    engine::AudioSource* gameOverSound = nullptr;
    engine::AudioSource* boxSpawnSound = nullptr;
    engine::AudioSource* boxCollideSound = nullptr;
    engine::AudioSource* extraLifeSound = nullptr;

    void StartGame();
    void GameOver();
    void BoxSpawn();
    void BoxCollide();
    void ExtraLife();
};
