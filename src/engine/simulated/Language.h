#pragma once
// The language the simulated services speak: the device's own, as a real service's screens would.
#include "engine/Device.h"

namespace engine::simulated {

inline bool Korean() {
    return Device::systemLanguage() == SystemLanguage::Korean;
}

} // namespace engine::simulated
