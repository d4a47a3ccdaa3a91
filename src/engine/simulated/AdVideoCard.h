#pragma once
// The card a desktop video shows: a full-window cover over the dimmed game, a few seconds of the
// game's pictures, the countdown to the reward and a close button. It lives in the persistent scene
// while the video runs and reports its end to the service that opened it.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {

class SimulatedAds;
class Text;
class Image;

class AdVideoCard final : public Component {
public:
    SimulatedAds* service = nullptr;
    float secondsLeft = 3;
    std::vector<std::string> art; // pictures shown in turn
    Text* countdown = nullptr;
    Image* picture = nullptr;

    // Shows the card in the persistent scene (made at the first video, kept hidden between videos).
    static AdVideoCard& Open(SimulatedAds& service, float seconds, const std::vector<std::string>& art);
    // The player's close button: before the end there is no reward.
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watched);
    bool done_ = false;
    float shown_ = 0;
};

} // namespace engine
