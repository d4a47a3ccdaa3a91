#pragma once
// Decides how often the window runs a frame. While the player touches the game or something plays
// that they would miss (a pop, a flight, a rolling counter), frames run at the full rate; once
// everything has been still for a moment only ambient loops remain and the rate drops, so an idle
// game costs little. Input brings the full rate back at once. Pure logic: the window feeds it what
// happened in each frame and sleeps for the interval it returns.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    static constexpr int kIdleRate = 5;                      // frames a second with nothing to see
    static constexpr std::int64_t kSettleMicros = 1'500'000; // still this long before slowing down

    // Anything that animates something a player watches calls this during the frame.
    static void KeepAwake();
    // Taken once per frame by the window: was KeepAwake called since the last call?
    static bool TakeAwake();

    // `fullRate` is the game's frame rate after the player's cap.
    explicit FramePacer(int fullRate = 60) { SetFullRate(fullRate); }
    void SetFullRate(int fps);

    // One frame ran at `nowMicros`; `input` is whether the player did anything during it.
    void Frame(std::int64_t nowMicros, bool input, bool animating);
    bool idle() const { return idle_; }
    int rate() const { return idle_ ? (fullRate_ < kIdleRate ? fullRate_ : kIdleRate) : fullRate_; }
    std::int64_t intervalMicros() const { return 1'000'000 / rate(); }

private:
    int fullRate_ = 60;
    bool idle_ = false;
    bool seen_ = false;
    std::int64_t lastBusy_ = 0;
};

} // namespace engine
