#include "app/PlayServices.h"

#include "engine/GameServices.h"
#include "engine/SceneManager.h"
#include "engine/ShareSheet.h"
#include "engine/simulated/DesktopGameServices.h"
#include "engine/simulated/DesktopShare.h"

namespace app {

PlayServices::PlayServices()
    : games_(std::make_unique<engine::DesktopGameServices>()),
      share_(std::make_unique<engine::DesktopShare>()) {
    games_->ApplyEnvironment();
    engine::GameServices::Use(games_.get());
    engine::ShareSheet::Use(share_.get());
    engine::SceneManager::AddFrameService([games = games_.get()] { games->Poll(); });
}

PlayServices::~PlayServices() {
    engine::GameServices::Use(nullptr);
    engine::ShareSheet::Use(nullptr);
}

void PlayServices::AddTo(GameHooks& hooks) {
    hooks.games = [games = games_.get()](const std::vector<std::string>& words,
                                         std::string& error) -> std::string {
        for (const auto& w : words) {
            if (!games->SetMode(w)) {
                error = "games: unknown mode '" + w.substr(0, 30) +
                        "' (online, offline, accept, refuse, signout, forget)";
                return {};
            }
        }
        return words.empty() ? games->StateJson() : std::string{};
    };
    hooks.share = [share = share_.get()] { return share->StateJson(); };
}

} // namespace app
