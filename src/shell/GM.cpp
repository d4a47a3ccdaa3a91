#include "shell/GM.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "state/RedCooltimer.h"

GM& GM::Instance() {
    return engine::SceneInstance(instance, "GM");
}

void GM::Awake() {
    engine::RegisterInstance(instance, this);
}

void GM::OnDestroy() {
    engine::ReleaseInstance(instance, this);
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

void GM::BackPanel(engine::GameObject* panel, int num) {
    BackObjPanel = panel;
    backnum = num;
}

void GM::ReviewWindow_Open() {
    if (ReviewPanel) ReviewPanel->SetActive(true);
}

void GM::ReviewWindow_Close() {
    if (ReviewPanel) ReviewPanel->SetActive(false);
}
