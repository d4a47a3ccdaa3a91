#pragma once
// Sound: a backend plays clips by resource name; AudioSource components on objects play music in a
// loop or effects once. Headless runs use the silent backend, which still records what was played.
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // One channel per source; `loop` restarts the clip at its end.
    virtual void Play(const void* source, const std::string& clip, bool loop, float volume) = 0;
    virtual void PlayOneShot(const void* source, const std::string& clip, float volume) = 0;
    virtual void Stop(const void* source) = 0;
    virtual void SetVolume(const void* source, float volume) = 0;
    virtual bool IsPlaying(const void* source) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing; keeps a log of requests for tests and the driver.
class NullAudio final : public AudioBackend {
public:
    void Play(const void* source, const std::string& clip, bool loop, float volume) override;
    void PlayOneShot(const void* source, const std::string& clip, float volume) override;
    void Stop(const void* source) override;
    void SetVolume(const void*, float) override {}
    bool IsPlaying(const void* source) const override;
    void SetMasterVolume(float) override {}
    std::vector<std::string> played;

private:
    std::vector<const void*> looping_;
};

class Audio {
public:
    static AudioBackend& backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Global listener volume, 0 to 1.
    static float listenerVolume();
    static void SetListenerVolume(float v);
};

class AudioSource final : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    float pitch = 1; // kept for the scene; the desktop mixer plays every clip at its own pitch

    bool mute() const { return mute_; }
    void SetMute(bool on);
    void Play();
    void PlayOneShot(const std::string& effect, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

protected:
    void OnEnable() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { Stop(); }

private:
    bool mute_ = false;
};

} // namespace engine
