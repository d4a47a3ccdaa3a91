#pragma once
// The mini-game's sound button: switches the listener volume between 0 and 1 (every sound of the
// scene) and shows the matching look. The switch is not stored; it lasts while the game runs.
#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
}

// Puts a sprite on the object's UI image.
class SwapSprite final : public engine::Component {
public:
    void Swap(const std::string& sprite);
};

class MuteButton final : public engine::Component {
public:
    std::string soundOut, soundIn, muteOut, muteIn;

    void Toggle();
    void SwapSpriteIn();
    void SwapSpriteOut();
    void CheckSound();
    void Swap(const std::string& sprite);

protected:
    void Start() override;
};
