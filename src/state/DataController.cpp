#include "state/DataController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"

#include <set>

using engine::PlayerPrefs;

DataController& DataController::Instance() {
    if (instance_) return *instance_;
    engine::Scene* scene = engine::SceneManager::active();
    if (scene) {
        if (auto* found = scene->FindObjectOfType<DataController>(true)) {
            instance_ = found;
            return *found;
        }
    } else {
        scene = &engine::SceneManager::persistent();
    }
    auto& obj = scene->CreateObject("DataCountroller");
    instance_ = obj.AddComponent<DataController>();
    return *instance_;
}

void DataController::Awake() {
    if (!instance_) instance_ = this;
    // Bars of the building list and the upgrade rows, in child order.
    barList.clear();
    if (Root_A)
        for (auto* bar : Root_A->children()) barList.push_back(bar);
    barList_B.clear();
    if (Root_B)
        for (auto* row : Root_B->children()) barList_B.push_back(row);
    if (collectRows) collectRows(*this);
}

void DataController::Start() {
    if (SpecialTreeCountText) SpecialTreeCountText->text = std::to_string(SpecialTreeCount());
    RefreshHighTreeText();
    if (onStart) onStart(*this);
}

void DataController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DataController::RefreshHighTreeText() {
    treeLevelInt = TreeLevelInt();
    if (HighTreeText) HighTreeText->text = "High Level: Lv" + std::to_string(treeLevelInt);
}

void DataController::ResetScene() { engine::SceneManager::LoadScene(0); }

BigNumber DataController::ReadBig(const char* k, int def) {
    if (!PlayerPrefs::HasKey(k)) return BigNumber(def);
    std::string text = PlayerPrefs::GetString(k, "");
    if (auto v = BigNumber::Parse(text)) return *v;
    // A damaged amount reads as the default rather than stopping the game; said once per key.
    static std::set<std::string> told;
    if (told.insert(k).second) engine::log::Warn("stored '{}' is not a whole number ('{:.40}'); using {}", k, text, def);
    return BigNumber(def);
}

void DataController::WriteBig(const char* k, const BigNumber& v) { PlayerPrefs::SetString(k, v.ToString()); }
int DataController::ReadInt(const char* k, int def) { return PlayerPrefs::GetInt(k, def); }
void DataController::WriteInt(const char* k, int v) { PlayerPrefs::SetInt(k, v); }
float DataController::ReadFloat(const char* k, float def) { return PlayerPrefs::GetFloat(k, def); }
void DataController::WriteFloat(const char* k, float v) { PlayerPrefs::SetFloat(k, v); }
