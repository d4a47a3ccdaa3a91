#include "board/LoadForest_Ctrl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

void LoadForest_Ctrl::OnEnable() {
    int k = engine::Random::Range(0, kChoices);
    for (auto* entry : TFList)
        if (entry) entry->SetActive(false);
    // A scene with a shorter list shows nothing for a draw past its end.
    if (k < 0 || static_cast<std::size_t>(k) >= TFList.size() || !TFList[static_cast<std::size_t>(k)]) {
        engine::log::Warn("'{}' has {} scenery entries, drew {}", gameObject().name, TFList.size(), k);
        shown_ = -1;
        return;
    }
    TFList[static_cast<std::size_t>(k)]->SetActive(true);
    shown_ = k;
}
