#pragma once
// The desktop's video services for this run, installed for the game, and the driver's `ads` command.
#include "app/HeadlessDriver.h"

#include <cstdint>
#include <memory>

namespace engine {
class SimulatedAds;
}

namespace app {

class AdServices {
public:
    explicit AdServices(std::uint64_t seed);
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // `ads` reads the state; `ads WORD` sets a mode (see SimulatedAds::SetMode).
    void AddTo(GameHooks& hooks);

private:
    std::unique_ptr<engine::SimulatedAds> ads_;
};

} // namespace app
