#include "engine/simulated/SimulatedAds.h"
#include "engine/Json.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/simulated/AdVideoCard.h"

#include <cstdlib>
#include <sstream>
#include <thread>

namespace engine {

namespace {

std::int64_t Us(double seconds) {
    return static_cast<std::int64_t>(seconds * 1e6);
}

const char* EndingName(SimulatedAds::Ending e) {
    switch (e) {
    case SimulatedAds::Ending::RewardThenClose:
        return "normal";
    case SimulatedAds::Ending::EarlyClose:
        return "early";
    case SimulatedAds::Ending::LateReward:
        return "late";
    case SimulatedAds::Ending::RewardNever:
        return "never";
    case SimulatedAds::Ending::OtherThread:
        return "thread";
    }
    return "normal";
}

const char* ResultName(SecondVideo::Result r) {
    switch (r) {
    case SecondVideo::Result::Finished:
        return "finished";
    case SecondVideo::Result::Skipped:
        return "skipped";
    case SecondVideo::Result::Failed:
        return "failed";
    }
    return "finished";
}

} // namespace

SimulatedAds::SimulatedAds(std::uint64_t seed) : random_(seed ^ 0xad5e'ed00ULL) {}

SimulatedAds::~SimulatedAds() {
    if (card_) card_->service = nullptr;
    Unfreeze();
}

bool SimulatedAds::SetMode(const std::string& word) {
    if (word == "fill")
        mode_.fill = 1.0;
    else if (word == "nofill")
        mode_.fill = 0.0;
    else if (word == "normal")
        mode_.ending = Ending::RewardThenClose;
    else if (word == "early")
        mode_.ending = Ending::EarlyClose;
    else if (word == "late")
        mode_.ending = Ending::LateReward;
    else if (word == "never")
        mode_.ending = Ending::RewardNever;
    else if (word == "thread")
        mode_.ending = Ending::OtherThread;
    else if (word == "second-finished")
        mode_.secondResult = SecondVideo::Result::Finished;
    else if (word == "second-skipped")
        mode_.secondResult = SecondVideo::Result::Skipped;
    else if (word == "second-failed")
        mode_.secondResult = SecondVideo::Result::Failed;
    else if (word == "second-ready")
        mode_.secondReady = true;
    else if (word == "second-none")
        mode_.secondReady = false;
    else
        return false;
    return true;
}

void SimulatedAds::Reset(Mode mode) {
    if (card_) card_->service = nullptr;
    card_ = nullptr;
    Unfreeze();
    mode_ = mode;
    loaded_ = loading_ = secondShowing_ = false;
    loads_ = shows_ = 0;
    listeners_.clear();
    secondRequesters_.clear();
    requester_ = nullptr;
    secondDone_ = {};
    mailbox_.Clear();
}

void SimulatedAds::ApplyEnvironment() {
    const char* env = std::getenv("CITYLOOM_ADS");
    if (!env) return;
    std::stringstream words(env);
    std::string word;
    while (std::getline(words, word, ',')) {
        if (!word.empty() && !SetMode(word)) log::Warn("CITYLOOM_ADS: unknown mode '{}'", word.substr(0, 40));
    }
}

void SimulatedAds::Initialize(const std::string&) {}
void SimulatedAds::Initialize(const std::string&, bool) {}

void SimulatedAds::Load(const std::string&) {
    if (loaded_ || loading_) return;
    loading_ = true;
    ++loads_;
    loadDoneUs_ = Time::NowUs() + Us(mode_.loadSeconds);
    loadFills_ = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < mode_.fill;
}

void SimulatedAds::Attach(const Component& listener, Events events) {
    listeners_[&listener] = Listener{nextSerial_++, std::move(events)};
}

void SimulatedAds::Detach(const Component& listener) {
    listeners_.erase(&listener);
    secondRequesters_.erase(&listener);
}

bool SimulatedAds::StillListening(const Component* who, std::uint64_t serial) const {
    auto it = listeners_.find(who);
    return it != listeners_.end() && it->second.serial == serial;
}

void SimulatedAds::Show(const Component& requester) {
    if (!loaded_ || card_) return;
    loaded_ = false;
    ++shows_;
    auto it = listeners_.find(&requester);
    requester_ = &requester;
    requesterSerial_ = it == listeners_.end() ? 0 : it->second.serial;
    OpenCard();
}

void SimulatedAds::OpenCard() {
    float seconds = static_cast<float>(mode_.videoSeconds);
    card_ = &AdVideoCard::Open(*this, seconds, art);
    SceneManager::FreezeActive(true);
    if (mode_.ending == Ending::EarlyClose) {
        // The player gives up a second in.
        card_->secondsLeft = seconds;
        secondDoneUs_ = Time::NowUs() + Us(std::min(1.0, mode_.videoSeconds / 2));
    }
}

void SimulatedAds::Unfreeze() {
    SceneManager::FreezeActive(false);
}

void SimulatedAds::CardClosed(bool watchedToEnd) {
    const Component* who = requester_;
    const std::uint64_t serial = requesterSerial_;
    requester_ = nullptr;
    card_ = nullptr;
    Unfreeze();
    auto reward = [this, who, serial] {
        if (!StillListening(who, serial)) return;
        if (auto& f = listeners_.at(who).events.rewarded) f(who, "Reward", 1.0);
    };
    auto closed = [this, who, serial] {
        if (!StillListening(who, serial)) return;
        if (auto& f = listeners_.at(who).events.closed) f(who);
    };
    const bool pays =
        watchedToEnd && mode_.ending != Ending::RewardNever && mode_.ending != Ending::EarlyClose;
    switch (pays ? mode_.ending : Ending::RewardNever) {
    case Ending::LateReward:
        Post(closed);
        Post(reward);
        break;
    case Ending::OtherThread: {
        // Only the mailbox is touched off the game thread.
        std::thread([this, reward] { Post(reward); }).join();
        Post(closed);
        break;
    }
    case Ending::RewardThenClose:
        Post(reward);
        Post(closed);
        break;
    default:
        Post(closed);
        break;
    }
}

void SimulatedAds::Show(const Component& requester, std::function<void(SecondVideo::Result)> done) {
    if (!mode_.secondReady || secondShowing_ || card_) return;
    ++shows_;
    const std::uint64_t serial = nextSerial_++;
    secondRequesters_[&requester] = serial;
    secondShowing_ = true;
    secondDoneUs_ = Time::NowUs() + Us(mode_.videoSeconds);
    const Result result = mode_.secondResult;
    const Component* who = &requester;
    secondDone_ = [this, who, serial, result, done = std::move(done)] {
        auto it = secondRequesters_.find(who);
        if (it == secondRequesters_.end() || it->second != serial) return;
        secondRequesters_.erase(it);
        if (done) done(result);
    };
    SceneManager::FreezeActive(true);
}

void SimulatedAds::Post(std::function<void()> event) {
    mailbox_.Post(std::move(event));
}

void SimulatedAds::Poll() {
    const std::int64_t now = Time::NowUs();
    if (loading_ && now >= loadDoneUs_) {
        loading_ = false;
        loaded_ = loadFills_; // a load without a video says nothing
    }
    if (card_ && mode_.ending == Ending::EarlyClose && now >= secondDoneUs_) card_->Close();
    if (secondShowing_ && now >= secondDoneUs_) {
        secondShowing_ = false;
        Unfreeze();
        Post(std::exchange(secondDone_, {}));
    }
    mailbox_.Deliver();
}

std::string SimulatedAds::StateJson() const {
    return JsonObject()
        .Bool("loaded", loaded_)
        .Bool("loading", loading_)
        .Bool("showing", showing())
        .Num("fill", mode_.fill)
        .Str("ending", EndingName(mode_.ending))
        .Bool("secondReady", mode_.secondReady)
        .Str("secondResult", ResultName(mode_.secondResult))
        .Int("loads", loads_)
        .Int("shows", shows_)
        .str();
}

} // namespace engine
