#pragma once
// Named clips with lengths, switched by triggers. A clip's kind drives a small procedural motion of
// its object's transform (visual offsets only), so animations play the same headless and on screen.
#include "engine/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Animator final : public Component {
public:
    enum class Motion { None, Pop, FloatUp, Pulse, Shake, FadeIn };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        Motion motion = Motion::None;
    };

    std::vector<Clip> clips;                     // clip 0 is the entry clip
    std::map<std::string, std::string> triggers; // trigger name -> clip name

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& clip);
    const Clip* current() const;
    float GetCurrentClipLength() const;
    float normalizedTime() const;
    // An object nobody can see (its picture drawn fully transparent) needs no pose. A hidden animator
    // sleeps; shown again, its clock catches up by the scene time it slept through and it poses at
    // once, so a looping motion is where it would have been had it run all along.
    void SetHidden(bool hidden);
    bool hidden() const { return hidden_; }
    // The last trigger set, for tests and the driver.
    const std::string& lastTrigger() const { return lastTrigger_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();
    void Rouse();
    int current_ = 0;
    bool hidden_ = false;
    std::int64_t hiddenSinceUs_ = 0; // scene time when it was hidden (or replayed while hidden)
    float time_ = 0;
    std::string lastTrigger_;
};

} // namespace engine
