#include "state/UIManager.h"

#include "engine/ui/Text.h"
#include "rewards/RewardTypeCreate_Ctrl.h"
#include "shell/Language_Ctrl.h"
#include "state/BigIntegerCtrl_global.h"
#include "state/DataController.h"

#include <fmt/core.h>

namespace {
void Set(engine::Text* t, std::string s) {
    if (t) t->text = std::move(s);
}
void Lag(engine::Text* t, int count, int flying) {
    if (!t) return;
    if (flying > 0)
        t->displayText = "x" + std::to_string(std::max(0, count - flying));
    else
        t->displayText.clear();
}
} // namespace

void UIManager::Update() {
    DataController& data = DataController::Instance();
    BigIntegerCtrl_global& money = BigIntegerCtrl_global::Get();

    // The texts are made again only when what they show has moved; the comparisons read the
    // store's gold and the income sums without copying them.
    const BigNumber& gold = data.GoldValue();
    if (!drawn_ || gold != shown_.gold) {
        Set(goldDisplayer, money.ChangeMoney(gold));
        shown_.gold = gold;
    }
    const BigNumber& items = data.ItemIncome();
    const BigNumber& specials = data.SpecialIncome();
    bool specialsMoved = !drawn_ || specials != shown_.spPerSec;
    if (specialsMoved || items != shown_.perSec || data.feverbool != shown_.feverOn) {
        const BigNumber perSec = data.GetGoldPerSec();
        OffgoldPerSecStr = money.ChangeMoney(perSec);
        // The total is what is paid now: the fever's factor while it runs.
        const std::string total = Language_Ctrl::KoreanNow() ? "합계: " : "Total: ";
        Set(goldPerSecDisplayer,
            total +
                (data.feverbool ? money.ChangeMoney(perSec * DataController::kFeverFactor)
                                : OffgoldPerSecStr) +
                "/s");
        if (specialsMoved) Set(Sp_goldPerSecDisplayer, total + money.ChangeMoney(specials) + "/s");
        shown_.perSec = items;
        shown_.spPerSec = specials;
        shown_.feverOn = data.feverbool;
    }
    int maxTrees = data.maxAllTree();
    if (!drawn_ || data.AllTreeCount != shown_.trees || maxTrees != shown_.maxTrees) {
        Set(TreeCountDisplayer, std::to_string(data.AllTreeCount) + "/" + std::to_string(maxTrees));
        shown_.trees = data.AllTreeCount;
        shown_.maxTrees = maxTrees;
    }
    float fever = data.FeverTimer();
    if (!drawn_ || fever != shown_.fever) {
        Set(FeverTimerText, fmt::format("{:.1f}", fever));
        shown_.fever = fever;
    }
    // Diamonds and tickets still flying to their counter are stored already; the counter shows them
    // as they land (the text keeps the stored count, the drawn one lags).
    const RewardTypeCreate_Ctrl::Held& flying = RewardTypeCreate_Ctrl::held();
    int dia = data.Dia();
    if (!drawn_ || dia != shown_.dia || flying.dia != shown_.diaFlying) {
        Set(DiaDisplayer, "x" + std::to_string(dia));
        Lag(DiaDisplayer, dia, flying.dia);
        shown_.dia = dia;
        shown_.diaFlying = flying.dia;
    }
    int ticket = data.Ticket();
    if (!drawn_ || ticket != shown_.ticket || flying.ticket != shown_.ticketFlying) {
        Set(TicketDisplayer, "x" + std::to_string(ticket));
        Lag(TicketDisplayer, ticket, flying.ticket);
        shown_.ticket = ticket;
        shown_.ticketFlying = flying.ticket;
    }
    drawn_ = true;
}
