#pragma once
// Sign-in, the leaderboard of the highest building level and sharing the store page. It sits on the
// persistent bridge object, so it serves both scenes and lives as long as the application; buttons
// reach it through the bridge (RankBtn). Answers of the game services arrive on the game thread and
// stop with this component.
#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
}

class GPGSBtn final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* GpgsLoginCheck = "GpgsLoginCheck_Quarrytop";
    };
    static constexpr const char* kSubject = "Cityloom";
    static constexpr const char* kChooserTitle = "Share Via";
    static constexpr const char* kStorePage = "/store/apps/details?id=com.Velnor.Cityloom";

    const std::string key{"Quarrytop"};
    bool Loginbool = false;          // signed in during this run
    engine::Image* Avatar = nullptr; // scene: the player's picture, if the scene shows one
    std::string storeAddress;        // setting: the store's web address in front of the page

    // Signs in unless the player already is.
    void StartLogin();
    void LoginCheck();
    // Reports the highest building level; Leaderboard_Show then opens the leaderboard.
    void Leaderboard_Save();
    void Leaderboard_Show();
    // Shares the store page at the end of this frame.
    void ShareShow();
    // Puts the profile picture on Avatar once there is one.
    engine::Routine localImage();

    int GpgsLoginCheck() const;
    void GpgsLoginCheck(int v);

    std::string subject() const { return kSubject; }
    std::string body() const { return storeAddress + kStorePage; }
    // The score the leaderboard gets: the highest building level.
    static std::int64_t Score();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoginWait();
    engine::Routine ShareRoutine();
};
