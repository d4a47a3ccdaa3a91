#include "engine/Ads.h"

namespace engine {

namespace {

// A build without ads: nothing ever loads, so every show finds no video.
class NoVideo final : public RewardedVideo, public SecondVideo {
public:
    void Initialize(const std::string&) override {}
    void Load(const std::string&) override {}
    bool IsLoaded() const override { return false; }
    void Show(const Component&) override {}
    void Attach(const Component&, Events) override {}
    void Detach(const Component&) override {}
    void Initialize(const std::string&, bool) override {}
    bool IsReady() const override { return false; }
    void Show(const Component&, std::function<void(Result)>) override {}
};

NoVideo& None() {
    static NoVideo none;
    return none;
}

RewardedVideo*& VideoSlot() {
    static RewardedVideo* v = nullptr;
    return v;
}

SecondVideo*& SecondSlot() {
    static SecondVideo* v = nullptr;
    return v;
}

} // namespace

RewardedVideo& Ads::video() {
    return VideoSlot() ? *VideoSlot() : None();
}

SecondVideo& Ads::second() {
    return SecondSlot() ? *SecondSlot() : None();
}

void Ads::Use(RewardedVideo* video, SecondVideo* second) {
    VideoSlot() = video;
    SecondSlot() = second;
}

void Ads::AttachOwn(const Component& owner, bool& showing, bool& paid, std::function<void()> closed) {
    RewardedVideo::Events events;
    events.rewarded = [&owner, &showing, &paid](const Component* requester, const std::string&, double) {
        if (requester == &owner && showing) paid = true;
    };
    events.closed = [&owner, &showing, closed = std::move(closed)](const Component* requester) {
        if (requester != &owner) return;
        showing = false;
        if (closed) closed();
    };
    video().Attach(owner, std::move(events));
}

} // namespace engine
