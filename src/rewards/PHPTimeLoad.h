#pragma once
// The calendar's day period on the server's clock. At scene start it asks the time endpoint for the
// time, compares it with the start of the current period stored under "WEBSever_Time", and when a full
// day (86,400 s) has passed adds one to the calendar's day index; otherwise it writes once how much of
// the period is left. Only answers that parse are used or stored; a day and its new start are stored
// together, so a lost answer or a quit in between can never grant a day twice.
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

class PHPTimeLoad final : public engine::Component {
public:
    static constexpr const char* kStartKey = "WEBSever_Time";
    // The calendar's day index (its stored property GetDailyReward): 0..7 are days, 8 is finished.
    static constexpr const char* kDayIndexKey = "GetDaily_Bramblewick";
    static constexpr int kLastDay = 7;
    static constexpr std::int64_t kDaySeconds = 86'400;
    // The countdown runs to 23:59, a minute short of the day.
    static constexpr std::int64_t kCountdownSeconds = 23 * 3600 + 59 * 60;
    // The answer is one short line; a trickling or endless server is cut off by the deadline.
    static constexpr std::size_t kMaxBodyBytes = 256;
    static constexpr std::chrono::milliseconds kRequestDeadline{3000};
    // An answer is believed when it stands within this of the device's clock (time zones, a device a
    // few days off), or, when the device disagrees, when it lies up to this far past the stored start.
    // Any other answer (a server that once said 9999-12-31) is neither a day nor a start. A stored
    // start further than this ahead of a believed answer is damage, and that answer replaces it.
    static constexpr std::int64_t kMaxDrift = 7 * kDaySeconds;

    // The endpoint address from the settings, read by the scene builder when it makes the component.
    static inline std::string configuredUrl;

    std::string url;
    engine::DateTime startTime;
    std::string startTimestr;
    engine::DateTime currentTime;
    std::string currentTimestr;
    bool ResetTimebool = false;
    engine::Text* timerText = nullptr;
    std::int64_t ts = 0; // seconds, currentTime - startTime
    bool KeyTimer_Play = false;

    // Run after the day index rises (the calendar's start step).
    std::function<void()> DailyStart;

    void DayTimerStart();
    void LoadStart();
    void RemainTimeLoad();
    void PopupTime_Load();

    // The stored day index, a damaged one read as 0 below the range and as finished above it.
    static int GetDailyReward();

    // The day check has compared an answer of the server with the period's start in this scene, so
    // the day index is current; until then the calendar's take button waits.
    bool DayChecked() const { return dayChecked_; }

    // Requests sent and not yet answered or dropped.
    int pendingRequests() const { return pending_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CurrentTimeLoad();
    void StartTime_Load();
    engine::Routine RoutineTimer();
    // Sends one GET; `onTime` runs on the game thread only for a 2xx answer whose body parses.
    void Fetch(const char* what, std::function<void(engine::DateTime)> onTime);
    // Whether `answer` may be taken as the server's time (see kMaxDrift); logs when it may not.
    bool Believable(const engine::DateTime& answer);
    // A stored start far ahead of a believed answer: the answer becomes the start.
    bool StartFarAhead(const engine::DateTime& answer) const;
    void StoreStart(const engine::DateTime& start);
    void ShowPrompt();
    void ShowRemaining(std::int64_t remainingSeconds);

    bool startLoaded_ = false; // PopupTime_Load found a stored start that parses
    bool askedAgain_ = false;  // the last-minute re-ask of this period was made
    bool dayChecked_ = false;
    std::vector<std::uint64_t> requests_;
    int pending_ = 0;
};
