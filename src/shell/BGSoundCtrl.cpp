#include "shell/BGSoundCtrl.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"

void BGSoundCtrl::Awake() {
    engine::RegisterInstance(instance, this);
}

void BGSoundCtrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void BGSoundCtrl::Start() {
    ApplySwitch();
}

int BGSoundCtrl::soundMuteCheck() const {
    return engine::PlayerPrefs::GetInt(Keys::soundMuteCheck, 0);
}
void BGSoundCtrl::soundMuteCheck(int v) {
    engine::PlayerPrefs::SetInt(Keys::soundMuteCheck, v);
}

engine::AudioSource* BGSoundCtrl::Source() const {
    return GetComponent<engine::AudioSource>();
}

void BGSoundCtrl::ApplySwitch() {
    engine::AudioSource* own = Source();
    if (soundMuteCheck() != 0) {
        if (own) own->SetMute(true);
        if (soundOnBtn) soundOnBtn->SetActive(false);
        if (soundOffBtn) soundOffBtn->SetActive(true);
        return;
    }
    audioSource = own;
    if (audioSource) {
        audioSource->clip = clip_A;
        audioSource->Play();
    }
    if (soundOnBtn) soundOnBtn->SetActive(true);
    if (soundOffBtn) soundOffBtn->SetActive(false);
}

void BGSoundCtrl::Sound_MuteOn() {
    soundMuteCheck(1);
    if (auto* own = Source()) own->SetMute(true);
    if (soundOnBtn) soundOnBtn->SetActive(false);
    if (soundOffBtn) soundOffBtn->SetActive(true);
}

void BGSoundCtrl::Sound_MuteOff() {
    soundMuteCheck(0);
    if (auto* own = Source()) own->SetMute(false);
    if (soundOnBtn) soundOnBtn->SetActive(true);
    if (soundOffBtn) soundOffBtn->SetActive(false);
    ApplySwitch(); // the music starts again from its beginning
}

void BGSoundCtrl::BGSound_Off() {
    if (audioSource) audioSource->Stop();
}

void BGSoundCtrl::PlayEffect(const std::string& clip) {
    engine::AudioSource* own = Source();
    if (!own || own->mute()) return;
    if (!audioSource) audioSource = own;
    audioSource->PlayOneShot(clip);
}

void BGSoundCtrl::TreeMergeSound_On() {
    PlayEffect(TreeMergeSound);
}
void BGSoundCtrl::RandomResultSound_On() {
    PlayEffect(RandomResultSound);
}

void BGSoundCtrl::PlayTreeMerge() {
    if (instance) instance->TreeMergeSound_On();
}
void BGSoundCtrl::PlayRandomResult() {
    if (instance) instance->RandomResultSound_On();
}
