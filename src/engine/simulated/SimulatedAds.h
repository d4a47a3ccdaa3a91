#pragma once
// The desktop's two rewarded-video services. They behave like a phone's: a load takes a moment and
// may find no video; a shown video covers the whole window with a card (the game dimmed behind it,
// the active scene frozen as a phone pauses the game), counts down "Reward in 3", rewards and closes —
// or closes without a reward when the player closes it early. Everything they report goes through a
// mailbox emptied once per frame on the game thread. How they behave is set by `Mode` (from the
// driver, the environment variable CITYLOOM_ADS, or the defaults: every load fills, a 3 s video,
// reward then close). Their random choices use their own generator, seeded from the game's seed.
#include "engine/Ads.h"
#include "engine/simulated/Mailbox.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine {

class AdVideoCard;

class SimulatedAds final : public RewardedVideo, public SecondVideo {
public:
    enum class Ending {
        RewardThenClose, // the video is watched to its end
        EarlyClose,      // the player closes it after a second: no reward
        LateReward,      // the closed event comes before the reward
        RewardNever,     // watched, but the network never grants the reward
        OtherThread,     // the reward is reported from another thread
    };
    struct Mode {
        double fill = 1.0;        // chance that a load finds a video
        double loadSeconds = 0.5; // how long a load takes
        double videoSeconds = 3.0;
        Ending ending = Ending::RewardThenClose;
        bool secondReady = true;
        SecondVideo::Result secondResult = SecondVideo::Result::Finished;
    };
    // The pictures a video shows (the application gives the game's own art).
    std::vector<std::string> art;

    explicit SimulatedAds(std::uint64_t seed);
    ~SimulatedAds() override;

    // Reads a mode word ("fill", "nofill", "early", "late", "never", "thread", "normal",
    // "second-finished", "second-skipped", "second-failed", "second-ready", "second-none"); false if
    // it is not one.
    bool SetMode(const std::string& word);
    // CITYLOOM_ADS: mode words separated by commas.
    void ApplyEnvironment();
    const Mode& mode() const { return mode_; }
    // Back to a fresh start with this mode: nothing loaded, nothing showing, no listeners.
    void Reset(Mode mode);

    // RewardedVideo
    void Initialize(const std::string& appId) override;
    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show(const Component& requester) override;
    void Attach(const Component& listener, Events events) override;
    void Detach(const Component& listener) override;
    // SecondVideo
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override { return mode_.secondReady; }
    void Show(const Component& requester, std::function<void(SecondVideo::Result)> done) override;

    bool showing() const { return card_ != nullptr || secondShowing_; }
    int loads() const { return loads_; }
    int shows() const { return shows_; }
    std::string StateJson() const;

    // Once per frame, before the scenes run: loads finish, videos count down, events are delivered.
    void Poll();
    // The card's close button, or the end of its countdown.
    void CardClosed(bool watchedToEnd);
    void CardGone() { card_ = nullptr; }

private:
    struct Listener {
        std::uint64_t serial;
        Events events;
    };
    void Post(std::function<void()> event);
    bool StillListening(const Component* who, std::uint64_t serial) const;
    void OpenCard();
    void Unfreeze();

    Mode mode_;
    std::mt19937_64 random_;
    bool loaded_ = false;
    bool loading_ = false;
    std::int64_t loadDoneUs_ = 0;
    bool loadFills_ = false;
    int loads_ = 0, shows_ = 0;
    std::map<const Component*, Listener> listeners_;
    std::map<const Component*, std::uint64_t> secondRequesters_;
    std::uint64_t nextSerial_ = 1;
    const Component* requester_ = nullptr; // of the video now showing
    std::uint64_t requesterSerial_ = 0;
    AdVideoCard* card_ = nullptr;
    bool secondShowing_ = false;
    std::int64_t secondDoneUs_ = 0;
    std::function<void()> secondDone_; // delivers the result, if its requester still listens
    simulated::Mailbox mailbox_;
};

} // namespace engine
