#include "shell/PlayerOptions.h"

#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"
#include "shell/Language_Ctrl.h"

#include <cmath>

namespace {

// Volumes move in tenths; stored rounded so that ten steps down reach exactly zero.
float Tenths(float v) {
    if (!std::isfinite(v)) return 1;
    return std::round(std::clamp(v, 0.0f, 1.0f) * 10.0f) / 10.0f;
}

float StoredVolume(const char* key) {
    float v = engine::PlayerPrefs::GetFloat(key, 1.0f);
    if (!std::isfinite(v) || v < 0 || v > 1) {
        engine::log::Warn("stored {} = {} is not a volume; using 1", key, v);
        return 1;
    }
    return Tenths(v);
}

bool StoredSwitch(const char* key) {
    int v = engine::PlayerPrefs::GetInt(key, 0);
    if (v != 0 && v != 1) engine::log::Warn("stored {} = {} is not 0 or 1; using 0", key, v);
    return v == 1;
}

bool Korean() {
    return Language_Ctrl::instance && Language_Ctrl::instance->Korean();
}

void Set(engine::Text* t, std::string s) {
    if (t) t->text = std::move(s);
}

std::string OnOff(bool on) {
    if (Korean()) return on ? "켜짐" : "꺼짐";
    return on ? "On" : "Off";
}

} // namespace

void PlayerOptions::Awake() {
    engine::RegisterInstance(instance, this);
}

void PlayerOptions::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void PlayerOptions::Start() {
    Load();
}

void PlayerOptions::Load() {
    musicVolume = StoredVolume(Keys::MusicVolume);
    effectVolume = StoredVolume(Keys::EffectVolume);
    reducedMotion = StoredSwitch(Keys::ReducedMotion);
    levelBadge = StoredSwitch(Keys::LevelBadge);
    int cap = engine::PlayerPrefs::GetInt(Keys::FrameRateCap, 60);
    if (cap != 30 && cap != 60) {
        engine::log::Warn("stored {} = {} is not 30 or 60; using 60", Keys::FrameRateCap, cap);
        cap = 60;
    }
    frameRateCap = cap;
    Apply();
}

void PlayerOptions::Apply() {
    engine::Audio::SetMusicVolume(musicVolume);
    engine::Audio::SetEffectsVolume(effectVolume);
    engine::Device::reducedMotion = reducedMotion;
    engine::Device::frameRateCap = frameRateCap;
    badges_ = levelBadge;
    Refresh();
}

void PlayerOptions::SetMusic(float v) {
    musicVolume = Tenths(v);
    engine::PlayerPrefs::SetFloat(Keys::MusicVolume, musicVolume);
    Apply();
}

void PlayerOptions::SetEffects(float v) {
    effectVolume = Tenths(v);
    engine::PlayerPrefs::SetFloat(Keys::EffectVolume, effectVolume);
    Apply();
}

void PlayerOptions::ReducedMotion_OnOff() {
    reducedMotion = !reducedMotion;
    engine::PlayerPrefs::SetInt(Keys::ReducedMotion, reducedMotion ? 1 : 0);
    Apply();
}

void PlayerOptions::LevelBadge_OnOff() {
    levelBadge = !levelBadge;
    engine::PlayerPrefs::SetInt(Keys::LevelBadge, levelBadge ? 1 : 0);
    Apply();
}

void PlayerOptions::FrameRate_Toggle() {
    frameRateCap = frameRateCap == 60 ? 30 : 60;
    engine::PlayerPrefs::SetInt(Keys::FrameRateCap, frameRateCap);
    Apply();
}

void PlayerOptions::OptionPanel_Open() {
    Refresh();
    if (OptionPanel) OptionPanel->SetActive(true);
}

void PlayerOptions::OptionPanel_Close() {
    if (OptionPanel) OptionPanel->SetActive(false);
}

void PlayerOptions::Refresh() {
    auto percent = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
    Set(MusicVolumeText, percent(musicVolume));
    Set(EffectVolumeText, percent(effectVolume));
    Set(ReducedMotionText, OnOff(reducedMotion));
    Set(LevelBadgeText, OnOff(levelBadge));
    Set(FrameRateText, std::to_string(frameRateCap) + " fps");
}
