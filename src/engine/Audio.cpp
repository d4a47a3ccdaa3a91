#include "engine/Audio.h"

#include <algorithm>

namespace engine {

void NullAudio::Play(const void* source, const std::string& clip, bool loop, float) {
    played.push_back(clip);
    // Dropping the old entry first keeps a source listed at most once, and a non-looping play ends
    // its loop. IsPlaying therefore reports loops only.
    std::erase(looping_, source);
    if (loop) looping_.push_back(source);
}
void NullAudio::PlayOneShot(const void*, const std::string& clip, float) {
    played.push_back(clip);
}
void NullAudio::Stop(const void* source) {
    std::erase(looping_, source);
}
bool NullAudio::IsPlaying(const void* source) const {
    return std::find(looping_.begin(), looping_.end(), source) != looping_.end();
}

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudio>();
    return backend;
}
std::string& LastOneShot() {
    static std::string clip;
    return clip;
}
float& Volume() {
    static float v = 1;
    return v;
}
float& Music() {
    static float v = 1;
    return v;
}
float& Effects() {
    static float v = 1;
    return v;
}
// Enabled sources, so a volume change reaches music already playing.
std::vector<AudioSource*>& Live() {
    static std::vector<AudioSource*> live;
    return live;
}
} // namespace

AudioBackend& Audio::backend() {
    return *Slot();
}
void Audio::SetBackend(std::unique_ptr<AudioBackend> b) {
    Slot() = b ? std::move(b) : std::make_unique<NullAudio>();
}
const std::string& Audio::lastOneShot() {
    return LastOneShot();
}
float Audio::listenerVolume() {
    return Volume();
}
void Audio::SetListenerVolume(float v) {
    Volume() = std::clamp(v, 0.0f, 1.0f);
    backend().SetMasterVolume(Volume());
}

float Audio::musicVolume() {
    return Music();
}
float Audio::effectsVolume() {
    return Effects();
}
void Audio::SetMusicVolume(float v) {
    Music() = std::clamp(v, 0.0f, 1.0f);
    for (AudioSource* s : Live())
        if (s->loop) backend().SetVolume(s, s->playedVolume());
}
void Audio::SetEffectsVolume(float v) {
    Effects() = std::clamp(v, 0.0f, 1.0f);
    for (AudioSource* s : Live())
        if (!s->loop) backend().SetVolume(s, s->playedVolume());
}

AudioSource::~AudioSource() {
    std::erase(Live(), this);
}

void AudioSource::OnEnable() {
    Live().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    std::erase(Live(), this);
    Stop();
}

float AudioSource::playedVolume() const {
    if (mute_) return 0;
    return volume * (loop ? Audio::musicVolume() : Audio::effectsVolume());
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    Audio::backend().SetVolume(this, playedVolume());
}

void AudioSource::Play() {
    if (clip.empty()) return;
    Audio::backend().Play(this, clip, loop, playedVolume());
}

void AudioSource::PlayOneShot(const std::string& effect, float volumeScale) {
    if (mute_ || effect.empty()) return;
    LastOneShot() = effect;
    Audio::backend().PlayOneShot(this, effect, volume * Audio::effectsVolume() * volumeScale);
}

void AudioSource::Stop() {
    Audio::backend().Stop(this);
}
bool AudioSource::isPlaying() const {
    return Audio::backend().IsPlaying(this);
}

} // namespace engine
