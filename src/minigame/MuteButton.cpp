#include "minigame/MuteButton.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void SwapSprite::Swap(const std::string& sprite) {
    if (auto* img = GetComponent<engine::Image>()) img->sprite = sprite;
}

void MuteButton::Start() {
    SwapSpriteOut();
}

void MuteButton::Toggle() {
    if (engine::Audio::listenerVolume() != 0) {
        engine::Audio::SetListenerVolume(0);
        Swap(muteOut);
    } else {
        engine::Audio::SetListenerVolume(1);
        Swap(soundOut);
    }
}

void MuteButton::SwapSpriteOut() {
    Swap(engine::Audio::listenerVolume() == 0 ? muteOut : soundOut);
}

void MuteButton::SwapSpriteIn() {
    Swap(engine::Audio::listenerVolume() == 0 ? muteIn : soundIn);
}

void MuteButton::CheckSound() {
    SwapSpriteOut();
}

void MuteButton::Swap(const std::string& sprite) {
    if (auto* img = GetComponent<engine::Image>()) img->sprite = sprite;
}
