#include "engine/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {
bool& AwakeFlag() {
    static bool awake = false;
    return awake;
}
} // namespace

void FramePacer::KeepAwake() {
    AwakeFlag() = true;
}

bool FramePacer::TakeAwake() {
    bool was = AwakeFlag();
    AwakeFlag() = false;
    return was;
}

void FramePacer::SetFullRate(int fps) {
    fullRate_ = std::clamp(fps, 1, 240);
}

void FramePacer::Frame(std::int64_t nowMicros, bool input, bool animating) {
    if (!seen_ || input || animating) {
        seen_ = true;
        lastBusy_ = nowMicros;
        idle_ = false;
        return;
    }
    idle_ = nowMicros - lastBusy_ >= kSettleMicros;
}

} // namespace engine
