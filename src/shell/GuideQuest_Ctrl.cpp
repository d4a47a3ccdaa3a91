#include "shell/GuideQuest_Ctrl.h"

#include "engine/GameObject.h"
#include "engine/SceneInstance.h"
#include "shell/GM.h"

void GuideQuest_Ctrl::Awake() {
    engine::RegisterInstance(instance, this);
}

void GuideQuest_Ctrl::OnDestroy() {
    engine::ReleaseInstance(instance, this);
}

void GuideQuest_Ctrl::Start() {
    if (GM::Instance().TutoCheck() != 0) return;
    GuidbarReset();
    ShowBar(0);
}

void GuideQuest_Ctrl::GuidbarReset() {
    for (auto* bar : Guidbar)
        if (bar) bar->SetActive(false);
}

void GuideQuest_Ctrl::ShowBar(std::size_t n) {
    // A scene with fewer bars than steps shows nothing for the missing ones.
    if (n < Guidbar.size() && Guidbar[n]) Guidbar[n]->SetActive(true);
}

void GuideQuest_Ctrl::GQcurrentPlus(int num) {
    if (num == 1) {
        GuidbarReset();
        ShowBar(1);
    } else if (num == 2) {
        GuidbarReset();
        GM& gm = GM::Instance();
        gm.TutoCheck(gm.TutoCheck() + 1);
    }
}

void GuideQuest_Ctrl::Plus(int num) {
    if (instance) instance->GQcurrentPlus(num);
}
