#pragma once
// The board scene's sound: looping music on the "SoundCtrl" object's own source, the merge and
// random-result effects on that same source, and the stored sound switch. The switch mutes the one
// source, so music, effects and the buttons' clicks (KeyButtonListener) go silent together; it is
// applied at every start of the scene. Reached through the static `instance` while its scene lives.
#include "engine/Component.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

class BGSoundCtrl final : public engine::Component {
public:
    enum class Scenestate { Intro = 0, Loggin = 1, Lobby = 2, Play = 3 };
    struct Keys {
        static constexpr const char* soundMuteCheck = "soundMuteCheckQuarrytop";
    };
    static constexpr const char* kObjectName = "SoundCtrl";

    static inline BGSoundCtrl* instance = nullptr;

    const std::string key{"Quarrytop"};
    Scenestate scenestate = Scenestate::Play;
    std::string clip_A;            // scene: the music
    std::string TreeMergeSound;    // scene: merge effect
    std::string RandomResultSound; // scene: random box result
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* soundOnBtn = nullptr;  // shown while sound is on
    engine::GameObject* soundOffBtn = nullptr; // shown while sound is off

    // 1 = sound off, 0 = sound on.
    int soundMuteCheck() const;
    void soundMuteCheck(int v);

    void Sound_MuteOn();
    void Sound_MuteOff();
    void BGSound_Off();
    void TreeMergeSound_On();
    void RandomResultSound_On();

    // The merge sound through the registered component; nothing when the scene has none.
    static void PlayTreeMerge();
    static void PlayRandomResult();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* Source() const;
    void ApplySwitch();
    void PlayEffect(const std::string& clip);
};
