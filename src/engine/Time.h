#pragma once
// Frame time, sampled once per frame: every component sees the same "now" in a frame.
// Kept as integer microseconds so that long sessions do not drift.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return static_cast<float>(deltaUs_) / 1e6f; }
    static float time() { return static_cast<float>(static_cast<double>(nowUs_) / 1e6); }
    static std::int64_t NowUs() { return nowUs_; }
    static std::int64_t DeltaUs() { return deltaUs_; }
    static std::int64_t frameCount() { return frameCount_; }

    // Called by the frame loop only.
    static void Advance(std::int64_t deltaUs) {
        deltaUs_ = deltaUs;
        nowUs_ += deltaUs;
        ++frameCount_;
    }
    static void Reset() { nowUs_ = deltaUs_ = frameCount_ = 0; }

private:
    static inline std::int64_t nowUs_ = 0;
    static inline std::int64_t deltaUs_ = 0;
    static inline std::int64_t frameCount_ = 0;
};

} // namespace engine
