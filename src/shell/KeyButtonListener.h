#pragma once
// The click of a button: on the button's press it plays its clip once on the "SoundCtrl" object's
// source, unless the sound switch has muted that source.
#include "engine/Component.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

class KeyButtonListener final : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr; // found at start on the "SoundCtrl" object
    std::string aclip;                          // scene: the click
    engine::GameObject* go = nullptr;

    void PressSoundButtonClick();

protected:
    void Start() override;
};
