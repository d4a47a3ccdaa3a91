#include "shell/GM.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "state/RedCooltimer.h"

GM& GM::Instance() {
    if (instance) return *instance;
    engine::Scene* scene = engine::SceneManager::active();
    if (scene) {
        if (auto* found = scene->FindObjectOfType<GM>(true)) {
            instance = found;
            return *found;
        }
    } else {
        scene = &engine::SceneManager::persistent();
    }
    auto& obj = scene->CreateObject("GM");
    instance = obj.AddComponent<GM>();
    return *instance;
}

void GM::Awake() {
    if (!instance) instance = this;
}

void GM::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int GM::TutoCheck() const {
    return engine::PlayerPrefs::GetInt(Keys::TutoCheck, 0);
}
void GM::TutoCheck(int value) {
    engine::PlayerPrefs::SetInt(Keys::TutoCheck, value);
}

void GM::RedItemUse() {
    if (!redCooltimer) redCooltimer = scene().FindObjectOfType<RedCooltimer>(true);
    if (redCooltimer) redCooltimer->StartFever();
}
