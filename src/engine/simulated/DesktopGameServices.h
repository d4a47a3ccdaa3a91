#pragma once
// The desktop's game services. They behave like a phone's: a remembered account signs in silently
// after a moment; without one a small sign-in dialog asks for the player's name (sign in or cancel);
// the leaderboard keeps each player's best score and shows a ranked panel; without a connection a
// sign-in fails and the panel says so. The dialog and the panel cover the window in the persistent
// scene and the active scene stands still behind them, as a phone pauses the game under the
// services' own screens. The account and the best scores are kept in the player's save. Every answer
// goes through a mailbox emptied once per frame on the game thread. How they behave is set by words
// (`SetMode`: from the driver, the environment variable CITYLOOM_GAMES, or the defaults: online, the
// dialog's sign-in accepted).
#include "engine/GameServices.h"
#include "engine/simulated/Mailbox.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class InputField;
class Text;

class DesktopGameServices final : public GameServices {
public:
    struct Keys {
        static constexpr const char* Account = "GameServices.account";
        static constexpr const char* BestPrefix = "GameServices.best."; // + leaderboard id
    };
    // The other players on every leaderboard, best first (the desktop has no server of players).
    struct Entry {
        std::string name;
        std::int64_t score;
    };
    static const std::vector<Entry>& Rivals();
    static constexpr float kSignInSeconds = 0.5f;
    static constexpr int kNameLimit = 16;

    DesktopGameServices();
    ~DesktopGameServices() override;

    // "online", "offline", "accept" (the dialog's sign-in succeeds), "refuse" (it fails), "forget"
    // (sign out and forget the remembered account), "signout"; false if the word is not one.
    bool SetMode(const std::string& word);
    void ApplyEnvironment();

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(const Component& requester, std::function<void(bool)> done) override;
    void ReportScore(const Component& requester, const std::string& leaderboardId, std::int64_t score,
                     std::function<void(bool)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    std::string ProfileImage() const override;
    void Detach(const Component& listener) override;

    // The kept best of a leaderboard (0 when nothing was reported).
    static std::int64_t Best(const std::string& leaderboardId);
    // The ranked rows of a leaderboard with the signed-in player among the rivals; `playerRow` is
    // the player's index (-1 when not on it).
    static std::vector<Entry> Ranked(const std::string& account, std::int64_t best, int& playerRow);
    // A typed name made safe to show and keep: trimmed, control characters and markup removed,
    // at most kNameLimit code points; "Player" when nothing is left.
    static std::string CleanName(const std::string& typed);

    // Once per frame, before the scenes run: the back key closes the dialog or the leaderboard, a
    // sign-in in progress ends, answers are delivered.
    void Poll();
    std::string StateJson() const;

    // The dialog's buttons and the panel's close button.
    void DialogSignIn();
    void DialogCancel();
    void CloseLeaderboard();

private:
    struct Waiter {
        const Component* who;
        std::uint64_t serial;
        std::function<void(bool)> done;
    };
    std::uint64_t Track(const Component& who);
    void Answer(Waiter w, bool ok);
    void FinishSignIn(bool ok);
    void Post(std::function<void()> event);
    void OpenDialog();
    void CloseDialog();
    void Freeze(bool on);
    void StartSignIn(bool succeeds);

    bool online_ = true;
    bool refuse_ = false;
    bool signedIn_ = false;
    std::string account_;
    bool signingIn_ = false; // the request is on its way
    std::int64_t signInDoneUs_ = 0;
    bool signInSucceeds_ = false; // what it will answer
    bool dialogOpen_ = false, panelOpen_ = false, frozen_ = false;
    bool holdFreeze_ = false, releaseNext_ = false; // a back key closed the screen this frame
    int signIns_ = 0, reports_ = 0, shows_ = 0;
    std::int64_t lastReport_ = -1;
    std::string lastBoard_;
    std::vector<Waiter> waiters_;
    std::map<const Component*, std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 1;
    simulated::Mailbox mailbox_;
};

} // namespace engine
