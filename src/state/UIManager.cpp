/*
 * Every frame the current values are pulled from DataController and compared with the copies in
 * shown_; where they differ, the text is rewritten and the copy updated. drawn_ forces the first
 * pass, where a real 0 would match the default copies and leave its text unwritten. Amounts go
 * through the money converter, the other values are formatted here.
 */
#include "state/UIManager.h"

#include "engine/ui/Text.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

#include <fmt/core.h>

namespace {
void Set(engine::Text* t, std::string s) {
    if (t) t->text = std::move(s);
}
} // namespace

void UIManager::Update() {
    DataController& data = DataController::Instance();
    BigIntegerCtrl_global& money = BigIntegerCtrl_global::Get();

    BigNumber gold = data.gold();
    if (!drawn_ || gold != shown_.gold) {
        Set(goldDisplayer, money.ChangeMoney(gold));
        shown_.gold = std::move(gold);
    }
    BigNumber perSec = data.GetGoldPerSec();
    if (!drawn_ || perSec != shown_.perSec) {
        // Kept in the member whether or not a displayer is attached, because the offline reward
        // reads it.
        OffgoldPerSecStr = money.ChangeMoney(perSec);
        Set(goldPerSecDisplayer, "Total: " + OffgoldPerSecStr + "/s");
        shown_.perSec = std::move(perSec);
    }
    BigNumber spPerSec = data.Sp_GetGoldPerSec();
    if (!drawn_ || spPerSec != shown_.spPerSec) {
        Set(Sp_goldPerSecDisplayer, "Total: " + money.ChangeMoney(spPerSec) + "/s");
        shown_.spPerSec = std::move(spPerSec);
    }
    int maxTrees = data.maxAllTree();
    if (!drawn_ || data.AllTreeCount != shown_.trees || maxTrees != shown_.maxTrees) {
        Set(TreeCountDisplayer, std::to_string(data.AllTreeCount) + "/" + std::to_string(maxTrees));
        shown_.trees = data.AllTreeCount;
        shown_.maxTrees = maxTrees;
    }
    float fever = data.FeverTimer();
    // Compares the raw float, so a move from 9.96 to 10.04 rewrites the text although both print
    // as 10.0.
    if (!drawn_ || fever != shown_.fever) {
        Set(FeverTimerText, fmt::format("{:.1f}", fever));
        shown_.fever = fever;
    }
    int dia = data.Dia();
    if (!drawn_ || dia != shown_.dia) {
        Set(DiaDisplayer, "x" + std::to_string(dia));
        shown_.dia = dia;
    }
    drawn_ = true;
}
