#include "engine/platform/MixerAudio.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::platform {

namespace {
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        // No object exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    // Order matters: silence the channels, free the chunks they play from, and then close the
    // mixer the chunks belong to.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto path = Resources::SoundPath(clip)) {
        if (path->extension() == ".wav")
            if (std::string problem = WavFileProblem(*path); !problem.empty())
                log::Warn("sound '{}' ({}) {}", clip, path->filename().string(), problem);
        chunk = Mix_LoadWAV(path->c_str());
        if (!chunk) log::Warn("sound '{}' cannot be read: {}", clip, Mix_GetError());
    } else {
        log::Warn("sound '{}' not found", clip);
    }
    chunks_[clip] = chunk;
    return chunk;
}

// Entries in sourceChannel_ go stale when a clip ends and its channel is taken. If A played on
// channel 3 and B now owns it, A gets -1, so stopping A cannot silence B.
int MixerAudio::ChannelOf(const void* source) const {
    auto it = sourceChannel_.find(source);
    if (it == sourceChannel_.end()) return -1;
    int ch = it->second;
    return ch >= 0 && ch < kChannels && channelOwner_[static_cast<std::size_t>(ch)] == source ? ch : -1;
}

int MixerAudio::Start(const void* owner, Mix_Chunk* chunk, bool loop, float volume) {
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        log::Debug("no free sound channel: {}", Mix_GetError());
        return -1;
    }
    // A channel keeps the volume of its previous sound, so it is set at every start.
    Mix_Volume(ch, MixVolume(volume));
    channelOwner_[static_cast<std::size_t>(ch)] = owner; // whoever had it lost it
    return ch;
}

void MixerAudio::Play(const void* source, const std::string& clip, bool loop, float volume) {
    Stop(source);
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = Start(source, chunk, loop, volume);
    if (ch >= 0) sourceChannel_[source] = ch;
}

// The null owner ends any older claim on the channel; a later Stop or SetVolume for this source
// does not reach the one-shot.
void MixerAudio::PlayOneShot(const void*, const std::string& clip, float volume) {
    if (Mix_Chunk* chunk = Chunk(clip)) Start(nullptr, chunk, false, volume);
}

void MixerAudio::Stop(const void* source) {
    int ch = ChannelOf(source);
    sourceChannel_.erase(source);
    if (ch < 0) return;
    channelOwner_[static_cast<std::size_t>(ch)] = nullptr;
    Mix_HaltChannel(ch);
}

void MixerAudio::SetVolume(const void* source, float volume) {
    if (int ch = ChannelOf(source); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudio::IsPlaying(const void* source) const {
    int ch = ChannelOf(source);
    // Ownership outlasts a clip that ran to its end, so the mixer has to be asked as well.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void MixerAudio::PauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace engine::platform
