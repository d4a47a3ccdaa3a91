#include "shell/BGSoundCtrl.h"

#include "engine/Audio.h"

void BGSoundCtrl::Awake() {
    instance = this;
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void BGSoundCtrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BGSoundCtrl::PlayOnce(const std::string& clip) {
    if (audioSource && !audioSource->mute()) audioSource->PlayOneShot(clip);
}

void BGSoundCtrl::TreeMergeSound_On() {
    PlayOnce(TreeMergeSound);
}

void BGSoundCtrl::RandomResultSound_On() {
    PlayOnce(RandomResultSound);
}
