#pragma once
// Sound through SDL_mixer: every clip is a decoded chunk, loaded on first use and kept; a source owns
// the channel of its last Play until another sound takes that channel. Opened by the window build
// at start (the headless runs keep engine::NullAudio) and closed after the scenes are gone.
#include "engine/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::platform {

class MixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Null (with the reason) when no sound device can be opened; the game then plays silently.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;

    void Play(const void* source, const std::string& clip, bool loop, float volume) override;
    void PlayOneShot(const void* source, const std::string& clip, float volume) override;
    void Stop(const void* source) override;
    void SetVolume(const void* source, float volume) override;
    bool IsPlaying(const void* source) const override;
    void SetMasterVolume(float volume) override;

    // Application pause: everything holds and resumes where it was.
    void PauseAll(bool paused);

private:
    MixerAudio() = default;
    Mix_Chunk* Chunk(const std::string& clip);
    int ChannelOf(const void* source) const; // -1 when the source holds no channel any more
    int Start(const void* owner, Mix_Chunk* chunk, bool loop, float volume);

    std::map<std::string, Mix_Chunk*> chunks_; // null: missing
    std::map<const void*, int> sourceChannel_;
    std::vector<const void*> channelOwner_ = std::vector<const void*>(kChannels, nullptr);
};

} // namespace engine::platform
