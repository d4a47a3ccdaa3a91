// Clip poses over time: a one-shot clip ends on its last pose and a replay starts it over; a loop
// keeps its beat turn after turn.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void Play(Scene& s, int n, std::int64_t us = 100'000) {
    for (int i = 0; i < n; ++i) {
        Time::Advance(us);
        s.Tick();
    }
}

Animator& WithClip(GameObject& o, Animator::Motion motion, float length, bool loop) {
    auto* a = o.AddComponent<Animator>();
    a->clips = {{"Clip", length, loop, motion}};
    return *a;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(AnimatorTest, OneShotClipEndsOnItsLastPoseAndReplaysFromTheStart) {
    Scene s("T");
    auto& o = s.CreateObject("fx");
    Animator& a = WithClip(o, Animator::Motion::FadeIn, 0.5f, false);
    Play(s, 1); // the clip's first step is in its first frame
    EXPECT_NEAR(o.transform().animAlpha, 0.2f, 1e-4f);
    Play(s, 10);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
    EXPECT_FLOAT_EQ(o.transform().animAlpha, 1);
    a.Play("Clip");
    EXPECT_FLOAT_EQ(o.transform().animAlpha, 0);
    Play(s, 1);
    EXPECT_NEAR(o.transform().animAlpha, 0.2f, 1e-4f);
    o.SetActive(false);
    o.SetActive(true); // hide, show: the effect plays again
    EXPECT_FLOAT_EQ(o.transform().animAlpha, 0);
}

TEST_F(AnimatorTest, LoopKeepsItsBeatTurnAfterTurn) {
    Scene s("T");
    auto& o = s.CreateObject("leaf");
    Animator& a = WithClip(o, Animator::Motion::FadeIn, 2.0f, true);
    // Over five hours of 0.1 s steps: ten thousand turns and 0.6 s. A clock summing the hours in
    // a float would end near 0.05 here.
    Play(s, 10'000 * 20 + 6);
    EXPECT_NEAR(a.normalizedTime(), 0.3f, 0.01f);
    EXPECT_NEAR(o.transform().animAlpha, 0.3f, 0.01f);
}

// Leaves drawn fully transparent do not sway; shown again, they sway where leaves that were never
// hidden sway, across a level change that hides and shows them.
TEST_F(AnimatorTest, HiddenLoopCatchesUpWhenShownAgain) {
    Scene s("T");
    auto& shown = s.CreateObject("shown");
    auto& hidden = s.CreateObject("hidden");
    WithClip(shown, Animator::Motion::FadeIn, 2.0f, true);
    Animator& a = WithClip(hidden, Animator::Motion::FadeIn, 2.0f, true);
    Play(s, 3);
    a.SetHidden(true);
    const float pose = hidden.transform().animAlpha;
    Play(s, 17); // 1.7 s: past the end of the turn
    EXPECT_FLOAT_EQ(hidden.transform().animAlpha, pose) << "a hidden animator does not pose";
    a.SetHidden(false);
    EXPECT_NEAR(hidden.transform().animAlpha, shown.transform().animAlpha, 1e-4f);
    Play(s, 4);
    EXPECT_NEAR(hidden.transform().animAlpha, shown.transform().animAlpha, 1e-4f);

    // Switched off and on while hidden, it starts its clip over as any animator does.
    a.SetHidden(true);
    hidden.SetActive(false);
    hidden.SetActive(true);
    Play(s, 5);
    a.SetHidden(false);
    EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-4f);
}

} // namespace
