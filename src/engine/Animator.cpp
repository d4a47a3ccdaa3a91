#include "engine/Animator.h"

#include "engine/FramePacer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

void Animator::SetTrigger(const std::string& trigger) {
    lastTrigger_ = trigger;
    auto it = triggers.find(trigger);
    // A trigger with no mapping is still remembered but leaves the current clip running.
    if (it != triggers.end()) Play(it->second);
}

void Animator::Play(const std::string& clip) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) {
            current_ = static_cast<int>(i);
            time_ = 0;
            Apply();
            Rouse();
            return;
        }
    log::Warn("animator on '{}' has no clip '{}'", gameObject().name, clip);
}

const Animator::Clip* Animator::current() const {
    if (current_ < 0 || current_ >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<std::size_t>(current_)];
}

float Animator::GetCurrentClipLength() const {
    return current() ? current()->length : 0;
}

// Progress from 0 to 1. At 1.25 s into a 1 s clip, a looping one gives 0.25 and any other holds at
// 1. A missing or zero-length clip counts as finished, which also avoids dividing by zero.
float Animator::normalizedTime() const {
    const Clip* c = current();
    if (!c || c->length <= 0) return 1;
    float t = time_ / c->length;
    return c->loop ? t - std::floor(t) : (t > 1 ? 1 : t);
}

void Animator::OnEnable() {
    // Re-entering the hierarchy replays the entry clip, which is how "hide, show" replays an effect.
    current_ = 0;
    time_ = 0;
    if (hidden_) hiddenSinceUs_ = scene().tickedUs();
    Apply();
    Rouse();
}

void Animator::Rouse() {
    if (!hidden_) WakeUpdate();
}

void Animator::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        hiddenSinceUs_ = scene().tickedUs();
        SleepUpdate();
        return;
    }
    WakeUpdate();
    if (!isActiveAndEnabled()) return; // switched off meanwhile: OnEnable replays from the start
    if (const Clip* c = current(); c && !(!c->loop && c->length > 0 && time_ >= c->length)) {
        time_ += static_cast<float>(static_cast<double>(scene().tickedUs() - hiddenSinceUs_) / 1e6);
        if (c->loop && c->length > 0 && time_ >= c->length) time_ = std::fmod(time_, c->length);
    }
    Apply();
}

void Animator::OnDisable() {
    Transform& t = transform();
    t.animOffset = {};
    t.animScale = 1;
    t.animAlpha = 1;
}

void Animator::Update() {
    // A clip that has run out holds the last pose it was given; posing it again every frame would
    // give the same pose, so the animator sleeps until a clip is played again.
    const Clip* c = current();
    if (c && !c->loop && c->length > 0 && time_ >= c->length) {
        SleepUpdate();
        return;
    }
    time_ += Time::deltaTime();
    // A loop keeps only its time into the current turn: a clock counting the hours of an idle
    // session would lose the frame step to float rounding.
    if (c && c->loop && c->length > 0 && time_ >= c->length) time_ = std::fmod(time_, c->length);
    Apply();
}

namespace {

// One turn of a sine, sampled finely enough that reading it between samples moves no pixel: the idle
// pulse of a full board then costs no trigonometry per building and frame.
float SineOfTurn(float turns) {
    constexpr int kSamples = 1024;
    static const auto table = [] {
        std::array<float, kSamples + 1> t{};
        for (int i = 0; i <= kSamples; ++i)
            t[i] = std::sin(6.2831853f * static_cast<float>(i) / kSamples);
        return t;
    }();
    float at = (turns - std::floor(turns)) * kSamples;
    const int i = std::min(static_cast<int>(at), kSamples - 1);
    const float f = at - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

} // namespace

void Animator::Apply() {
    const Clip* c = current();
    Transform& t = transform();
    float n = normalizedTime();
    t.animOffset = {};
    t.animScale = 1;
    t.animAlpha = 1;
    if (!c) return;
    // A one-off clip is something to watch: the window keeps its full frame rate until it ends.
    if (!c->loop && n < 1 && c->motion != Motion::None) FramePacer::KeepAwake();
    switch (c->motion) {
    case Motion::None:
        break;
    case Motion::Pop:
        t.animScale = n < 0.4f ? 0.6f + n : 1.0f + 0.15f * std::sin((n - 0.4f) * 7.85f) * (1 - n);
        break;
    case Motion::FloatUp:
        t.animOffset = {0, 60 * n, 0};
        t.animAlpha = n < 0.7f ? 1 : 1 - (n - 0.7f) / 0.3f;
        break;
    case Motion::Pulse:
        t.animScale = 1 + 0.06f * SineOfTurn(n);
        break;
    case Motion::Shake:
        t.animOffset = {4 * std::sin(n * 40), 0, 0};
        break;
    case Motion::FadeIn:
        t.animAlpha = n;
        break;
    }
}

} // namespace engine
