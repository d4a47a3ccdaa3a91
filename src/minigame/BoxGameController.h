#pragma once
// The stacking game's controller: the box pool, the score and the best score, the tower top that the
// view follows, the continue offer after a fall, game over and the doubled reward. One per
// "BoxStacker" scene; `instance` is the one created last.
#include "engine/Component.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class BoxMiniAdsTimer_Ctrl;

class BoxGameController final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* BoxBestScore = "Box_BestScoreQuarrytop";
    };
    static constexpr int kContinueScoreLimit = 16; // a fall below this score offers one continue

    static inline BoxGameController* instance = nullptr;

    const std::string key{"Quarrytop"};
    engine::GameObject* background = nullptr;
    engine::GameObject* boxSpawner = nullptr;
    engine::GameObject* heightScanner = nullptr; // inactive when the scene loads
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* soundController = nullptr;
    engine::GameObject* gameOverCanvas = nullptr; // inactive when the scene loads
    engine::GameObject* currentScoreDisplay = nullptr;
    engine::GameObject* tapToDropText = nullptr;
    engine::Prefab boxObject; // the box template copied into the pool
    std::vector<engine::GameObject*> boxObjects;
    int boxAmount = 80;
    float highestPoint = 0;
    float speed = 5;
    bool extraLifeState = false;
    bool scanning = false;
    engine::GameObject* NewBest = nullptr;
    int CurrentScore = 0;
    engine::Text* CurrentScoreText = nullptr;
    engine::Text* BestScoreText = nullptr;
    engine::Text* PlayScoreText = nullptr;
    engine::Text* PlayBestText = nullptr;
    engine::GameObject* LobbyCenBtn = nullptr;
    engine::GameObject* AdsBtn = nullptr;
    // The day's counter of the mini-game's videos; both video buttons spend from it.
    BoxMiniAdsTimer_Ctrl* boxMiniAdsTimer_Ctrl = nullptr;
    bool gameOverbool = false;
    int OneMoreCount = 0;
    engine::GameObject* AdsOneMorePanel = nullptr;
    engine::GameObject* AdsRewardPanel = nullptr;
    engine::Text* AdsOneMoreText_0 = nullptr;
    engine::Text* AdsOneMoreText_1 = nullptr;
    // scene: the question the back key asks during a run, "leave the game?"
    engine::GameObject* LeavePanel = nullptr;

    // Button handlers.
    void REGAME();
    void MainGameOn();
    void AdsViewBtn();
    void AdsViewContinue();
    void OM_AdsReward_Get();
    void GiveExtraLife();
    void GameOver();
    // The continue video has paid.
    void OM_AdsVideo_Complete();
    // The back key: during a run it asks whether to leave; on the game-over card it goes to town.
    void BackKey();
    // Leaving counts the run's score as a game over would, then goes back to town.
    void LeaveGame_Yes();
    void LeaveGame_No();

    void IncrementScore();
    void UpdateScore();
    void UpdateHighestPoint(float height);
    void SetHighestPoint(float height);
    void ActivateScanner();
    void DeactivateScanner();
    engine::GameObject* GetBoxObject();

    int GetScore() const { return CurrentScore; }
    void SetScore(int score);
    int BoxBestScore() const;
    void BoxBestScore(int v);
    void Result_Score();
    void RemoveOutOfBoundsBoxes();
    void PreSpawnObjects();
    void ScrollCamera();
    void HideTapToDrop();
    void WarningCheck();
    bool GetExtraLifeUsed() const { return extraLifeState; }
    void SetExtraLifeUsed(bool used) { extraLifeState = used; }

    // A box fell out of the play area: the continue offer, or the end of the game.
    void BoxFell();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool MiniVideoAllowed();
    void CheckDoubledReward();
};
