#pragma once
// The player's look-and-feel choices: music and effects volume apart, reduced motion, level badges on
// the buildings and a frame-rate cap. Stored with the other preferences, read when the board scene
// starts and applied at once on every change; the option panel's buttons call the operations below.
// One per board scene, reached through `instance`.
#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
}

class PlayerOptions final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* MusicVolume = "MusicVolumeQuarrytop";     // float 0..1, default 1
        static constexpr const char* EffectVolume = "EffectVolumeQuarrytop";   // float 0..1, default 1
        static constexpr const char* ReducedMotion = "ReducedMotionQuarrytop"; // int 0/1, default 0
        static constexpr const char* LevelBadge = "LevelBadgeQuarrytop";       // int 0/1, default 0
        static constexpr const char* FrameRateCap = "FrameRateCapQuarrytop";   // int 30/60, default 60
    };
    static constexpr float kVolumeStep = 0.1f;

    static inline PlayerOptions* instance = nullptr;
    // Whether buildings show their level badge; read by the board every frame.
    static bool levelBadges() { return badges_; }

    float musicVolume = 1;
    float effectVolume = 1;
    bool reducedMotion = false;
    bool levelBadge = false;
    int frameRateCap = 60;

    // Scene: the panel's value texts, refreshed after every change.
    engine::Text* MusicVolumeText = nullptr;
    engine::Text* EffectVolumeText = nullptr;
    engine::Text* ReducedMotionText = nullptr;
    engine::Text* LevelBadgeText = nullptr;
    engine::Text* FrameRateText = nullptr;
    engine::GameObject* OptionPanel = nullptr;

    // Reads the stored choices (damaged values fall back to their defaults with a log line) and
    // applies them.
    void Load();
    void Apply();

    void MusicVolumeUp() { SetMusic(musicVolume + kVolumeStep); }
    void MusicVolumeDown() { SetMusic(musicVolume - kVolumeStep); }
    void EffectVolumeUp() { SetEffects(effectVolume + kVolumeStep); }
    void EffectVolumeDown() { SetEffects(effectVolume - kVolumeStep); }
    void ReducedMotion_OnOff();
    void LevelBadge_OnOff();
    void FrameRate_Toggle(); // 60 <-> 30
    void OptionPanel_Open();
    void OptionPanel_Close();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMusic(float v);
    void SetEffects(float v);
    void Refresh();
    static inline bool badges_ = false;
};
