#pragma once
// The bridge between the board and the mini-game: the one component that survives every scene load.
// It keeps the mini-game diamonds until the board pays them, the flags through which the mini-game's
// videos reach its controller, the continue offer's texts in the player's language and the loading
// panel raised over the board on the way back. The first one registers and moves to the persistent
// scene; a copy arriving with a later scene removes its own object.
#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
}

class AdMobBoxMini;
class GPGSBtn;
class LoadingCooltimer;

class DiaMiniCtrl final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* MiniDia = "MiniDiaCount_Quarrytop";
        static constexpr const char* GQLoadingPanelFirstCheck = "GQLoadingPanel_Quarrytop";
        static constexpr const char* BoxCurrentScore_DiaMini = "BoxCurrentScore_DiaMiniQuarrytop";
        static constexpr const char* BoxBestScore_DiaMini = "BoxBestScore_DiaMiniQuarrytop";
    };

    static inline DiaMiniCtrl* instance = nullptr;

    const std::string key{"Quarrytop"};
    bool MainPlaybool = false;                  // scene: the board may pay the mini-game diamonds now
    engine::GameObject* LoadingPanel = nullptr; // scene: full-screen loading panel
    engine::GameObject* SliderObj = nullptr;    // scene: the loading slider with its LoadingCooltimer
    GPGSBtn* gPGBtn = nullptr;                  // scene: sign-in, leaderboard and share
    int firstcheck = 0;
    bool Adsbool = false;                         // the doubling video has paid; the controller consumes it
    bool Achievebool = false;                     // the reward was doubled
    bool MainComebackbool = false;                // a mini-game video paid since the last payout
    engine::GameObject* GQLoadingPanel = nullptr; // scene: guide shown over the first return
    std::string BoxMinistring_0, BoxMinistring_1; // the continue offer's question and button label
    AdMobBoxMini* adMobBoxMini = nullptr;         // scene

    int MiniDia() const;
    void MiniDia(int v);
    int GQLoadingPanelFirstCheck() const;
    void GQLoadingPanelFirstCheck(int v);
    int BoxCurrentScore_DiaMini() const;
    void BoxCurrentScore_DiaMini(int v);
    int BoxBestScore_DiaMini() const;
    void BoxBestScore_DiaMini(int v);

    // Pays the mini-game diamonds into the player's diamonds, once, when the board allows it.
    void MiniDiaTransCheck();
    // Raises the loading panel over the board on the way back from the mini-game.
    void LoadingPanelReset();
    void MiniGameCount_Delay();
    void LanguageStart_Check();
    // The leaderboard button: the leaderboard once signed in, else the sign-in.
    void GPGLeaderboardSave();
    void GPGShare();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int LanguageCode = 0;
    bool payOnNextFrame_ = false; // the board scene arrived: pay what the last game left
};
