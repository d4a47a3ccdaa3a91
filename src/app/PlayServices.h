#pragma once
// The desktop's game services and share sheet for this run, installed for the game, and the
// driver's `games` and `share` commands.
#include "app/HeadlessDriver.h"

#include <memory>

namespace engine {
class DesktopGameServices;
class DesktopShare;
} // namespace engine

namespace app {

class PlayServices {
public:
    PlayServices();
    ~PlayServices();
    PlayServices(const PlayServices&) = delete;
    PlayServices& operator=(const PlayServices&) = delete;

    // `games` reads the state, `games WORD...` sets a mode (see DesktopGameServices::SetMode);
    // `share` reads the last share.
    void AddTo(GameHooks& hooks);

private:
    std::unique_ptr<engine::DesktopGameServices> games_;
    std::unique_ptr<engine::DesktopShare> share_;
};

} // namespace app
