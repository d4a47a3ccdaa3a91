/*
 * Every call goes straight to the real device once Attach has stored one. Before that, loops_ and
 * master_ hold just what can still matter later, and Attach hands both over.
 */
#include "engine/platform/LateAudio.h"

namespace engine::platform {

void LateAudio::Attach(std::unique_ptr<AudioBackend> device) {
    device_ = std::move(device);
    if (!device_) return;
    // The master volume goes in before the loops start, so that none is heard at another level
    // first.
    device_->SetMasterVolume(master_);
    for (auto& [source, loop] : loops_)
        device_->Play(source, loop.clip, true, loop.volume);
    loops_.clear();
}

// Without a device, a clip played once still erases the source's loop: it would have replaced that
// music, which must not come back on Attach.
void LateAudio::Play(const void* source, const std::string& clip, bool loop, float volume) {
    if (device_) return device_->Play(source, clip, loop, volume);
    if (loop)
        loops_[source] = {clip, volume};
    else
        loops_.erase(source);
}

void LateAudio::PlayOneShot(const void* source, const std::string& clip, float volume) {
    if (device_) device_->PlayOneShot(source, clip, volume);
}

void LateAudio::Stop(const void* source) {
    if (device_) return device_->Stop(source);
    loops_.erase(source);
}

void LateAudio::SetVolume(const void* source, float volume) {
    if (device_) return device_->SetVolume(source, volume);
    if (auto it = loops_.find(source); it != loops_.end()) it->second.volume = volume;
}

bool LateAudio::IsPlaying(const void* source) const {
    return device_ ? device_->IsPlaying(source) : loops_.count(source) > 0;
}

void LateAudio::SetMasterVolume(float volume) {
    master_ = volume;
    if (device_) device_->SetMasterVolume(volume);
}

} // namespace engine::platform
