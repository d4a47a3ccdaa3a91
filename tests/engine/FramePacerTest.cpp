// The window's frame-rate choice: full rate while the player acts or something plays, the idle rate
// once all has been still for a while, and back at once on input.
#include "engine/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FramePacer;

struct Step {
    std::int64_t atMs;
    bool input = false, animating = false;
};

struct PaceCase {
    const char* name;
    int fullRate;
    std::vector<Step> frames;
    bool idle;
    int rate;
};

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, RateAfterTheFrames) {
    const PaceCase& c = GetParam();
    FramePacer pacer(c.fullRate);
    for (const Step& s : c.frames)
        pacer.Frame(s.atMs * 1000, s.input, s.animating);
    EXPECT_EQ(pacer.idle(), c.idle);
    EXPECT_EQ(pacer.rate(), c.rate);
    EXPECT_EQ(pacer.intervalMicros(), 1'000'000 / c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    ::testing::Values(
        PaceCase{"FirstFrameRunsAtFullRate", 60, {{0}}, false, 60},
        PaceCase{"StillJustUnderTheSettleTime", 60, {{0}, {700}, {1499}}, false, 60},
        PaceCase{"StillForTheSettleTime", 60, {{0}, {700}, {1500}}, true, FramePacer::kIdleRate},
        PaceCase{"InputWakesAtOnce", 60, {{0}, {3000}, {3083, true}}, false, 60},
        PaceCase{"SettlesAgainAfterInput", 60, {{0}, {3000, true}, {4600}}, true, FramePacer::kIdleRate},
        PaceCase{"AnimationKeepsFullRate", 60, {{0}, {1000, false, true}, {2000, false, true}}, false, 60},
        PaceCase{"AnimationEndsThenSettles",
                 60,
                 {{0}, {1000, false, true}, {2499}, {2500}},
                 true,
                 FramePacer::kIdleRate},
        PaceCase{"CapOf30IsTheFullRate", 30, {{0}, {100, true}}, false, 30},
        PaceCase{"IdleNeverFasterThanTheCap", 5, {{0}, {2000}}, true, 5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PacingSignal, KeepAwakeIsTakenOncePerFrame) {
    FramePacer::TakeAwake();
    EXPECT_FALSE(FramePacer::TakeAwake());
    FramePacer::KeepAwake();
    FramePacer::KeepAwake();
    EXPECT_TRUE(FramePacer::TakeAwake());
    EXPECT_FALSE(FramePacer::TakeAwake());
}

} // namespace
