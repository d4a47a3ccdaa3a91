#include "shell/KeyButtonListener.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "shell/BGSoundCtrl.h"

void KeyButtonListener::Start() {
    go = scene().FindAny(BGSoundCtrl::kObjectName);
    audioSource = go ? go->GetComponent<engine::AudioSource>() : nullptr;
    if (auto* button = GetComponent<engine::Button>())
        button->onPointerDown.push_back([this] { PressSoundButtonClick(); });
}

void KeyButtonListener::PressSoundButtonClick() {
    if (!audioSource || audioSource->mute()) return;
    audioSource->PlayOneShot(aclip);
}
