#pragma once
// The board scene's game manager. It owns the back key: a panel that the back key may close registers
// itself with a panel number (BackPanel), and the back key closes it by that number or, with nothing
// registered, asks whether to quit. It also holds the option, exit and review windows, the
// building-effect switch, the fever start from a reward, the tutorial progress and the pause handling.
// One per board scene, reached through Instance(); rebuilt with every load of the scene.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class RedCooltimer;
class GiftboxLoad_Ctrl;
class TapButtonCtrl;
class GoHomeTimerCtrl;
class ModalQueue;

class GM final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* TutoCheck = "ReviewYesCheckQuarrytop";
    };
    // The back-key panel numbers.
    struct Panel {
        static constexpr int Exit = 0, RandomCase = 1, Roulette = 2, Giftbox = 7, Option = 8, Daily = 11;
    };
    static constexpr const char* kAppId = "com.Velnor.Cityloom";
    static constexpr const char* kStorePath = "/store/apps/details";

    // The registered manager; found in the active scene, or made on a new object "GM".
    static GM& Instance();
    static inline GM* instance = nullptr;

    const std::string key{"Quarrytop"};
    engine::GameObject* LoadingPanel = nullptr; // scene: shown when the manager starts
    RedCooltimer* redCooltimer = nullptr;       // scene: the fever ring
    engine::GameObject* OptionPanel = nullptr;
    engine::GameObject* GoldFxobj_on = nullptr;  // scene: effect switch, "on" look
    engine::GameObject* GoldFxobj_off = nullptr; // scene: effect switch, "off" look
    engine::GameObject* ReviewPanel = nullptr;
    engine::GameObject* ExitPanel = nullptr;
    engine::GameObject* TileDestroy = nullptr; // scene: pool; consumed buildings wait there inactive
    engine::Button* RandomCaseBackButton = nullptr;
    engine::Button* RouletteBackButton = nullptr;
    engine::GameObject* DailyCloseButton = nullptr;
    // The gift popup's own back button; the back key presses it only while it is interactable, since
    // after the gift's video it is switched off until the gift has been paid.
    engine::Button* GiftboxBackButton = nullptr;
    GiftboxLoad_Ctrl* giftboxLoad_Ctrl = nullptr;
    TapButtonCtrl* tapButtonCtrl = nullptr;
    GoHomeTimerCtrl* goHomeTimerCtrl = nullptr;
    // scene: the Cancel buttons of the board's choosing modes; the back key presses a shown one first
    std::vector<engine::Button*> modeCancels;
    ModalQueue* modals = nullptr; // scene: the panels that own the screen; the back key acts on the top one
    bool AutoLoopbool = false;    // scene: a finished auto run starts the next one
    // Scene setting: the store's web address in front of the page path.
    std::string storeAddress = "https://play.google.com";

    // Tutorial progress: 0 while the guide runs.
    int TutoCheck() const;
    void TutoCheck(int value);

    void BackPanel(engine::GameObject* panel, int num);
    engine::GameObject* BackObjPanel() const { return BackObjPanel_; }
    int backnum() const { return backnum_; }
    // One press of the back key (tested every frame in Update).
    void BackKey();

    void OnClickBtn_GoldFxOnOff();
    void OptionWindow_Open();
    void OptionWindow_Close();
    void ExitPanel_Yes();
    void ExitPanel_No();
    void ReviewWindow_Open();
    void ReviewWindow_Close();
    void ReviewLinkurl();
    std::string ReviewUrl() const;

    // Starts the fever after its reward; nothing while one runs.
    void RedItemUse();
    // The mini-game key was spent: the stacking game opens.
    void BoxStackerOn();
    void ExitGoHome();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::GameObject* BackObjPanel_ = nullptr;
    int backnum_ = 0;
    bool isPaused = false;
};
