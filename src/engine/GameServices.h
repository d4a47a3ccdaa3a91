#pragma once
// The device's game services as the game sees them: whether the player is signed in, a sign-in
// request that ends in success or failure (a cancelled sign-in is a failure to the game), reporting
// a score to a leaderboard, showing the leaderboard screen, and the player's profile picture.
//
// Every answer is delivered on the game thread, and dropped when the component that asked has
// detached meanwhile (at the latest when it is destroyed).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Component;

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(const Component& requester, std::function<void(bool success)> done) = 0;
    virtual void ReportScore(const Component& requester, const std::string& leaderboardId, std::int64_t score,
                             std::function<void(bool sent)> done) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    // The signed-in player's picture as a sprite name; empty while there is none.
    virtual std::string ProfileImage() const = 0;
    virtual void Detach(const Component& listener) = 0;

    // The services the application installed; without them the player can never sign in.
    static GameServices& Current();
    static void Use(GameServices* services); // not owned; null restores "none"
};

} // namespace engine
