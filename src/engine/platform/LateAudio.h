#pragma once
// A sound backend that can be installed before the sound device is open: until the real backend is
// attached it remembers what every source is playing in a loop (music) and drops one-shots; on
// attaching it starts those loops on the real device. Lets the window show its first frame before
// the (sometimes slow) sound device is opened.
#include "engine/Audio.h"

#include <map>
#include <memory>
#include <string>

namespace engine::platform {

class LateAudio final : public AudioBackend {
public:
    void Attach(std::unique_ptr<AudioBackend> device);
    AudioBackend* device() const { return device_.get(); }

    void Play(const void* source, const std::string& clip, bool loop, float volume) override;
    void PlayOneShot(const void* source, const std::string& clip, float volume) override;
    void Stop(const void* source) override;
    void SetVolume(const void* source, float volume) override;
    bool IsPlaying(const void* source) const override;
    void SetMasterVolume(float volume) override;

private:
    struct Loop {
        std::string clip;
        float volume = 1;
    };
    std::unique_ptr<AudioBackend> device_;
    std::map<const void*, Loop> loops_;
    float master_ = 1;
};

} // namespace engine::platform
