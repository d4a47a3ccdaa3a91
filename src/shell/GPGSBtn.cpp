#include "shell/GPGSBtn.h"

#include "engine/GameServices.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ShareSheet.h"
#include "engine/ui/Image.h"
#include "shell/GPGSIds.h"
#include "state/DataController.h"

#include <algorithm>

void GPGSBtn::Start() {
    // Read as the stored fact of an earlier sign-in; nothing depends on it.
    (void)GpgsLoginCheck();
}

void GPGSBtn::OnDestroy() {
    engine::GameServices::Current().Detach(*this);
}

int GPGSBtn::GpgsLoginCheck() const {
    return engine::PlayerPrefs::GetInt(Keys::GpgsLoginCheck, 0);
}

void GPGSBtn::GpgsLoginCheck(int v) {
    engine::PlayerPrefs::SetInt(Keys::GpgsLoginCheck, v);
}

void GPGSBtn::StartLogin() {
    LoginCheck();
    StartCoroutine(LoginWait());
}

void GPGSBtn::LoginCheck() {
    auto& services = engine::GameServices::Current();
    if (services.IsSignedIn()) {
        // A sign-in from before (a remembered account) counts as this run's.
        Loginbool = true;
        return;
    }
    services.SignIn(*this, [this](bool success) {
        Loginbool = success;
        if (success) GpgsLoginCheck(1);
    });
}

engine::Routine GPGSBtn::LoginWait() {
    co_await engine::Wait(5);
}

std::int64_t GPGSBtn::Score() {
    // The board's store when there is one; in the mini-game the stored level itself.
    if (DataController::HasInstance()) return std::max(1, DataController::Instance().TreeLevelInt());
    return std::max(1, engine::PlayerPrefs::GetInt(DataController::Keys::TreeLevelInt, 1));
}

void GPGSBtn::Leaderboard_Save() {
    engine::GameServices::Current().ReportScore(*this, GPGSIds::leaderboard_rank, Score(), [](bool) {});
}

void GPGSBtn::Leaderboard_Show() {
    Leaderboard_Save();
    engine::GameServices::Current().ShowLeaderboard(GPGSIds::leaderboard_rank);
}

void GPGSBtn::ShareShow() {
    StartCoroutine(ShareRoutine());
}

engine::Routine GPGSBtn::ShareRoutine() {
    co_await engine::NextFrame();
    engine::ShareSheet::Current().Share(subject(), body(), kChooserTitle);
}

engine::Routine GPGSBtn::localImage() {
    while (engine::GameServices::Current().ProfileImage().empty())
        co_await engine::NextFrame();
    if (Avatar) Avatar->sprite = engine::GameServices::Current().ProfileImage();
}
