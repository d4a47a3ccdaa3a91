#include "rewards/RewardPay.h"

#include "engine/PlayerPrefs.h"
#include "state/DataController.h"

#include <algorithm>
#include <limits>

namespace rewards {

int SaturatedAdd(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PayDia(int amount) {
    if (amount == 0) return;
    const char* key = DataController::Keys::Dia;
    engine::PlayerPrefs::SetInt(key, SaturatedAdd(engine::PlayerPrefs::GetInt(key, 0), amount));
}

void PayTicket(int amount) {
    if (amount == 0) return;
    const char* key = DataController::Keys::Ticket;
    engine::PlayerPrefs::SetInt(key, SaturatedAdd(engine::PlayerPrefs::GetInt(key, 0), amount));
}

} // namespace rewards
