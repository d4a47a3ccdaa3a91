#include "rewards/PHPTimeLoad.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "rewards/ServerTimeBody.h"
#include "shell/Language_Ctrl.h"

#include <algorithm>
#include <fmt/core.h>
#include <memory>

using engine::DateTime;
using engine::PlayerPrefs;

void PHPTimeLoad::Start() {
    if (GetDailyReward() <= kLastDay) CurrentTimeLoad();
}

void PHPTimeLoad::OnDestroy() {
    // An answer that arrives after the scene has gone has nobody left to tell.
    for (std::uint64_t id : requests_)
        engine::WebRequest::Cancel(id);
    requests_.clear();
    pending_ = 0;
}

int PHPTimeLoad::GetDailyReward() {
    const int stored = PlayerPrefs::GetInt(kDayIndexKey, 0);
    return std::clamp(stored, 0, kLastDay + 1);
}

void PHPTimeLoad::Fetch(const char* what, std::function<void(DateTime)> onTime) {
    if (url.empty()) {
        engine::log::Warn("server time: no endpoint is set, so the calendar keeps its day");
        return;
    }
    auto id = std::make_shared<std::uint64_t>(0);
    const engine::WebRequest::Limits limits{kMaxBodyBytes, kRequestDeadline};
    *id = engine::WebRequest::Get(url, limits, [this, what, id, onTime](const engine::WebResponse& r) {
        std::erase(requests_, *id);
        --pending_;
        if (!r.ok) {
            engine::log::Warn("server time ({}): no usable answer: {}", what, r.error);
            return;
        }
        auto time = ParseServerTimeBody(r.body);
        if (!time) {
            engine::log::Warn("server time ({}): the answer is not a date-time; nothing changes", what);
            return;
        }
        if (!Believable(*time)) return;
        onTime(*time);
    });
    requests_.push_back(*id);
    ++pending_;
}

bool PHPTimeLoad::Believable(const DateTime& answer) {
    const DateTime device = engine::Clock::Current().Now();
    const std::int64_t fromDevice = answer.SecondsSince(device);
    if (fromDevice >= -kMaxDrift && fromDevice <= kMaxDrift) return true;
    PopupTime_Load();
    if (startLoaded_) {
        const std::int64_t pastStart = answer.SecondsSince(startTime);
        if (pastStart >= 0 && pastStart <= kMaxDrift) return true;
    }
    engine::log::Warn("server time {} is {} days from the device's clock and not just past the period's "
                      "start; the answer is not used",
                      answer.ToText(), fromDevice / kDaySeconds);
    return false;
}

bool PHPTimeLoad::StartFarAhead(const DateTime& answer) const {
    return startLoaded_ && startTime.SecondsSince(answer) > kMaxDrift;
}

void PHPTimeLoad::StoreStart(const DateTime& start) {
    startTime = start;
    startTimestr = start.ToText();
    PlayerPrefs::SetString(kStartKey, startTimestr);
    startLoaded_ = true;
}

void PHPTimeLoad::CurrentTimeLoad() {
    Fetch("current", [this](DateTime now) {
        currentTime = now;
        currentTimestr = now.ToText();
        LoadStart();
    });
}

void PHPTimeLoad::DayTimerStart() {
    StartTime_Load();
}

void PHPTimeLoad::StartTime_Load() {
    engine::log::Debug("StartTime_Load");
    Fetch("start", [this](DateTime now) {
        PopupTime_Load();
        // The server's clock went back: the period keeps its later start rather than growing longer.
        const bool back = startLoaded_ && now < startTime && !StartFarAhead(now);
        if (back) {
            engine::log::Warn("server time {} is before the period's start {}; the start stays", now.ToText(),
                              startTimestr);
        } else {
            StoreStart(now);
        }
        if (!ResetTimebool) return;
        currentTime = now;
        currentTimestr = now.ToText();
        ResetTimebool = false;
        askedAgain_ = false;
        KeyTimer_Play = true;
        StartCoroutine(RoutineTimer());
    });
}

void PHPTimeLoad::PopupTime_Load() {
    startLoaded_ = false;
    if (!PlayerPrefs::HasKey(kStartKey)) return;
    std::string stored = PlayerPrefs::GetString(kStartKey);
    auto parsed = DateTime::Parse(stored);
    if (!parsed) {
        engine::log::Warn(
            "the stored day start '{}' does not read as a time; the next answer starts a period",
            stored.substr(0, 40));
        return;
    }
    startTimestr = std::move(stored);
    startTime = *parsed;
    startLoaded_ = true;
}

void PHPTimeLoad::LoadStart() {
    if (currentTimestr.empty()) return; // no answer yet: nothing to compare
    PopupTime_Load();
    if (!startLoaded_) {
        // No period yet: the server's own time starts it. The device's clock never stands in, so a
        // device a day off can neither grant a day nor lose one.
        StoreStart(currentTime);
    } else if (StartFarAhead(currentTime)) {
        // A start stored from a wrong answer would count every right one as the clock going back,
        // and no day would come again: the period starts over from this answer.
        engine::log::Warn("the period's start {} is far ahead of the server's time {}; the period starts now",
                          startTimestr, currentTimestr);
        StoreStart(currentTime);
    }
    ts = currentTime.SecondsSince(startTime);
    engine::log::Debug("{} {}", ts, ts >= kDaySeconds ? "A" : "B");
    dayChecked_ = true;
    if (ts >= kDaySeconds) {
        const int day = GetDailyReward();
        if (day > kLastDay) return; // finished meanwhile
        // The answer that found the new day is the new start; both are stored as one, so a quit or a
        // lost answer can never grant the same day twice.
        {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt(kDayIndexKey, day + 1);
            PlayerPrefs::SetString(kStartKey, currentTimestr);
        }
        startTime = currentTime;
        startTimestr = currentTimestr;
        ts = 0;
        askedAgain_ = false;
        if (DailyStart) DailyStart();
        ShowPrompt();
        return;
    }
    KeyTimer_Play = true;
    StartCoroutine(RoutineTimer());
}

void PHPTimeLoad::RemainTimeLoad() {
    KeyTimer_Play = true;
    StartCoroutine(RoutineTimer());
}

engine::Routine PHPTimeLoad::RoutineTimer() {
    if (!KeyTimer_Play) co_return;
    ts = currentTime.SecondsSince(startTime);
    const std::int64_t remaining = kCountdownSeconds - ts;
    if (remaining <= 0) {
        // The last minute of the period: the countdown is over but the day is not. Show zero and ask
        // once more when the day is up, instead of checking again at once.
        engine::log::Debug("TimerStop");
        KeyTimer_Play = false;
        ShowRemaining(0);
        if (!askedAgain_) {
            askedAgain_ = true;
            const auto wait = static_cast<float>(std::max<std::int64_t>(1, kDaySeconds - ts));
            Invoke([this] { CurrentTimeLoad(); }, wait);
        }
        co_return;
    }
    engine::log::Debug("TimerLoop");
    co_await engine::Wait(0.2f);
    ShowRemaining(remaining);
    KeyTimer_Play = false;
}

void PHPTimeLoad::ShowPrompt() {
    if (!timerText) return;
    const bool korean = Language_Ctrl::instance && Language_Ctrl::instance->Korean();
    timerText->text = korean ? "받기 버튼선택" : "Get Reward Button";
}

void PHPTimeLoad::ShowRemaining(std::int64_t remainingSeconds) {
    if (!timerText) return;
    // A clock that went back would show more than the period; nothing shows below zero either.
    const std::int64_t s = std::clamp<std::int64_t>(remainingSeconds, 0, kCountdownSeconds);
    const bool korean = Language_Ctrl::instance && Language_Ctrl::instance->Korean();
    const auto hours = s / 3600, minutes = s % 3600 / 60;
    timerText->text = korean ? fmt::format("{:02d}시 {:02d}분 남음...", hours, minutes)
                             : fmt::format("{:02d}H {:02d}M remain...", hours, minutes);
}
