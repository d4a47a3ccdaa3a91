#include "board/DownCooltimer.h"

#include "board/TreeCoolMaker.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "rewards/KeyTimer_Ctrl.h"
#include "state/DataController.h"

void DownCooltimer::Start() {
    DataController& data = DataController::Instance();
    canSlider = data.currentCoolTree() < data.maxCoolTree();
    // Shown only while refilling: a full stock at start leaves no idle ring on screen.
    if (!canSlider) gameObject().SetActive(false);
}

void DownCooltimer::Update() {
    if (!canSlider) return;
    DataController& data = DataController::Instance();
    updateTime += engine::Time::deltaTime();
    float interval = data.coolDownTime();
    if (itemSlider) itemSlider->fillAmount = engine::SmoothFill(interval > 0 ? updateTime / interval : 1);
    if (updateTime > interval) {
        if (data.currentCoolTree() < data.maxCoolTree()) {
            {
                // The catch-up at the next start counts from this refill, not from the last spend,
                // so the running game's intervals are not counted twice.
                engine::PlayerPrefs::Batch batch;
                data.currentCoolTree(data.currentCoolTree() + 1);
                if (treeCoolMaker)
                    if (auto* clock = treeCoolMaker->gameObject().GetComponent<KeyTimer_Ctrl>())
                        clock->DayCheck();
            }
            if (itemSlider) itemSlider->fillAmount = 0;
            updateTime = 0;
            if (treeCoolMaker) treeCoolMaker->coolTreeCountTextColor();
        } else {
            canSlider = false;
            gameObject().SetActive(false);
        }
    }
    if (data.currentCoolTree() == data.maxCoolTree()) {
        canSlider = false;
        gameObject().SetActive(false);
    }
}
