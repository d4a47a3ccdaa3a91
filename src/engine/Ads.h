#pragma once
// Rewarded videos, as the game sees the two ad services of the device.
//
// The first service loads a video (which takes a moment and may find none to show), reports whether one
// is loaded, shows it, and then tells its listeners that it rewarded and that it closed — or only that
// it closed, when the player closed it early. A failed load is silent: the game only learns of it at
// its next look. The second service reports whether it is ready and shows a video whose result is
// finished, skipped or failed.
//
// Every event names the component that asked for the video, so a component pays only for videos it
// showed itself. Events are posted to a mailbox and delivered on the game thread once per frame; an
// event for a listener that has gone meanwhile is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

class RewardedVideo {
public:
    struct Events {
        std::function<void(const Component* requester, const std::string& type, double amount)> rewarded;
        std::function<void(const Component* requester)> closed;
    };

    virtual ~RewardedVideo() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show(const Component& requester) = 0;
    // One listener per component; its events stop when it detaches (at the latest when destroyed).
    virtual void Attach(const Component& listener, Events events) = 0;
    virtual void Detach(const Component& listener) = 0;
};

class SecondVideo {
public:
    enum class Result { Finished, Skipped, Failed };
    virtual ~SecondVideo() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady() const = 0;
    // `done` is delivered on the game thread, and dropped when `requester` has detached meanwhile.
    virtual void Show(const Component& requester, std::function<void(Result)> done) = 0;
    virtual void Detach(const Component& listener) = 0;
};

// The services the application installed; without one the game sees a service that never has a
// video (a build without ads).
class Ads {
public:
    static RewardedVideo& video();
    static SecondVideo& second();
    static void Use(RewardedVideo* video, SecondVideo* second); // not owned; null restores "none"
    // Attaches `owner` to the rewarded videos for the ones it shows itself: a reward while `showing`
    // sets `paid`; the close clears `showing`, then runs `closed` (when there is one).
    static void AttachOwn(const Component& owner, bool& showing, bool& paid,
                          std::function<void()> closed = {});
};

} // namespace engine
