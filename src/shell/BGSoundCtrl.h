#pragma once
// The board scene's sound: the music source on the object "SoundCtrl" and the effects played over
// it. Registered as `instance` while its scene lives.
#include "engine/Component.h"

#include <string>

namespace engine {
class AudioSource;
}

class BGSoundCtrl final : public engine::Component {
public:
    static inline BGSoundCtrl* instance = nullptr;

    std::string TreeMergeSound = "merge";            // scene
    std::string RandomResultSound = "random_result"; // scene
    engine::AudioSource* audioSource = nullptr;

    // Effects over the music, unless the sound is switched off.
    void TreeMergeSound_On();
    void RandomResultSound_On();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayOnce(const std::string& clip);
};
